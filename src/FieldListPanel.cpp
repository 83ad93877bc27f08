#include "FieldListPanel.h"

#include "NotAValueMark.h"

#include "Accessibility.h"
#include "BoldLabel.h"
#include "EntryKeys.h"
#include "FrameFit.h"
#include "ReplaceText.h"
#include "WindowIds.h"
#include "register/FieldEntry.h"
#include "register/FieldGlance.h"
#include "register/FieldValues.h"
#include "register/PendingEntry.h"
#include "register/RegisterModel.h"
#include "register/ValueComparison.h"
#include "text/HexText.h"
#include "text/VisibleText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

namespace {

// Rows shown before the list scrolls: a register of 32 one-bit fields must
// not push the buttons off a laptop's screen.
constexpr std::size_t kVisibleRows = 8;
constexpr std::size_t kNotEditing = static_cast<std::size_t>(-1);
// A field's names go into its box's list when the row comes into sight up
// to this many. Of a longer list the box offers this many that fit what is
// typed, from when it is entered: the toolkit's list takes seconds to fill
// with thousands, and nobody reads thousands to choose one.
constexpr std::size_t kChoicesInSight = 64;
// Wider names are cut with "…" (the whole name in the tooltip): a long one
// must not push Value and Meaning off the screen.
constexpr int kNameColumnChars = 28;
constexpr int kChoiceColumnChars = 24;
// Columns are measured on the longest texts only, so a list of 65,536
// fields opens as fast as one of ten.
constexpr std::size_t kMeasuredTexts = 8;
// A label never needs more characters than fit a screen; a tooltip shows a
// name whole up to a length that still fits one.
constexpr std::size_t kLabelChars = 256;
constexpr std::size_t kToolTipChars = 1024;
constexpr int kRowsPerWheelStep = 3;

// Characters in UTF-8 text, without decoding it.
std::size_t utf8Length(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Keeps the LIMIT longest of the texts offered, longest first.
class LongestTexts
{
public:
    explicit LongestTexts(std::size_t limit) : m_limit(limit) {}
    void offer(const std::string& text)
    {
        const std::size_t length = utf8Length(text);
        if (m_texts.size() == m_limit && length <= m_texts.back().first)
            return;
        const auto at = std::find_if(m_texts.begin(), m_texts.end(), [&](const auto& t) { return t.first < length; });
        m_texts.insert(at, {length, &text});
        if (m_texts.size() > m_limit)
            m_texts.pop_back();
    }
    // The widest of them as drawn, no wider than CAP: texts are cut to a
    // few characters beyond the cap before measuring.
    int widest(const wxWindow& window, int cap, std::size_t capChars) const
    {
        int width = 0;
        for (const auto& t : m_texts) {
            wxString shown = tessarin::visibleText(wxString::FromUTF8(*t.second));
            if (shown.length() > capChars + 2)
                shown.Truncate(capChars + 2);
            width = std::max(width, window.GetTextExtent(shown).x);
        }
        return std::min(width, cap);
    }

private:
    std::size_t m_limit;
    std::vector<std::pair<std::size_t, const std::string*>> m_texts;
};

wxString cut(const wxString& text, std::size_t chars)
{
    return text.length() <= chars ? text : text.Left(chars) + wxString::FromUTF8("\u2026");
}

wxString profileText(const std::string& utf8)
{
    return tessarin::visibleText(wxString::FromUTF8(utf8));
}

// Static text shows what it is given: a '&' from a profile is a character,
// never a mnemonic marker.
void setText(wxStaticText& text, const wxString& shown)
{
    // Relabelling relayouts; a press must stay cheap with many fields.
    const wxString label = wxControl::EscapeMnemonics(shown);
    if (text.GetLabel() != label)
        text.SetLabel(label);
}

void setToolTipIfChanged(wxWindow& window, const wxString& tip)
{
    if (window.GetToolTipText() != tip)
        window.SetToolTip(tip.empty() ? wxString() : tip);
}

void rename(wxWindow& window, const wxString& name)
{
    if (window.GetName() == name)
        return;
    window.SetName(name);
    tessarin::accessibility::exposeWindowName(window);
}

class QuietScope
{
public:
    explicit QuietScope(bool& flag) : m_flag(flag), m_was(flag) { flag = true; }
    ~QuietScope() { m_flag = m_was; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

wxWindow* FieldListPanel::Slot::editor() const
{
    return combo && combo->IsShown() ? static_cast<wxWindow*>(combo) : static_cast<wxWindow*>(text);
}

wxTextEntry* FieldListPanel::Slot::entry() const
{
    return combo && combo->IsShown() ? static_cast<wxTextEntry*>(combo) : static_cast<wxTextEntry*>(text);
}

FieldListPanel::FieldListPanel(wxWindow* parent, wxWindowID id, wxWindowID resetButtonId,
                               tessarin::RegisterModel& model, std::function<void()> changed)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "WxFieldList"),
      m_model(model), m_changed(std::move(changed))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* list = new wxBoxSizer(wxHORIZONTAL);
    m_across = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "WxFieldRows");
    m_across->SetScrollRate(10, 0);
    m_across->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
    // Field, bits, value, the reference's value (while one is pinned),
    // decimal, meaning; the meaning takes what width is left.
    m_grid = new wxFlexGridSizer(6, 2, 8);
    m_grid->AddGrowableCol(5, 1);
    m_across->SetSizer(m_grid);
    m_across->Bind(wxEVT_MOUSEWHEEL, &FieldListPanel::onWheel, this);
    m_list = list;
    list->Add(m_across, 1, wxEXPAND);

    sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    m_reset = new wxButton(this, resetButtonId, "Reset value", wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "WxResetValueButton");
    m_reset->SetToolTip("Sets the bits to the value the profile documents for reset");
    m_reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_model.applyReset())
            m_changed();
    });
    m_foot = new wxBoxSizer(wxHORIZONTAL);
    m_foot->AddStretchSpacer();
    m_foot->Add(m_reset, 0, wxALL, 5);
    sizer->Add(m_foot, 0, wxEXPAND);

    Hide();
}

