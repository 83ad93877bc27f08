#pragma once
// The loaded register's fields, one row each: name, bit range, value in hex
// (typed into, or chosen by name), value in decimal and what it means; and
// the "Reset value" button when the profile documents a reset value. A view
// of the register model like the cells: it renders the model and forwards
// what the user enters, then lets the frame render every view again.
//
// A profile may describe tens of thousands of fields, so the list keeps a
// fixed set of row widgets, as many as fit in sight, and shows in them the
// fields the scroll bar reaches: opening or scrolling a list costs the same
// for ten fields as for sixty thousand. Each row's widgets take the name of
// the field row they show ("WxFieldValue12" shows field 12).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <functional>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>

#include "register/PendingEntry.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxFlexGridSizer;
class wxScrollBar;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class wxTextEntry;

namespace tessarin {
class RegisterModel;
}

class FieldListPanel : public wxPanel
{
public:
    // CHANGED runs after the panel changed the model, so the frame can
    // render every view of it (this panel's refresh() among them).
    FieldListPanel(wxWindow* parent, wxWindowID id, wxWindowID resetButtonId, tessarin::RegisterModel& model,
                   std::function<void()> changed);

    // After a profile was loaded or unloaded: rows for the fields, the reset
    // button when there is a reset value, and the panel shown only when it
    // has either. The frame then fits itself around it.
    void rebuild();
    // The list's height with one row in sight (the headings stay above it),
    // and with every row it asks for (all fields, up to a screenful).
    int leastHeight() const;
    int wantedHeight() const;
    // Shows as many rows as fit HEIGHT, at least one; the rest scroll.
    void fitRowsTo(int height);
    // After any change of the value: every row in sight shows the model's
    // value, except the text the user is typing in.
    void refresh();
    // After a reference was pinned or cleared: the column that shows its
    // value comes or goes.
    void showReferenceColumn();

    // One row per field of the profile, in file order; while "Only set
    // fields" is ticked, one per field that is set or differs from the
    // reference (the rule is the core's glanceFields).
    std::size_t rowCount() const;
    // The field a row shows.
    std::size_t fieldOfRow(std::size_t row) const;
    // The rows in sight: from firstRowInSight(), rowsInSight() of them.
    std::size_t firstRowInSight() const { return m_top; }
    std::size_t rowsInSight() const { return m_slots.size(); }
    // Scrolls the least that brings ROW into sight.
    void scrollToRow(std::size_t row);

    // A row's widgets while it is in sight, nothing while it is not. The
    // typed value is a combo box when the field names values.
    wxWindow* valueEditor(std::size_t row) const;
    wxStaticText* nameText(std::size_t row) const;
    wxStaticText* decimalText(std::size_t row) const;
    wxStaticText* meaningText(std::size_t row) const;
    wxButton* resetButton() const { return m_reset; }
    // "Only set fields", nothing until a profile with fields was loaded.
    wxCheckBox* onlySetBox() const { return m_onlySet; }
    // The reference's value beside the row's own, while one is pinned.
    wxStaticText* referenceText(std::size_t row) const;
    // The row's field is set: its name is drawn in bold.
    bool isMarkedSet(std::size_t row) const;
    // The row's text sets nothing, and the box shows it.
    bool isInvalid(std::size_t row) const;

private:
    // The widgets of one row in sight; FIELD is the row they show.
    struct Slot {
        wxStaticText* name = nullptr;
        wxStaticText* bits = nullptr;
        wxTextCtrl* text = nullptr;   // shown for a field that names no values
        wxComboBox* combo = nullptr;  // shown for one that does; made when first needed
        wxBoxSizer* value = nullptr;  // holds the two
        wxStaticText* reference = nullptr;
        wxStaticText* decimal = nullptr;
        wxStaticText* meaning = nullptr;
        std::size_t field = 0;
        bool inUse = true;    // false while the filter leaves fewer rows than slots
        bool shownSet = false; // the name is in bold
        // The reference's value and the field's own as the reference column
        // shows them: a press redraws it only where either moved.
        std::optional<std::pair<std::uint64_t, std::uint64_t>> shownReference;
        bool invalid = false;
        tessarin::PendingEntry pending;   // the field's value as the entry began
        bool longList = false;            // more names than the box lists at once
        std::vector<wxString> listed;     // the names the box lists now
        wxString help; // the editor's tooltip while its text is a value

        wxWindow* editor() const;
        wxTextEntry* entry() const;
    };

    void makeHeadings();
    void makeSlots(std::size_t count);
    void bindEditor(std::size_t index, wxWindow& editor);
    wxComboBox& comboOf(std::size_t index);
    // The height every row takes; TEXTHEIGHT gets that of a plain value box.
    int sizeColumns(int* textHeight = nullptr);
    void bindSlots();
    void bindSlot(std::size_t index);
    void fillChoices(Slot& slot);
    void renderSlot(Slot& slot);
    const Slot* slotOf(std::size_t row) const;
    void scrollTo(std::size_t top);
    void onWheel(wxMouseEvent& event);
    void onKey(std::size_t index, wxKeyEvent& event);
    void onTabAtEdge(std::size_t index, wxKeyEvent& event);
    void onEdited(std::size_t index);
    void showValue(std::size_t index);
    void setFieldKeepingText(Slot& slot, std::uint64_t value);
    void markInvalid(Slot& slot, const wxString& why);
    void clearInvalid(Slot& slot);
    // The scroll bar, the rows' area and the panel's least size for the
    // rows in sight.
    void sizeRows();
    int heightForRows(std::size_t rows) const;
    // As wide as the columns need, never wider than the screen.
    void fitAcross();
    // What makes a field findable at a glance (FieldListPanel's own part).
    void makeFilterBox();
    void applyFilter();
    // The rows as the filter leaves them, scroll bar and count included.
    void showRows();
    bool focusInRows() const;
    void sizeReferenceColumn();
    void useSlot(Slot& slot, bool inUse);
    void showSetMark(Slot& slot, bool set);
    void renderReference(Slot& slot, std::uint64_t value);
    wxString filterLabel() const;

    tessarin::RegisterModel& m_model;
    std::function<void()> m_changed;
    wxScrolledWindow* m_across = nullptr; // scrolls sideways when the list is wider than the screen
    wxFlexGridSizer* m_grid = nullptr;
    wxBoxSizer* m_list = nullptr;         // the rows and their scroll bar side by side
    wxScrollBar* m_scrollBar = nullptr;
    std::vector<wxStaticText*> m_headings;
    wxStaticText* m_referenceHeading = nullptr;
    wxButton* m_reset = nullptr;
    wxBoxSizer* m_foot = nullptr;       // the filter box and the reset button
    wxCheckBox* m_onlySet = nullptr;
    // The fields the rows show while filtering, in file order.
    std::vector<std::size_t> m_rows;
    bool m_filtering = false;
    bool m_referenceShown = false;
    std::vector<Slot> m_slots;
    std::size_t m_top = 0;
    // The rows the list asks for, and what each row and the rest take: the
    // frame gives it less on a small screen, and it shows fewer rows.
    std::size_t m_rowsWanted = 0;
    int m_rowPitch = 0;
    int m_acrossFixed = 0;    // headings and the sideways bar
    int m_outsideRows = 0;    // borders and the reset button
    int m_scrollBarHeight = 0;
    int m_editorWidth = -1;
    int m_wheelRotation = 0;
    // Set while the panel itself fills a box: what the box reports then is
    // no entry of the user's.
    bool m_quiet = false;
    // The field whose text the user is typing: its change must not rewrite it.
    std::size_t m_editing = static_cast<std::size_t>(-1);
};
