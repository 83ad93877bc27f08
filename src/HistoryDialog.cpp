/*
 * Lists a register's past values and hands the entry behind a selected row to a callback. The list
 * control formats its text on demand and asks the dialog which entry a row stands for, as entries
 * count from the oldest and rows from the newest. History and model are held by pointer and not
 * owned, so detach() has to run before either is destroyed. A redraw follows the history's
 * revision number and selects the current entry without calling the callback.
 */
#include "HistoryDialog.h"

#include "WindowIds.h"
#include "register/ChangedNames.h"
#include "register/RegisterHistory.h"
#include "register/RegisterModel.h"
#include "register/ValueText.h"

#include <algorithm>
#include <iterator>

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

// A virtual list: only the rows in sight are ever formatted, however long
// the history grew.
class HistoryList : public wxListCtrl
{
public:
    HistoryList(wxWindow* parent, const HistoryDialog& dialog)
        : wxListCtrl(parent, WindowIds::ID_WXHISTORYLIST, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL, wxDefaultValidator, "WxHistoryList")
        , m_dialog(dialog)
    {
        m_current.SetFont(GetFont().Bold());
        m_ahead.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    }

    void attach(const tessarin::RegisterHistory* history, const tessarin::RegisterModel* model)
    {
        m_history = history;
        m_model = model;
        SetItemCount(history ? static_cast<long>(history->size()) : 0);
    }

    wxString OnGetItemText(long row, long column) const override
    {
        if (!m_history || row < 0 || static_cast<std::size_t>(row) >= m_history->size())
            return wxString();
        const std::size_t entry = m_dialog.entryOfRow(row);
        const std::uint64_t value = m_history->at(entry);
        if (column == 0)
            return tessarin::copyHexText(value, m_model->width());
        // The oldest entry has no predecessor to compare with; entry - 1 would wrap round to a
        // huge index.
        if (entry == 0)
            return wxString();
        return tessarin::changedNamesLine(tessarin::changedNames(*m_model, m_history->at(entry - 1), value));
    }

    wxItemAttr* OnGetItemAttr(long row) const override
    {
        if (!m_history)
            return nullptr;
        const std::size_t entry = m_dialog.entryOfRow(row);
        // Entries above the current one are those an undo has stepped back over; older ones keep
        // the default look.
        if (entry == m_history->current())
            return &m_current;
        return entry > m_history->current() ? &m_ahead : nullptr;
    }

private:
    const HistoryDialog& m_dialog;
    const tessarin::RegisterHistory* m_history = nullptr;
    const tessarin::RegisterModel* m_model = nullptr;
    // Mutable because the const OnGetItemAttr has to return a non-const pointer; as members they
    // outlive the call.
    mutable wxItemAttr m_current;
    mutable wxItemAttr m_ahead;
};

HistoryDialog::HistoryDialog(wxWindow* parent, const tessarin::RegisterHistory& history,
                             const tessarin::RegisterModel& model, std::function<void(std::size_t)> restore)
    : wxDialog(parent, WindowIds::ID_WXHISTORYDIALOG, _("History"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "WxHistoryDialog")
    , m_restore(std::move(restore))
    , m_history(&history)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_list = new HistoryList(this, *this);
    m_list->AppendColumn(_("Value"));
    m_list->AppendColumn(_("Changed"));
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    const int em = GetCharWidth();
    m_list->SetColumnWidth(0, em * 14);
    m_list->SetColumnWidth(1, em * 30);
    SetSize(wxSize(em * 48, em * 40));
    SetMinSize(wxSize(em * 24, em * 14));
    // Needs the size set above, since the position is worked out from it.
    placeBesideParent();

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &HistoryDialog::onSelected, this);
    // Undo and Redo work from here as from the window, which does them.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'Z', WindowIds::ID_MNU_UNDO_1721},
                                 {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', WindowIds::ID_MNU_REDO_1722},
                                 {wxACCEL_CTRL, 'Y', WindowIds::ID_MNU_REDO_1722}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    // Command events do not travel from a dialog up to its parent by themselves, so both ids are
    // handed on here.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { GetParent()->ProcessWindowEvent(event); },
        WindowIds::ID_MNU_UNDO_1721, WindowIds::ID_MNU_REDO_1722);
    m_list->attach(&history, &model);
    redraw();
}

wxListCtrl* HistoryDialog::list() const
{
    return m_list;
}

std::size_t HistoryDialog::entryOfRow(long row) const
{
    // With 5 entries, row 0 gives entry 4 and row 4 gives entry 0. The subtraction is unsigned:
    // row -1 gives 5, which onSelected turns away as out of range.
    return m_history ? m_history->size() - 1 - static_cast<std::size_t>(row) : 0;
}

long HistoryDialog::rowOfEntry(std::size_t entry) const
{
    return m_history ? static_cast<long>(m_history->size() - 1 - entry) : -1;
}

void HistoryDialog::refresh()
{
    if (m_history && m_history->revision() != m_shownRevision)
        redraw();
}

void HistoryDialog::redraw()
{
    if (!m_history)
        return;
    m_shownRevision = m_history->revision();
    // Selecting a row from code raises the same event as a click. Without this flag, onSelected
    // would treat the redraw's own selection as the user's choice.
    m_quiet = true;
    m_list->SetItemCount(static_cast<long>(m_history->size()));
    const long row = rowOfEntry(m_history->current());
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    m_list->Refresh();
    m_quiet = false;
}

void HistoryDialog::detach()
{
    // Both this pointer and the list's copies are cleared, so a later paint, selection or refresh
    // finds nothing to read and returns early.
    m_history = nullptr;
    m_restore = nullptr;
    m_list->attach(nullptr, nullptr);
}

void HistoryDialog::onSelected(wxListEvent& event)
{
    if (m_quiet || !m_history || !m_restore)
        return;
    const std::size_t entry = entryOfRow(event.GetIndex());
    if (entry < m_history->size() && entry != m_history->current())
        m_restore(entry);
}

void HistoryDialog::placeBesideParent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const int display = wxDisplay::GetFromWindow(parent);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxRect frame = parent->GetScreenRect();
    wxSize size = GetSize();
    // Shrunk to the work area first; otherwise the limits below could not keep both edges inside.
    size.DecTo(area.GetSize());
    SetSize(size);
    // Right of the frame, else left of it, else over its right edge: always
    // inside the work area.
    wxPoint at(frame.GetRight() + 1, frame.GetTop());
    // GetRight() is the last pixel inside, hence the + 1. With an area of 0 to 1919, a dialog 400
    // wide and a frame from 600 to 1599, 1600 + 400 passes 1920, so it goes left to 200. Were the
    // frame's left at 300, that side would lack room too and x becomes 1520.
    if (at.x + size.x > area.GetRight() + 1)
        at.x = frame.GetLeft() - size.x >= area.GetLeft() ? frame.GetLeft() - size.x : area.GetRight() + 1 - size.x;
    at.y = std::max(area.GetTop(), std::min(at.y, area.GetBottom() + 1 - size.y));
    at.x = std::max(area.GetLeft(), at.x);
    Move(at);
}