// The headings and the scroll bar wait for the first profile with fields:
// the window without one starts with no more widgets than it shows.
void FieldListPanel::makeHeadings()
{
    if (!m_headings.empty())
        return;
    for (const char* heading : {"Field", "Bits", "Value", "Reference", "Decimal", "Meaning"}) {
        auto* text = new wxStaticText(m_across, wxID_ANY, heading);
        text->SetFont(text->GetFont().Bold());
        m_grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        m_headings.push_back(text);
    }
    m_referenceHeading = m_headings[3];
    m_referenceHeading->Show(m_referenceShown);
    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                  wxDefaultValidator, "WxFieldScrollBar");
    m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { scrollTo(static_cast<std::size_t>(e.GetPosition())); });
    m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) { scrollTo(static_cast<std::size_t>(e.GetPosition())); });
    for (const wxEventTypeTag<wxScrollEvent>& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
                                   wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM})
        m_scrollBar->Bind(type, [this](wxScrollEvent& e) { scrollTo(static_cast<std::size_t>(e.GetPosition())); });
    m_list->Add(m_scrollBar, 0, wxEXPAND | wxLEFT, 2);
}

std::size_t FieldListPanel::rowCount() const
{
    return m_filtering ? m_rows.size() : m_model.description().fields.size();
}

std::size_t FieldListPanel::fieldOfRow(std::size_t row) const
{
    return m_filtering ? m_rows[row] : row;
}

void FieldListPanel::rebuild()
{
    m_editing = kNotEditing;
    m_top = 0;

    const std::size_t fields = m_model.description().fields.size();
    const bool hasFields = fields != 0;
    if (hasFields) {
        makeHeadings();
        makeFilterBox();
    }
    if (m_onlySet)
        m_onlySet->Show(hasFields);
    // Rows are made and measured for every field; the filter follows.
    const bool filtering = m_filtering;
    m_filtering = false;
    m_rows.clear();
    makeSlots(std::min(fields, kVisibleRows));
    if (hasFields) {
        int textHeight = 0;
        const int rowHeight = sizeColumns(&textHeight);
        // Rows as tall as a combo box are fewer, so that the list takes no
        // more height than the rows of plain value boxes would.
        if (rowHeight > textHeight && textHeight > 0) {
            const auto fit = std::max<std::size_t>(
                1, kVisibleRows * static_cast<std::size_t>(textHeight) / static_cast<std::size_t>(rowHeight));
            if (fit < m_slots.size()) {
                makeSlots(fit);
                sizeColumns();
            }
        }
        bindSlots();
    }
    m_rowsWanted = m_slots.size();
    m_across->Show(hasFields);
    m_reset->Show(m_model.description().resetValue.has_value());
    sizeRows();
    if (filtering) {
        m_filtering = true;
        tessarin::glanceFields(m_model, m_rows);
        showRows();
    }
    Show(hasFields || m_model.description().resetValue.has_value());
    refresh();
}

