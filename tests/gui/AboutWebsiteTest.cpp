// The about box and the website link.

#include <gtest/gtest.h>

#include "Tessarin_private.h"
#include "UpdateTestSupport.h"

#include <dlfcn.h>

#include <wx/menu.h>

using namespace testing_support;

namespace {

// GTK's about dialog is native and bypasses the modal hooks, so it is found
// among GTK's windows. The test builds without GTK's headers: the few calls
// it needs are looked up in the toolkit already loaded.
struct GList {
    void* data;
    GList* next;
    GList* prev;
};

template <typename Fn>
Fn gtkCall(const char* name)
{
    auto* fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
}

struct NativeAbout {
    void* window = nullptr;
    std::string programName, version, comments, copyright, website;
    bool licenceSet = false;
};

std::string text(const char* s)
{
    return s ? s : "";
}

NativeAbout findNativeAbout()
{
    using TextOf = const char* (*)(void*);
    const auto listToplevels = gtkCall<GList* (*)()>("gtk_window_list_toplevels");
    const auto freeList = gtkCall<void (*)(GList*)>("g_list_free");
    const auto typeName = gtkCall<TextOf>("g_type_name_from_instance");
    NativeAbout about;
    GList* windows = listToplevels();
    for (GList* node = windows; node; node = node->next)
        if (text(typeName(node->data)) == "GtkAboutDialog")
            about.window = node->data;
    freeList(windows);
    if (!about.window)
        return about;
    about.programName = text(gtkCall<TextOf>("gtk_about_dialog_get_program_name")(about.window));
    about.version = text(gtkCall<TextOf>("gtk_about_dialog_get_version")(about.window));
    about.comments = text(gtkCall<TextOf>("gtk_about_dialog_get_comments")(about.window));
    about.copyright = text(gtkCall<TextOf>("gtk_about_dialog_get_copyright")(about.window));
    about.website = text(gtkCall<TextOf>("gtk_about_dialog_get_website")(about.window));
    about.licenceSet = gtkCall<TextOf>("gtk_about_dialog_get_license")(about.window) != nullptr;
    return about;
}

TEST(AboutWebsiteTest, AboutShowsNameVersionDescriptionAndCopyright)
{
    UpdateFixture fx(true);
    DialogScript dialogs; // nothing modal is expected
    sendMenu(fx.frame(), TessarinFrm::ID_MNU_ABOUT_1008);
    NativeAbout about;
    ASSERT_TRUE(pumpUntil([&] { return (about = findNativeAbout()).window != nullptr; }));
    EXPECT_EQ(about.programName, "Tessarin");
    EXPECT_NE(about.version.find(PRODUCT_VERSION), std::string::npos) << about.version;
    EXPECT_EQ(about.comments, "An interface for manipulating bitwise decimal numbers.");
    EXPECT_EQ(about.copyright, "Copyright \xC2\xA9 2026 Zamphire Software\nReleased under the MIT License.");
    EXPECT_EQ(about.website, "");
    EXPECT_FALSE(about.licenceSet);
    EXPECT_TRUE(dialogs.shown().empty());

    gtkCall<void (*)(void*)>("gtk_widget_destroy")(about.window);
    EXPECT_TRUE(pumpUntil([] { return findNativeAbout().window == nullptr; }));
}

// The website command opens the product page with its trailing slash, on
// the server the settings name, without contacting it itself.
TEST(AboutWebsiteTest, WebsiteOpensTheProductPageWithTrailingSlash)
{
    UpdateFixture fx;
    fx.pointAt("localhost:8123");
    sendMenu(fx.frame(), TessarinFrm::ID_MNU_WEBSITE_1007);
    EXPECT_EQ(BrowserStandIn::waitForLaunch(1),
              std::vector<std::string>{"http://localhost:8123/software/tessarin/"});
}

} // namespace
