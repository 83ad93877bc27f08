// What the field list costs on the shown window: opening profiles of 10 to
// 65,536 fields and one field of 10,000 named values, then scrolling,
// pressing a cell and opening a long list of names on the largest.
//
// Usage: field_list_bench [LARGEST_FIELD_COUNT [RUNS]]; a smaller largest
// count measures a build whose list takes minutes for the large profiles.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "FieldListPanel.h"
#include "TessarinFrm.h"

// The frame keeps its loader for the menu and its tests; the bench reaches
// it the way the tests do.
class TessarinFrmTestAccess
{
public:
    static void loadProfile(TessarinFrm& f, const wxString& path) { f.loadProfile(path, false); }
};

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Everything the toolkit has queued (sizing, painting) belongs to the
// operation: the window is frozen until it is done.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

void pump(std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
        settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string format(double us)
{
    char text[32];
    if (us >= 1e6)
        std::snprintf(text, sizeof text, "%.2f s", us / 1e6);
    else if (us >= 1000)
        std::snprintf(text, sizeof text, "%.1f ms", us / 1000);
    else
        std::snprintf(text, sizeof text, "%.0f us", us);
    return text;
}

void measure(const std::string& name, int repetitions, const std::function<void(int)>& operation,
             const std::function<void()>& between = {})
{
    std::vector<double> us;
    for (int i = 0; i < repetitions; ++i) {
        if (between)
            between();
        const auto start = Clock::now();
        operation(i);
        settle();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    std::printf("| %s | %s | %s | %d |\n", name.c_str(), format(us[us.size() / 2]).c_str(),
                format(us.back()).c_str(), repetitions);
    std::fflush(stdout);
}

wxString writeProfile(const wxString& dir, const std::string& name, const std::string& text)
{
    const wxString path = dir + "/" + name;
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
    return path;
}

// One-bit fields over the 32 bits, round and round.
std::string fieldsProfile(int count)
{
    std::string text = "[Register]\nName=BENCH\nReset=0x0\n";
    for (int i = 0; i < count; ++i)
        text += "[Field F" + std::to_string(i) + "]\nLsb=" + std::to_string(i % 32) + "\nWidth=1\n";
    return text;
}

std::string namedValuesProfile(int count)
{
    std::string text = "[Field MODE]\nLsb=0\nWidth=16\n";
    for (int i = 0; i < count; ++i)
        text += "Enum=" + std::to_string(i) + " NAME_" + std::to_string(i) + " value number " + std::to_string(i) + "\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 65536;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const wxString dir = wxFileName::CreateTempFileName("/tmp/tessarin-fields-bench-");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, 0700);
    std::ofstream((dir + "/Tessarin.ini").utf8_string()) << "[Settings]\nUpdateServer=127.0.0.1:1\n";
    const wxString empty = writeProfile(dir, "empty.tspr", "[Bit0]\nLabel=EN\n");

    auto* frame = new TessarinFrm(dir, dir, nullptr);
    frame->Show();
    pump(std::chrono::milliseconds(300));
    auto unload = [&] { TessarinFrmTestAccess::loadProfile(*frame, empty); settle(); };

    std::printf("| field list | median | slowest | runs |\n|---|---|---|---|\n");
    wxString largestProfile;
    for (const int count : {10, 100, 1000, 2000, 65536}) {
        if (count > largest)
            continue;
        const wxString path = writeProfile(dir, "fields" + std::to_string(count) + ".tspr", fieldsProfile(count));
        // The slow list takes minutes for the larger ones: one run is enough to see it.
        measure("open a profile of " + std::to_string(count) + " one-bit fields", count > 1000 ? std::min(runs, 3) : runs,
                [&](int) { TessarinFrmTestAccess::loadProfile(*frame, path); }, unload);
        largestProfile = path;
    }
    if (largest >= 10000) {
        const wxString named = writeProfile(dir, "named.tspr", namedValuesProfile(10000));
        measure("open one field of 10,000 named values", runs,
                [&](int) { TessarinFrmTestAccess::loadProfile(*frame, named); }, unload);
        auto* list = dynamic_cast<FieldListPanel*>(wxWindow::FindWindowByName("WxFieldList", frame));
        measure("enter its box (the names offered listed)", runs,
                [&](int) { list->valueEditor(0)->SetFocus(); },
                [&] {
                    TessarinFrmTestAccess::loadProfile(*frame, named);
                    frame->FindWindowByName("WxDecimalEdit", frame)->SetFocus();
                    settle();
                });
    }

    TessarinFrmTestAccess::loadProfile(*frame, largestProfile);
    settle();
    auto* list = dynamic_cast<FieldListPanel*>(wxWindow::FindWindowByName("WxFieldList", frame));
    const std::string of = " (" + std::to_string(list->rowCount()) + " fields)";
    measure("scroll to the next screen of rows" + of, 50 * runs, [&](int i) {
        const std::size_t row = (static_cast<std::size_t>(i) * 8 + 8) % list->rowCount();
        list->scrollToRow(row);
    });
    wxWindow* box = wxWindow::FindWindowByName("WxBit5", frame);
    measure("press with every view updated" + of, 50 * runs, [&](int) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(box);
        press.SetId(box->GetId());
        box->ProcessWindowEvent(press);
    });

    frame->Destroy();
    pump(std::chrono::milliseconds(50));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return 0;
}