void FieldListPanel::sizeRows()
{
    const std::size_t fields = rowCount();
    const bool scrolls = fields > m_slots.size();
    if (m_scrollBar)
        m_scrollBar->Show(scrolls);
    if (scrolls)
        m_scrollBar->SetScrollbar(static_cast<int>(m_top), static_cast<int>(m_slots.size()),
                                  static_cast<int>(fields), static_cast<int>(m_slots.size()) - 1);

    m_rowPitch = 0;
    if (!m_model.description().fields.empty()) {
        fitAcross();
        // Every row is as tall as the first: what one more or one fewer
        // row adds to the list, headings and sideways bar aside.
        const wxArrayInt& heights = m_grid->GetRowHeights();
        if (heights.size() > 1)
            m_rowPitch = heights[1] + m_grid->GetVGap();
        m_acrossFixed = m_across->GetMinSize().y - static_cast<int>(m_slots.size()) * m_rowPitch;
        m_scrollBarHeight = m_scrollBar ? m_scrollBar->GetBestSize().y : 0;
    }
    // The panel's height is what its rows make it; the frame reads it to
    // share the window's height out.
    SetMinSize(wxDefaultSize);
    const wxSize least = GetSizer()->CalcMin();
    m_outsideRows = least.y - m_list->CalcMin().y;
    SetMinSize(least);
}

int FieldListPanel::heightForRows(std::size_t rows) const
{
    if (m_rowPitch <= 0)
        return GetMinSize().y;
    const int across = m_acrossFixed + static_cast<int>(rows) * m_rowPitch;
    // Fewer rows than fields bring the scroll bar, which has a height of its own.
    const int list = rows < rowCount() ? std::max(across, m_scrollBarHeight) : across;
    return m_outsideRows + list;
}

int FieldListPanel::leastHeight() const
{
    return heightForRows(std::min<std::size_t>(1, m_rowsWanted));
}

int FieldListPanel::wantedHeight() const
{
    return heightForRows(m_rowsWanted);
}

void FieldListPanel::fitRowsTo(int height)
{
    if (m_rowPitch <= 0 || m_rowsWanted == 0)
        return;
    std::size_t rows = 1;
    while (rows < m_rowsWanted && heightForRows(rows + 1) <= height)
        ++rows;
    if (rows == m_slots.size())
        return;
    // The box being typed into may go with its row; the text in it set
    // nothing, like one scrolled out of sight.
    m_editing = kNotEditing;
    makeSlots(rows);
    sizeColumns();
    m_top = rowCount() > rows ? std::min(m_top, rowCount() - rows) : 0;
    bindSlots();
    sizeRows();
}

void FieldListPanel::fitAcross()
{
    if (m_referenceShown)
        sizeReferenceColumn();
    // As wide as the columns need, but never wider than the screen:
    // past that the list scrolls sideways.
    m_across->SetMinSize(wxDefaultSize);
    const wxSize all = m_grid->CalcMin();
    const int screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                     ? 0u
                                     : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                           .GetClientArea()
                           .width;
    const int room = std::max(200, screen - 80);
    const int across = all.x > room ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) : 0;
    m_across->SetMinSize(wxSize(std::min(all.x, room), all.y + across));
    m_across->SetVirtualSize(all);
    m_across->FitInside();
}

