// What a screen reader hears while profiles change the captions: every
// rename of a cell's accessible name is announced on the bus, so a cell
// must be renamed once per load, not reset and renamed.

#include "ProfileGuiHelpers.h"

#include <gtk/gtk.h>

using namespace testing_support;
using namespace profile_tests;

namespace {

// Counts the name changes the toolkit would announce for one widget.
class NameChanges
{
public:
    explicit NameChanges(wxWindow* window)
        : m_object(gtk_widget_get_accessible(static_cast<GtkWidget*>(window->GetHandle())))
    {
        m_handler = g_signal_connect(m_object, "notify::accessible-name", G_CALLBACK(&NameChanges::onNotify), &m_count);
    }
    ~NameChanges() { g_signal_handler_disconnect(m_object, m_handler); }
    NameChanges(const NameChanges&) = delete;
    NameChanges& operator=(const NameChanges&) = delete;

    int count() const { return m_count; }
    wxString name() const { return wxString::FromUTF8(atk_object_get_name(m_object)); }

private:
    static void onNotify(GObject*, GParamSpec*, gpointer counter) { ++*static_cast<int*>(counter); }

    AtkObject* m_object;
    gulong m_handler = 0;
    int m_count = 0;
};

class ProfileAccessibility : public ::testing::Test
{
protected:
    FrameFixture fx{true};
    TessarinFrm& f = fx.frame();
};

} // namespace

TEST_F(ProfileAccessibility, EachLoadRenamesACellOnceAndUnloadRestoresTheDefault)
{
    const wxString a = fx.dir().write("profiles/a.tspr", "[Bit0]\nLabel=ALPHA\n");
    const wxString b = fx.dir().write("profiles/b.tspr", "[Bit0]\nLabel=BETA\n");
    A::loadProfile(f, a);

    const NameChanges box(A::bit(f, 0));
    const NameChanges caption(A::label(f, 0));
    const NameChanges untouched(A::bit(f, 1));
    A::loadProfile(f, b);
    EXPECT_EQ(box.name(), "BETA, bit 0");
    EXPECT_EQ(caption.name(), "BETA, bit 0");
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(caption.count(), 1);
    EXPECT_EQ(untouched.count(), 0) << "a cell both profiles leave alone stays silent";

    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    EXPECT_EQ(box.name(), "1 << 0, bit 0");
    EXPECT_EQ(caption.name(), "1 << 0, bit 0");
    EXPECT_EQ(box.count(), 2);
}
