#pragma once
// The history list: the values the register held, newest first, in hex
// with the fields each change touched. The value the register holds now is
// bold and selected; values that Redo would bring back are grey. Choosing
// a row (one click, or the arrow keys) puts its value back.
//
// Made the first time it is asked for, so start-up never pays for it, and
// a window of its own beside the frame, so the frame keeps its layout on a
// small screen.

#include <cstddef>
#include <cstdint>
#include <functional>

#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;
class HistoryList;

namespace tessarin {
class RegisterHistory;
class RegisterModel;
}

class HistoryDialog : public wxDialog
{
public:
    // RESTORE puts back the entry of the history it is given.
    HistoryDialog(wxWindow* parent, const tessarin::RegisterHistory& history, const tessarin::RegisterModel& model,
                  std::function<void(std::size_t)> restore);

    // After a change: redraws only when the history moved.
    void refresh();
    // After a load or unload: the names of every row may differ.
    void redraw();
    // The history and model go away with the frame's commands; from then
    // on the list shows nothing.
    void detach();

    // Row 0 is the newest entry.
    wxListCtrl* list() const;
    std::size_t entryOfRow(long row) const;
    long rowOfEntry(std::size_t entry) const;

private:
    void onSelected(wxListEvent& event);
    void placeBesideParent();

    HistoryList* m_list = nullptr;
    std::function<void(std::size_t)> m_restore;
    const tessarin::RegisterHistory* m_history;
    std::uint64_t m_shownRevision = 0;
    bool m_quiet = false;
};