void FieldListPanel::makeSlots(std::size_t count)
{
    if (count == m_slots.size())
        return;
    // The rows beyond the headings go; the new ones are made in tab order.
    while (m_grid->GetItemCount() > m_headings.size())
        m_grid->Detach(static_cast<int>(m_grid->GetItemCount()) - 1);
    for (Slot& slot : m_slots)
        for (wxWindow* w : std::initializer_list<wxWindow*>{slot.name, slot.bits, slot.text, slot.combo,
                                                            slot.reference, slot.decimal, slot.meaning})
            if (w)
                w->Destroy();
    m_slots.assign(count, Slot());

    for (std::size_t index = 0; index < count; ++index) {
        Slot& slot = m_slots[index];
        const wxString suffix = wxString::Format("%zu", index);
        slot.name = new wxStaticText(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "WxFieldName" + suffix);
        slot.bits = new wxStaticText(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxST_NO_AUTORESIZE, "WxFieldBits" + suffix);
        slot.text = new wxTextCtrl(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER, wxDefaultValidator, "WxFieldValue" + suffix);
        // Sized for the widest text it can show (sizeReferenceColumn), so a
        // press need not measure it again.
        slot.reference = new wxStaticText(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          wxST_NO_AUTORESIZE, "WxFieldReference" + suffix);
        slot.reference->Show(m_referenceShown);
        slot.decimal = new wxStaticText(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxST_NO_AUTORESIZE, "WxFieldDecimal" + suffix);
        slot.meaning = new wxStaticText(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                                        wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "WxFieldMeaning" + suffix);

        m_grid->Add(slot.name, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(slot.bits, 0, wxALIGN_CENTER_VERTICAL);
        slot.value = new wxBoxSizer(wxHORIZONTAL);
        // Keeps the row's height while the filter leaves it empty.
        slot.value->AddSpacer(0);
        slot.value->Add(slot.text, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(slot.value, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(slot.reference, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(slot.decimal, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(slot.meaning, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);

        for (wxWindow* w :
             std::initializer_list<wxWindow*>{slot.name, slot.bits, slot.reference, slot.decimal, slot.meaning}) {
            w->Bind(wxEVT_MOUSEWHEEL, &FieldListPanel::onWheel, this);
            tessarin::accessibility::exposeWindowName(*w);
        }
        bindEditor(index, *slot.text);
    }
}

void FieldListPanel::bindEditor(std::size_t index, wxWindow& editor)
{
    editor.Bind(wxEVT_MOUSEWHEEL, &FieldListPanel::onWheel, this);
    tessarin::accessibility::exposeWindowName(editor);
    editor.Bind(wxEVT_TEXT, [this, index](wxCommandEvent&) { onEdited(index); });
    editor.Bind(wxEVT_TEXT_ENTER, [this, index](wxCommandEvent&) { showValue(index); });
    editor.Bind(wxEVT_KILL_FOCUS, [this, index](wxFocusEvent& event) {
        event.Skip();
        // Leaving the box tidies it to the value the bits hold, so text
        // that set nothing does not stay looking as if it had. Afterwards,
        // not now: the focus also leaves as the window closes, when the
        // model is gone; the call goes with the panel.
        CallAfter([this, index] { showValue(index); });
    });
    editor.Bind(wxEVT_KEY_DOWN, [this, index](wxKeyEvent& event) { onKey(index, event); });
}

// Made for a row only once it shows a field that names values: a combo box
// costs the toolkit several times a text box, and most fields name none.
wxComboBox& FieldListPanel::comboOf(std::size_t index)
{
    Slot& slot = m_slots[index];
    if (slot.combo)
        return *slot.combo;
    slot.combo = new wxComboBox(m_across, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(m_editorWidth, -1), 0,
                                nullptr, wxTE_PROCESS_ENTER, wxDefaultValidator, wxString::Format("WxFieldSpare%zu", index));
    slot.combo->Hide();
    slot.combo->SetMinSize(wxSize(m_editorWidth, -1));
    slot.combo->MoveAfterInTabOrder(slot.text);
    slot.value->Add(slot.combo, 0, wxALIGN_CENTER_VERTICAL);
    bindEditor(index, *slot.combo);
    // A name chosen from the list has set the field already; the box then
    // shows the value in hex like every other row.
    slot.combo->Bind(wxEVT_COMBOBOX, [this, index](wxCommandEvent&) {
        onEdited(index);
        CallAfter([this, index] { showValue(index); });
    });
    slot.combo->Bind(wxEVT_SET_FOCUS, [this, index](wxFocusEvent& event) {
        event.Skip();
        if (index < m_slots.size())
            fillChoices(m_slots[index]);
    });
    slot.combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, index](wxCommandEvent&) {
        if (index < m_slots.size())
            fillChoices(m_slots[index]);
    });
    return *slot.combo;
}

int FieldListPanel::sizeColumns(int* textHeight)
{
    const auto& fields = m_model.description().fields;
    LongestTexts names(kMeasuredTexts);
    LongestTexts choices(kMeasuredTexts);
    int widestField = 1;
    std::uint64_t largest = 0;
    bool anyChoices = false;
    for (const tessarin::FieldDescription& f : fields) {
        names.offer(f.name);
        widestField = std::max(widestField, f.width);
        largest = std::max(largest, tessarin::fieldLargest(f));
        for (const tessarin::EnumeratedValue& e : f.enums) {
            if (e.usage == tessarin::EnumUsage::Read || e.isDefault)
                continue;
            anyChoices = true;
            choices.offer(e.name);
        }
    }
    const int charWidth = GetCharWidth();
    const int nameWidth = std::max(GetTextExtent("Field").x,
                                   names.widest(*this, charWidth * kNameColumnChars, kNameColumnChars));
    const int hexWidth = GetTextExtent(tessarin::formatFieldHex(0, widestField)).x;
    const int choiceWidth = choices.widest(*this, charWidth * kChoiceColumnChars, kChoiceColumnChars);
    const int editorWidth = std::max(hexWidth, choiceWidth) + GetTextExtent("MM").x + (anyChoices ? 40 : 0);
    const int bitsWidth = GetTextExtent(fields.size() == 1 && widestField == 1 ? "Bits" : "31:31").x;
    const int decimalWidth =
        std::max(GetTextExtent("Decimal").x, GetTextExtent(wxString::Format("%llu", static_cast<unsigned long long>(largest))).x);

    m_editorWidth = editorWidth;
    if (anyChoices && !m_slots.empty())
        comboOf(0);
    int rowHeight = 0;
    int plainHeight = 0;
    // A box at least as tall as its line of text, as the cells' boxes are:
    // at a large font the toolkit's own height falls short of it.
    const int lineHeight = m_slots.empty() ? -1 : m_slots.front().text->GetCharHeight() + 4;
    for (const Slot& slot : m_slots) {
        slot.text->SetMinSize(wxSize(editorWidth, std::max(lineHeight, slot.text->GetBestSize().y)));
        plainHeight = std::max(plainHeight, slot.text->GetMinSize().y);
        rowHeight = std::max(rowHeight, plainHeight);
        if (slot.combo) {
            slot.combo->SetMinSize(wxSize(editorWidth, std::max(lineHeight, slot.combo->GetBestSize().y)));
            rowHeight = std::max(rowHeight, slot.combo->GetMinSize().y);
        }
    }
    // Every row the same height whichever editor it shows, so the list
    // does not move as it scrolls past fields that name values; the texts
    // stay centred on the editor.
    for (Slot& slot : m_slots) {
        slot.name->SetMinSize(wxSize(nameWidth, -1));
        slot.value->SetMinSize(wxSize(-1, rowHeight));
        slot.bits->SetMinSize(wxSize(bitsWidth, -1));
        slot.decimal->SetMinSize(wxSize(decimalWidth, -1));
    }
    if (textHeight)
        *textHeight = plainHeight;
    return rowHeight;
}

void FieldListPanel::bindSlots()
{
    const QuietScope quiet(m_quiet);
    bool editorsChanged = false;
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        // Filtered down to fewer rows than there are slots, the rest stand empty.
        const bool inUse = m_top + index < rowCount();
        if (inUse != slot.inUse) {
            useSlot(slot, inUse);
            editorsChanged = true;
        }
        if (!inUse)
            continue;
        const wxWindow* before = slot.editor();
        bindSlot(index);
        editorsChanged = editorsChanged || before != slot.editor();
    }
    if (editorsChanged)
        m_across->Layout();
}

void FieldListPanel::bindSlot(std::size_t index)
{
    Slot& slot = m_slots[index];
    slot.field = fieldOfRow(m_top + index);
    slot.pending.end();
    slot.shownReference.reset();
    const tessarin::FieldDescription& f = m_model.description().fields[slot.field];
    const wxString row = wxString::Format("%zu", slot.field);

    const wxString name = profileText(f.name);
    // The label ends in "…" at the column's edge; cut long before that, it
    // need not lay out sixty thousand characters to show thirty.
    setText(*slot.name, cut(name, kLabelChars));
    // The whole name where the row cuts it short, then what it is for.
    wxString tip = cut(name, kToolTipChars);
    if (!f.description.empty())
        tip << "\n" << profileText(f.description);
    setToolTipIfChanged(*slot.name, tip);
    setText(*slot.bits, tessarin::fieldBitRange(f));

    const bool namesValues = std::any_of(f.enums.begin(), f.enums.end(), [](const tessarin::EnumeratedValue& e) {
        return e.usage != tessarin::EnumUsage::Read && !e.isDefault;
    });
    wxWindow* const previous = slot.editor();
    wxComboBox* const combo = namesValues ? &comboOf(index) : slot.combo;
    if (previous->HasFocus() && (previous == combo) != namesValues)
        m_across->SetFocus();
    slot.text->Show(!namesValues);
    if (combo) {
        combo->Show(namesValues);
        if (combo->GetCount() != 0)
            combo->wxItemContainer::Clear();
    }
    slot.listed.clear();
    slot.longList = namesValues && tessarin::fieldChoiceNames(f).size() > kChoicesInSight;
    if (namesValues && !slot.longList)
        fillChoices(slot);

    if (wxWindow* const spare = namesValues ? static_cast<wxWindow*>(slot.text) : static_cast<wxWindow*>(combo))
        rename(*spare, wxString::Format("WxFieldSpare%zu", index));
    rename(*slot.name, "WxFieldName" + row);
    rename(*slot.bits, "WxFieldBits" + row);
    rename(*slot.editor(), "WxFieldValue" + row);
    rename(*slot.decimal, "WxFieldDecimal" + row);
    rename(*slot.meaning, "WxFieldMeaning" + row);
    // The box's own label for a screen reader: nothing else ties it to
    // the name beside it.
    tessarin::accessibility::setName(*slot.editor(), name + " value");

    slot.help = "A number (decimal, 0x hex or 0b binary)" +
                wxString(namesValues ? " or one of the listed names" : "") + "; at most " +
                wxString::Format("%llu", static_cast<unsigned long long>(tessarin::fieldLargest(f)));
    // A mark left by the field the row showed before goes with it.
    tessarin::notavalue::clear(*slot.editor(), slot.help);
    slot.editor()->SetToolTip(slot.help);
    slot.invalid = false;
    renderSlot(slot);
}

void FieldListPanel::fillChoices(Slot& slot)
{
    if (!slot.combo || !slot.combo->IsShown() || (!slot.longList && !slot.listed.empty()))
        return;
    const tessarin::FieldDescription& f = m_model.description().fields[slot.field];
    std::vector<wxString> names = slot.longList
                                      ? tessarin::fieldChoicesMatching(f, slot.combo->GetValue(), kChoicesInSight)
                                      : tessarin::fieldChoiceNames(f);
    if (names == slot.listed)
        return;
    const QuietScope quiet(m_quiet);
    wxArrayString choices;
    choices.reserve(names.size());
    for (const wxString& name : names)
        choices.Add(name);
    // Filling the list may rewrite the box's text on some toolkits; what
    // the user typed stays, and where the cursor was.
    const wxString shown = slot.combo->GetValue();
    const long cursor = slot.combo->GetInsertionPoint();
    if (slot.combo->GetCount() != 0)
        slot.combo->wxItemContainer::Clear();
    slot.combo->Append(choices);
    if (slot.combo->GetValue() != shown) {
        slot.combo->ChangeValue(shown);
        slot.combo->SetInsertionPoint(cursor);
    }
    slot.listed = std::move(names);
}

void FieldListPanel::renderSlot(Slot& slot)
{
    const tessarin::FieldDescription& f = m_model.description().fields[slot.field];
    const std::uint64_t value = m_model.fieldValue(slot.field);
    // The text being typed stays as typed ("007" until the box is left).
    if (slot.field != m_editing) {
        const wxString hex = tessarin::formatFieldHex(value, f.width);
        if (slot.editor() == slot.text) {
            const QuietScope quiet(m_quiet);
            tessarin::look::replaceText(*slot.text, hex);
        } else if (slot.combo->GetValue() != hex) {
            slot.combo->ChangeValue(hex);
        }
        clearInvalid(slot);
    }
    setText(*slot.decimal, wxString::Format("%llu", static_cast<unsigned long long>(value)));
    showSetMark(slot, value != 0);
    if (m_referenceShown)
        renderReference(slot, value);
    const wxString meaning = tessarin::visibleText(tessarin::fieldMeaning(f, value));
    setText(*slot.meaning, cut(meaning, kLabelChars));
    setToolTipIfChanged(*slot.meaning, cut(meaning, kToolTipChars));
}

void FieldListPanel::refresh()
{
    if (m_slots.empty() || m_model.description().fields.empty())
        return;
    applyFilter();
    for (Slot& slot : m_slots)
        if (slot.inUse)
            renderSlot(slot);
}

const FieldListPanel::Slot* FieldListPanel::slotOf(std::size_t row) const
{
    if (row < m_top || row - m_top >= m_slots.size() || row >= rowCount())
        return nullptr;
    return &m_slots[row - m_top];
}

wxWindow* FieldListPanel::valueEditor(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot ? slot->editor() : nullptr;
}

wxStaticText* FieldListPanel::nameText(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot ? slot->name : nullptr;
}

wxStaticText* FieldListPanel::decimalText(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot ? slot->decimal : nullptr;
}

wxStaticText* FieldListPanel::meaningText(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot ? slot->meaning : nullptr;
}

bool FieldListPanel::isInvalid(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot && slot->invalid;
}

void FieldListPanel::scrollToRow(std::size_t row)
{
    if (row >= rowCount() || slotOf(row))
        return;
    scrollTo(row < m_top ? row : row + 1 - m_slots.size());
}

void FieldListPanel::scrollTo(std::size_t top)
{
    const std::size_t fields = rowCount();
    if (m_slots.empty() || fields <= m_slots.size() || !m_scrollBar)
        return;
    top = std::min(top, fields - m_slots.size());
    if (m_scrollBar->GetThumbPosition() != static_cast<int>(top))
        m_scrollBar->SetThumbPosition(static_cast<int>(top));
    if (top == m_top)
        return;
    // A text being typed into a row that scrolls away set nothing: it goes.
    m_editing = kNotEditing;
    m_top = top;
    bindSlots();
}

void FieldListPanel::onWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || m_slots.empty()) {
        event.Skip();
        return;
    }
    // Never passed on: a combo box would take the wheel to change its value.
    m_wheelRotation += event.GetWheelRotation();
    const int delta = std::max(1, event.GetWheelDelta());
    const int steps = m_wheelRotation / delta;
    if (steps == 0)
        return;
    m_wheelRotation -= steps * delta;
    const long long target = static_cast<long long>(m_top) - static_cast<long long>(steps) * kRowsPerWheelStep;
    scrollTo(static_cast<std::size_t>(std::max(0LL, target)));
}

