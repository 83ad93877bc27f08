#pragma once
// Small helpers shared by the profile, recent-list and settings tests.

#include <gtest/gtest.h>

#include "settings/AssertsOff.h"
#include "GuiTestSupport.h"
#include "profile/ProfileRules.h"
#include "text/VisibleText.h"

#include <optional>
#include <string>

#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace profile_tests {

using A = TessarinFrmTestAccess;

using testing_support::sendMenu;

// A real click on a check item toggles it before the command arrives.
inline void toggleLoadLastProfile(TessarinFrm& f)
{
    wxMenuBar* bar = A::menuBar(f);
    const bool checked = !bar->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE);
    bar->Check(TessarinFrm::ID_MNU_LOADLASTPROFILE, checked);
    wxCommandEvent event(wxEVT_MENU, TessarinFrm::ID_MNU_LOADLASTPROFILE);
    event.SetEventObject(&f);
    event.SetInt(checked);
    f.ProcessWindowEvent(event);
}

inline int recentMenuId(TessarinFrm& f)
{
    return A::menuBar(f)->FindMenuItem("File", "Recent Profiles");
}

inline bool recentMenuEnabled(TessarinFrm& f)
{
    return A::menuBar(f)->IsEnabled(recentMenuId(f));
}

inline std::vector<wxString> historyOf(TessarinFrm& f)
{
    std::vector<wxString> files;
    for (size_t i = 0; i < A::history(f)->GetCount(); ++i)
        files.push_back(A::history(f)->GetHistoryFile(i));
    return files;
}

// One key of a settings file as the toolkit reads it back; nothing when the
// key is absent.
inline std::optional<wxString> iniEntry(const wxString& iniPath, const wxString& key)
{
    wxLogNull quiet;
    // Damaged files trip the parser's own assertion; the program guards
    // against that, and so must a reader of the same files.
    const wxFileConfig config = [&] {
        const tessarin::AssertsOff quiet;
        return wxFileConfig(wxEmptyString, wxEmptyString, iniPath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    }();
    wxString value;
    if (!config.Read(key, &value))
        return std::nullopt;
    return value;
}

// The frame's own settings store, read while it runs.
// Every change is saved as it happens, so the file is the live state.
inline std::optional<wxString> liveEntry(TessarinFrm& f, const wxString& key)
{
    return iniEntry(A::config(f)->path(), key);
}

inline wxString defaultCaption(int bit)
{
    return wxString::Format("1 << %d", bit);
}

inline void expectPlainCaptions(TessarinFrm& f)
{
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        EXPECT_EQ(A::label(f, bit)->GetLabel(), defaultCaption(bit)) << "bit " << bit;
}

// The frame shows what the line rules say the file means, starting from a
// frame with every cell shown.
inline void expectFrameFollowsRules(TessarinFrm& f, const wxString& profile)
{
    const auto lines = tessarin::readProfileLines(profile);
    ASSERT_TRUE(lines);
    const tessarin::ProfileLayout layout = tessarin::interpretProfileLines(lines.lines);
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        SCOPED_TRACE(::testing::Message() << "bit " << bit);
        const tessarin::BitDirective& d = layout.bits[static_cast<size_t>(bit)];
        // Shown as written, control characters as "?".
        EXPECT_EQ(A::label(f, bit)->GetLabelText(), tessarin::visibleText(d.caption.value_or(defaultCaption(bit))));
        EXPECT_EQ(A::isHidden(f, bit), d.shown == std::optional<bool>(false));
        if (d.cleared) {
            EXPECT_EQ(A::bit(f, bit)->GetValue(), "0");
        }
    }
    wxString why;
    EXPECT_TRUE(A::boxesConsistent(f, &why)) << why;
    EXPECT_EQ(A::decimal(f)->GetValue(), wxString::Format("%llu", static_cast<unsigned long long>(A::boxesValue(f))));
}

} // namespace profile_tests
