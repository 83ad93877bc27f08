// Entry point of the test programs that need the toolkit: a real wxApp and
// event loop under the (virtual) display, with gtest driving.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

class TestApp : public wxApp
{
public:
    // The base would reject gtest's own flags.
    bool OnInit() override { return true; }
};

// Toolkit asserts become test failures instead of dialogs.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

// InitGoogleTest has taken the flag off argv by now; ask gtest itself.
bool onlyListing()
{
    return ::testing::GTEST_FLAG(list_tests);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (onlyListing())
        return RUN_ALL_TESTS(); // no display needed to list

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(failOnAssert);
    // Error boxes would block an unattended run; the log goes to stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