void FieldListPanel::onKey(std::size_t index, wxKeyEvent& event)
{
    // A key that types over the whole text starts a new entry: what it
    // refuses goes back to the value the field has now.
    if (index < m_slots.size()) {
        Slot& slot = m_slots[index];
        if (typesOverWholeText(event, *slot.entry()))
            slot.pending.end();
    }
    onTabAtEdge(index, event);
}

void FieldListPanel::onTabAtEdge(std::size_t index, wxKeyEvent& event)
{
    // Tab past the last row in sight scrolls the next field into that row,
    // and the box keeps the focus; likewise Shift+Tab above the first.
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() && index < m_slots.size()) {
        const bool back = event.ShiftDown();
        if (!back && index + 1 == m_slots.size() && m_top + m_slots.size() < rowCount()) {
            scrollTo(m_top + 1);
            m_slots[index].entry()->SelectAll();
            return;
        }
        if (back && index == 0 && m_top > 0) {
            scrollTo(m_top - 1);
            m_slots[index].entry()->SelectAll();
            return;
        }
    }
    event.Skip();
}

void FieldListPanel::showValue(std::size_t index)
{
    if (index >= m_slots.size() || !m_slots[index].inUse)
        return;
    Slot& slot = m_slots[index];
    if (m_editing == slot.field)
        m_editing = kNotEditing;
    const bool refused = slot.invalid;
    const wxString typed = slot.entry()->GetValue();
    slot.pending.end();
    renderSlot(slot);
    // The box goes back to the field's value; the user is told, so the
    // number typed does not seem to have been taken.
    if (refused)
        slot.editor()->SetToolTip(
            tessarin::putBackNote(typed, profileText(m_model.description().fields[slot.field].name) + "'s value") +
            "\n" + slot.help);
    // Rows keep still while the user works in them; once the focus has
    // left them, the filter catches up.
    applyFilter();
}

