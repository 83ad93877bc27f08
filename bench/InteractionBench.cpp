// The cost of what a user does on the shown window: a press with every view
// of the register updated (the history list open or not), All On, All Off, a
// decimal entry and profile loads.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "files/ReadLimits.h"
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

void pump(std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void measure(const char* name, int repetitions, const std::function<void(int)>& operation)
{
    std::vector<double> us;
    us.reserve(static_cast<size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        operation(i);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (i % 64 == 0)
            wxTheApp->Yield(true); // let the window repaint now and then, as it would in use
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    auto fmt = [](double v) {
        char text[32];
        if (v >= 1000)
            std::snprintf(text, sizeof text, "%.1f ms", v / 1000);
        else
            std::snprintf(text, sizeof text, "%.0f us", v);
        return std::string(text);
    };
    std::printf("| %s | %s | %s | %d |\n", name, fmt(median).c_str(), fmt(p99).c_str(), repetitions);
}

void writeFile(const wxString& path, const std::string& text)
{
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

std::string fullProfile()
{
    std::string text = "# every bit named\n";
    for (int bit = 0; bit < 32; ++bit)
        text += "[Bit" + std::to_string(bit) + "]\nLabel=FIELD" + std::to_string(bit) + "\nEnabled=" +
                (bit % 5 == 4 ? "false" : "true") + "\n";
    return text;
}

// A status register as a datasheet gives it: fields with named values, a
// row of one-bit faults, reserved bits.
std::string fieldsProfile()
{
    std::string text = "[Register]\nName=STATUS\nReset=0x00000010\n"
                       "[Field MODE]\nLsb=4\nWidth=2\nEnum=0 OFF\nEnum=1 ONCE one shot\nEnum=2 LOOP\n"
                       "[Field COUNT]\nLsb=8\nWidth=8\n";
    for (int i = 0; i < 12; ++i)
        text += "[Field FAULT" + std::to_string(i) + "]\nLsb=" + std::to_string(16 + i) + "\nWidth=1\n";
    return text + "[Bit6]\nEnabled=false\n[Bit31]\nEnabled=false\n";
}

// "Compare with…" answered as a user who pins the value shown.
class PinShownValue : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

std::string bigProfile(size_t bytes)
{
    std::string text;
    text.reserve(bytes + 64);
    for (int i = 0; text.size() < bytes; ++i)
        text += "[Bit" + std::to_string(i % 32) + "]\nLabel=CAPTION_" + std::to_string(i) +
                "\nEnabled=true\n# a comment line to pad the file\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const wxString dir = wxFileName::CreateTempFileName("/tmp/tessarin-bench-");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, 0700);
    const wxString full = dir + "/full.tspr";
    const wxString big = dir + "/big.tspr";
    writeFile(full, fullProfile());
    // The largest profile the window takes: one over the limit is refused
    // with a box, which would stop the run.
    writeFile(big, bigProfile(tessarin::limits::kProfileBytes - 1024));
    // The update check stays on this machine: port 1 refuses at once.
    writeFile(dir + "/Tessarin.ini", "[Settings]\nUpdateServer=127.0.0.1:1\n[RecentFiles]\nfile1=" +
                                         full.utf8_string() + "\nfile2=" + big.utf8_string() + "\n");

    auto* frame = new TessarinFrm(dir, dir, nullptr);
    frame->Show();
    pump(std::chrono::milliseconds(300));

    auto* box = wxWindow::FindWindowByName("WxBit5", frame);
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("WxDecimalEdit", frame));
    auto* allOn = wxWindow::FindWindowByName("WxAllOnButton", frame);
    auto* allOff = wxWindow::FindWindowByName("WxAllOffButton", frame);

    auto click = [](wxWindow* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    };
    auto recent = [frame](int index) {
        wxCommandEvent event(wxEVT_MENU, wxID_FILE1 + index);
        frame->ProcessWindowEvent(event);
    };

    std::printf("| operation | median | p99 | repetitions |\n|---|---|---|---|\n");
    measure("press (toggle + every view updated)", 4000, [&](int) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(box);
        press.SetId(box->GetId());
        box->ProcessWindowEvent(press);
    });
    // The history list redraws with every press while it is open.
    {
        wxCommandEvent history(wxEVT_MENU, WindowIds::ID_MNU_HISTORY_1729);
        frame->ProcessWindowEvent(history);
        pump(std::chrono::milliseconds(200));
        measure("press, history list open", 4000, [&](int) {
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.SetEventObject(box);
            press.SetId(box->GetId());
            box->ProcessWindowEvent(press);
        });
        if (wxWindow* list = wxWindow::FindWindowByName("WxHistoryDialog"))
            list->Hide();
        pump(std::chrono::milliseconds(50));
    }
    measure("All On", 2000, [&](int i) { click(i % 2 ? allOff : allOn); });
    measure("All Off", 2000, [&](int i) { click(i % 2 ? allOn : allOff); });
    std::mt19937 random(42);
    measure("decimal entry", 4000, [&](int) { field->SetValue(wxString::Format("%u", unsigned(random()))); });
    // file1 and file2 swap places with every load, so alternate to stay on one file.
    measure("profile load, all 32 bits", 200, [&](int) { recent(0); });
    recent(1); // big.tspr to the top
    measure("profile load, 4 MiB (the limit)", 5, [&](int) { recent(0); });

    // Every view, the field list and the comparison included: a press on a
    // field's bit with a reference pinned, then with only set fields listed.
    const wxString fields = dir + "/fields.tspr";
    writeFile(fields, fieldsProfile());
    TessarinFrmTestAccess::loadProfile(*frame, fields);
    field->SetValue("65552");
    pump(std::chrono::milliseconds(100));
    auto* faultBit = wxWindow::FindWindowByName("WxBit17", frame);
    auto pressFault = [&](int) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(faultBit);
        press.SetId(faultBit->GetId());
        faultBit->ProcessWindowEvent(press);
    };
    measure("press, 14 fields listed", 4000, pressFault);
    {
        PinShownValue pin;
        pin.Register();
        wxCommandEvent compare(wxEVT_MENU, TessarinFrm::ID_MNU_COMPAREWITH_1763);
        frame->ProcessWindowEvent(compare);
        pin.Unregister();
    }
    pump(std::chrono::milliseconds(100));
    measure("press, 14 fields listed, reference pinned", 4000, pressFault);
    if (auto* only = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName("WxOnlySetFields", frame))) {
        only->SetValue(true);
        wxCommandEvent tick(wxEVT_CHECKBOX, only->GetId());
        tick.SetEventObject(only);
        tick.SetInt(1);
        only->ProcessWindowEvent(tick);
        pump(std::chrono::milliseconds(100));
        measure("press, the same with only set fields listed", 4000, pressFault);
        only->SetValue(false);
        tick.SetInt(0);
        only->ProcessWindowEvent(tick);
    }

    // A 64-bit register: 64 cells, a press on a bit of the second block.
    {
        wxCommandEvent clear(wxEVT_MENU, TessarinFrm::ID_MNU_CLEARCOMPARISON_1764);
        frame->ProcessWindowEvent(clear);
    }
    const wxString wide = dir + "/wide.tspr";
    writeFile(wide, "[Register]\nName=ESR\nWidth=64\n[Field ISS]\nLsb=0\nWidth=25\n[Field IL]\nLsb=25\n"
                    "[Field EC]\nLsb=26\nWidth=6\nEnum=0x25 DABT_CUR\n[Field ISS2]\nLsb=32\nWidth=24\n"
                    "[Cell 56-63]\nShown=false\n");
    TessarinFrmTestAccess::loadProfile(*frame, wide);
    field->SetValue("0x196000045");
    pump(std::chrono::milliseconds(100));
    auto* highBit = wxWindow::FindWindowByName("WxBit40", frame);
    measure("press, 64-bit register, bit 40", 4000, [&](int) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(highBit);
        press.SetId(highBit->GetId());
        highBit->ProcessWindowEvent(press);
    });

    frame->Destroy();
    pump(std::chrono::milliseconds(50));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return 0;
}
