// Profiles reached without the dialog's own folder: one named when the
// program starts, and the library installed with it, offered in the Load
// dialog.

#include <gtest/gtest.h>

#include "AppFolders.h"
#include "GuiTestSupport.h"

#include <vector>

#include <unistd.h>

#include <gtk/gtk.h>
#include <wx/filedlg.h>

using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

// Cancels every file dialog, noting the folders its sidebar offers.
class ShortcutRecorder : public wxModalDialogHook
{
public:
    ShortcutRecorder() { Register(); }
    ~ShortcutRecorder() override { Unregister(); }

    std::vector<wxString> shortcuts;
    int fileDialogs = 0;
    wxString directory; // the folder it opened in

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* file = dynamic_cast<wxFileDialog*>(dialog);
        if (file == nullptr) {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle().utf8_string();
            return wxID_CANCEL;
        }
        ++fileDialogs;
        directory = file->GetDirectory();
        GSList* const list = gtk_file_chooser_list_shortcut_folders(GTK_FILE_CHOOSER(file->GetHandle()));
        for (GSList* item = list; item != nullptr; item = item->next)
            shortcuts.push_back(wxString::FromUTF8(static_cast<const char*>(item->data)));
        g_slist_free_full(list, g_free);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST(ProfileSources, TheLoadDialogOffersTheInstalledLibrary)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    {
        // A program run from its build folder has no library to offer.
        ShortcutRecorder dialogs;
        sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
        ASSERT_EQ(dialogs.fileDialogs, 1);
        EXPECT_TRUE(dialogs.shortcuts.empty());
    }
    wxFileName::Mkdir(fx.dir().file("library"), 0700);
    f.setProfileLibrary(fx.dir().file("library"));
    // Offered every time, and once each time: the dialog is made anew.
    for (int round = 0; round < 2; ++round) {
        ShortcutRecorder dialogs;
        sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
        ASSERT_EQ(dialogs.fileDialogs, 1);
        EXPECT_EQ(dialogs.shortcuts, std::vector<wxString>{fx.dir().file("library")});
    }
}

TEST(ProfileSources, TheLibraryIsFoundBesideAnInstalledProgram)
{
    TempDir prefix;
    const wxString bin = prefix.file(TESSARIN_TEST_BINDIR);
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    EXPECT_EQ(tessarin::installedProfileLibrary(bin), wxString()) << "nothing installed yet";

    const wxString library = prefix.file(TESSARIN_TEST_DATADIR "/tessarin/profiles");
    wxFileName::Mkdir(library, 0700, wxPATH_MKDIR_FULL);
    EXPECT_EQ(tessarin::installedProfileLibrary(bin), library);
}

TEST(ProfileSources, AProfileGivenAtStartLoadsLikeAChosenOne)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    const wxString led = fx.dir().write("led.tspr", "[Bit0]\nLabel=READY\n");
    f.openProfile(led);
    EXPECT_EQ(A::label(f, 0)->GetLabel(), "READY");
    ASSERT_EQ(A::history(f)->GetCount(), 1u);
    EXPECT_EQ(A::history(f)->GetHistoryFile(0), led);

    // Gone between the start's check and the load: the question a vanished
    // recent entry gets, not a silent nothing.
    DialogScript dialogs;
    dialogs.then(wxID_NO);
    f.openProfile(fx.dir().file("gone.tspr"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Cannot find profile");
    EXPECT_EQ(A::label(f, 0)->GetLabel(), "READY") << "the loaded profile stays";
}

namespace {

// What a file chooser's sidebar shows for a folder: its display name.
wxString displayName(const wxString& folder)
{
    GFile* const file = g_file_new_for_path(folder.utf8_str());
    GFileInfo* const info =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    const wxString name = info ? wxString::FromUTF8(g_file_info_get_display_name(info)) : wxString();
    if (info)
        g_object_unref(info);
    g_object_unref(file);
    return name;
}

} // namespace

// A first start of an installed copy: the sidebar names the library
// "Tessarin library", and while the user's own folder is empty the dialog
// opens in the library; once it holds a profile, in that folder again.
TEST(ProfileSources, AFirstStartOpensTheDialogInTheNamedLibrary)
{
    TempDir prefix;
    const wxString bin = prefix.file(TESSARIN_TEST_BINDIR);
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(prefix.file(TESSARIN_TEST_DATADIR "/tessarin/profiles"), 0700, wxPATH_MKDIR_FULL);
    // As the install lays it out: a link of the shown name beside the folder.
    const wxString named = prefix.file(TESSARIN_TEST_DATADIR "/tessarin/Tessarin library");
    ASSERT_EQ(::symlink("profiles", named.fn_str()), 0);
    const wxString library = tessarin::installedProfileLibrary(bin);
    EXPECT_EQ(library, named);

    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    f.setProfileLibrary(library);
    {
        ShortcutRecorder dialogs;
        sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
        ASSERT_EQ(dialogs.fileDialogs, 1);
        ASSERT_EQ(dialogs.shortcuts, std::vector<wxString>{library});
        EXPECT_EQ(displayName(dialogs.shortcuts.front()), "Tessarin library");
        EXPECT_EQ(dialogs.directory, library) << "the user's folder is empty";
    }
    // A hidden file is no profile of the user's; a profile is.
    const wxString own = A::profilePath(f);
    fx.dir().write("profiles/.directory", "[Desktop Entry]\n");
    for (const bool withProfile : {false, true}) {
        if (withProfile)
            fx.dir().write("profiles/mine.tspr", "[Bit0]\nLabel=MINE\n");
        ShortcutRecorder dialogs;
        sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
        ASSERT_EQ(dialogs.fileDialogs, 1);
        EXPECT_EQ(dialogs.directory, withProfile ? own : library);
        EXPECT_EQ(dialogs.shortcuts, std::vector<wxString>{library});
    }
}