void FieldListPanel::setFieldKeepingText(Slot& slot, std::uint64_t value)
{
    if (m_model.fieldValue(slot.field) == value)
        return;
    m_editing = slot.field;
    m_model.setField(slot.field, value);
    m_changed();
    m_editing = kNotEditing;
}

void FieldListPanel::onEdited(std::size_t index)
{
    if (m_quiet || index >= m_slots.size() || !m_slots[index].inUse)
        return;
    Slot& slot = m_slots[index];
    if (slot.longList && slot.combo && slot.combo->HasFocus())
        fillChoices(slot);
    const wxString text = slot.entry()->GetValue();
    // An emptied box is a value on its way, not a wrong one; what is typed
    // into it next is a new entry.
    if (text.empty()) {
        clearInvalid(slot);
        slot.pending.restart(m_model.fieldValue(slot.field));
        return;
    }
    const tessarin::FieldEntry entry = tessarin::parseFieldEntry(m_model.description().fields[slot.field], text);
    if (entry.value)
        clearInvalid(slot);
    else
        markInvalid(slot, entry.error);
    setFieldKeepingText(slot, slot.pending.bitsFor(entry.value, m_model.fieldValue(slot.field)));
}

void FieldListPanel::markInvalid(Slot& slot, const wxString& why)
{
    tessarin::notavalue::mark(*slot.editor(), tessarin::visibleText(why) + ". The bits keep their value.");
    slot.invalid = true;
}

void FieldListPanel::clearInvalid(Slot& slot)
{
    if (!slot.invalid)
        return;
    tessarin::notavalue::clear(*slot.editor(), slot.help);
    slot.invalid = false;
}


// --- Fields at a glance and the reference beside them ----------------------

void FieldListPanel::makeFilterBox()
{
    if (m_onlySet)
        return;
    m_onlySet = new wxCheckBox(this, WindowIds::ID_WXONLYSETFIELDS, filterLabel(), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "WxOnlySetFields");
    m_onlySet->SetToolTip("Lists only the fields whose value is not 0, and while comparing, the fields "
                          "that differ from the reference");
    m_onlySet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        m_filtering = event.IsChecked();
        m_rows.clear();
        m_top = 0;
        if (m_filtering)
            tessarin::glanceFields(m_model, m_rows);
        showRows();
    });
    m_foot->Insert(0, m_onlySet, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    tessarin::accessibility::exposeWindowName(*m_onlySet);
}

wxString FieldListPanel::filterLabel() const
{
    if (!m_filtering)
        return "Only set fields";
    return wxString::Format("Only set fields (%zu of %zu)", m_rows.size(), m_model.description().fields.size());
}

bool FieldListPanel::focusInRows() const
{
    for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == m_across)
            return true;
    return false;
}

void FieldListPanel::applyFilter()
{
    // The rows hold still while the user works in them: a field typed to 0
    // must not vanish under the keys. Leaving the rows brings the filter up
    // to date.
    if (!m_filtering || m_slots.empty() || focusInRows())
        return;
    std::vector<std::size_t> rows;
    tessarin::glanceFields(m_model, rows);
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    showRows();
}

void FieldListPanel::showRows()
{
    const std::size_t count = rowCount();
    const std::size_t slots = m_slots.size();
    m_top = count > slots ? std::min(m_top, count - slots) : 0;
    m_editing = kNotEditing;
    if (m_scrollBar && m_scrollBar->IsShown() && slots != 0)
        m_scrollBar->SetScrollbar(static_cast<int>(m_top), static_cast<int>(slots),
                                  static_cast<int>(std::max(count, slots)), static_cast<int>(slots) - 1);
    // Only the slots whose field changed are bound again: a press that sets
    // one more field moves only the rows after it.
    const QuietScope quiet(m_quiet);
    bool changed = false;
    for (std::size_t index = 0; index < slots; ++index) {
        Slot& slot = m_slots[index];
        const bool inUse = m_top + index < count;
        const bool wasInUse = slot.inUse;
        if (inUse != wasInUse) {
            useSlot(slot, inUse);
            changed = true;
        }
        if (!inUse || (wasInUse && slot.field == fieldOfRow(m_top + index)))
            continue;
        bindSlot(index);
        changed = true;
    }
    if (changed)
        m_across->Layout();
    if (m_onlySet && m_onlySet->GetLabel() != filterLabel()) {
        m_onlySet->SetLabel(filterLabel());
        Layout();
    }
}

void FieldListPanel::useSlot(Slot& slot, bool inUse)
{
    slot.inUse = inUse;
    for (wxWindow* w : {slot.name, slot.bits, slot.decimal, slot.meaning})
        w->Show(inUse);
    slot.reference->Show(inUse && m_referenceShown);
    // In use again, the row's field decides which editor shows.
    if (!inUse) {
        if (slot.editor()->HasFocus())
            m_across->SetFocus();
        slot.text->Hide();
        if (slot.combo)
            slot.combo->Hide();
    }
}

void FieldListPanel::showSetMark(Slot& slot, bool set)
{
    if (slot.shownSet == set)
        return;
    tessarin::look::showBold(*slot.name, set);
    slot.shownSet = set;
}

void FieldListPanel::renderReference(Slot& slot, std::uint64_t value)
{
    const auto& reference = m_model.reference();
    if (!reference)
        return;
    const tessarin::FieldDescription& f = m_model.description().fields[slot.field];
    const std::uint64_t then = tessarin::fieldValue(f, *reference);
    if (slot.shownReference == std::make_pair(then, value))
        return;
    slot.shownReference = std::make_pair(then, value);
    const wxString hex = tessarin::formatFieldHex(then, f.width);
    // The sign says it where a colour would not reach everybody.
    setText(*slot.reference, then == value ? hex : wxString::FromUTF8("\u2260 ") + hex);
    wxString tip = "The reference's " + profileText(f.name) + ": " + wxString::Format("%llu", static_cast<unsigned long long>(then));
    const wxString meaning = tessarin::visibleText(tessarin::fieldMeaning(f, then));
    if (!meaning.empty())
        tip << " " << meaning;
    setToolTipIfChanged(*slot.reference, cut(tip, kToolTipChars));
}

void FieldListPanel::showReferenceColumn()
{
    const bool show = m_model.reference().has_value();
    if (show == m_referenceShown)
        return;
    m_referenceShown = show;
    if (m_headings.empty())
        return;
    m_referenceHeading->Show(show);
    for (Slot& slot : m_slots) {
        slot.reference->Show(show && slot.inUse);
        slot.shownReference.reset();
    }
    // A row filtered in for differing goes with the reference.
    applyFilter();
    for (Slot& slot : m_slots)
        if (slot.inUse)
            renderSlot(slot);
    if (!IsShown())
        return;
    fitAcross();
    tessarin::look::makeRoomFor(*this);
}

wxStaticText* FieldListPanel::referenceText(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot && m_referenceShown ? slot->reference : nullptr;
}

bool FieldListPanel::isMarkedSet(std::size_t row) const
{
    const Slot* slot = slotOf(row);
    return slot && tessarin::look::showsBold(*slot->name);
}

void FieldListPanel::sizeReferenceColumn()
{
    int widest = 1;
    for (const tessarin::FieldDescription& f : m_model.description().fields)
        widest = std::max(widest, f.width);
    const int width = GetTextExtent(wxString::FromUTF8("\u2260 ") + tessarin::formatFieldHex(0, widest)).x;
    for (Slot& slot : m_slots)
        slot.reference->SetMinSize(wxSize(width, -1));
}
