#include "BitGridPanel.h"

#include "Accessibility.h"
#include "BitBox.h"
#include "BitCellTable.h"
#include "CaptionLabel.h"
#include "HolderPanel.h"
#include "ReplaceText.h"
#include "profile/ProfileView.h"
#include "register/BitCellToolTip.h"
#include "register/RegisterModel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// Alignment flags that have no effect beside wxEXPAND are left out: wx 3.2
// asserts on such combinations, and the layout is the same without them.
constexpr int kPanelFlags = wxEXPAND | wxALL;
// Around each cell, and what is left of it on a short screen.
constexpr int kCellBorder = 5;
constexpr int kTightBorder = 1;

const wxString kSet = "1";
const wxString kClear = "0";

} // namespace

BitGridPanel::BitGridPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed)
    : wxPanel(parent, WindowIds::ID_WXPANEL1, wxDefaultPosition, wxSize(537, 342))
    , m_model(model)
    , m_changed(std::move(changed))
{
    auto* blocks = new wxBoxSizer(wxVERTICAL);
    SetSizer(blocks);
    m_grid = new wxGridSizer(0, 4, 0, 0);
    blocks->Add(m_grid, 1, wxEXPAND);
    createCells();
}

void BitGridPanel::createCells()
{
    m_colours = tessarin::look::cellColours();
    BitBox::setColours(m_colours);
    for (const BitCellRow& cell : kBitCells)
        createCell(cell, this, m_grid);
    refreshToolTips();
}

void BitGridPanel::createCell(const BitCellRow& cell, wxWindow* parent, wxGridSizer* grid)
{
    const int bit = cell.bit;
    const wxString name = wxString::Format("WxBit%d", bit);

    auto* cellPanel = new HolderPanel(parent, cell.cellPanelId, wxSize(123, 32));
    grid->Add(cellPanel, 0, kPanelFlags, m_tight ? kTightBorder : kCellBorder);
    auto* cellSizer = new wxBoxSizer(wxHORIZONTAL);
    cellPanel->SetSizer(cellSizer);

    // Bit 7 alone keeps its selection shown without the focus; the cells
    // were never alike in this, and nothing is gained by changing it.
    const long boxStyle = wxTE_READONLY | wxTE_CENTRE | (bit == 7 ? wxTE_NOHIDESEL : 0);
    auto* box = new BitBox(cellPanel, cell.boxId, _("0"), wxDefaultPosition, wxSize(cell.boxWidth, cell.boxHeight),
                           boxStyle, wxDefaultValidator, name);
    box->SetBackgroundColour(m_colours.clearBack);
    box->SetForegroundColour(m_colours.text);
    cellSizer->Add(box, 0, wxALIGN_CENTER | wxALL, 5);

    auto* labelPanel = new HolderPanel(cellPanel, cell.labelPanelId, wxSize(68, 30));
    cellSizer->Add(labelPanel, 1, wxALIGN_CENTER, 0);
    auto* labelSizer = new wxBoxSizer(wxVERTICAL);
    labelPanel->SetSizer(labelSizer);

    // Ellipsized from the start: GTK takes the mode only when the label
    // is made, so adding the style later left long captions cut short
    // with no sign that anything was missing.
    auto* label = new wxStaticText(labelPanel, cell.labelId, tessarin::defaultCaption(bit), wxDefaultPosition,
                                   wxSize(cell.labelWidth, cell.labelHeight),
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, name + "Label");
    labelSizer->Add(label, 1, kPanelFlags, 5);

    // A profile's captions replace "1 << n"; the bit number stays in
    // sight beside the box, small, as a datasheet prints it.
    const int indexId = bit < WindowIds::kBits ? WindowIds::ID_WXBITINDEX0 + bit
                                               : WindowIds::ID_WXBIT32INDEX + bit - WindowIds::kBits;
    auto* number = new wxStaticText(cellPanel, indexId, wxString::Format("%d", bit), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE, name + "Index");
    // Every bit number has the same small font and width, found once:
    // asking each label for its default font would make GTK build a
    // throwaway label for every cell, and each measure lays the text out anew.
    if (!m_indexFont.IsOk()) {
        m_indexFont = number->GetFont().Smaller();
        int height = 0;
        number->GetTextExtent("31", &m_indexWidth, &height, nullptr, nullptr, &m_indexFont);
    }
    number->SetFont(m_indexFont);
    // As wide as the widest number, so the boxes of a column line up.
    number->SetMinSize(wxSize(m_indexWidth, -1));
    cellSizer->Insert(0, number, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    m_boxes[index(bit)] = box;
    m_captions[index(bit)] = label;
    m_cellSizers[index(bit)] = cellSizer;
    bindInput(bit);
}

void BitGridPanel::createUpperCells()
{
    m_upperBlock = new HolderPanel(this, WindowIds::ID_WXUPPERBITS, wxDefaultSize);
    m_upperBlock->SetName("WxUpperBits");
    m_upperGrid = new wxGridSizer(0, 4, 0, 0);
    m_upperBlock->SetSizer(m_upperGrid);
    GetSizer()->Add(m_upperBlock, 1, wxEXPAND);
    // Added in the order the grid fills, row by row, as bits 0..31 are.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 4; ++column)
            createCell(upperBitCell(WindowIds::kBits + column * 8 + row), m_upperBlock, m_upperGrid);
    std::vector<wxTextCtrl*> boxes(m_boxes.begin() + WindowIds::kBits, m_boxes.end());
    std::vector<wxStaticText*> captions(m_captions.begin() + WindowIds::kBits, m_captions.end());
    tessarin::look::fitCellsToFont(boxes, captions);
    if (m_accessibleNamesSet)
        refreshAccessibleNames();
}

void BitGridPanel::bindInput(int bit)
{
    // A press that follows the last one within the double-click time comes
    // as a double click; it is a press all the same.
    wxTextCtrl* box = m_boxes[index(bit)];
    box->SetCursor(wxCursor(wxCURSOR_HAND));
    for (wxWindow* target : {static_cast<wxWindow*>(box), static_cast<wxWindow*>(m_captions[index(bit)])}) {
        target->Bind(wxEVT_LEFT_DOWN, &BitGridPanel::press, this);
        target->Bind(wxEVT_LEFT_DCLICK, &BitGridPanel::press, this);
    }
    // Tab reaches the box, Space presses it; the mouse's right button
    // and the menu key would open a text-editing menu with nothing to
    // edit in it.
    box->Bind(wxEVT_KEY_DOWN, &BitGridPanel::onKey, this);
    box->Bind(wxEVT_SET_FOCUS, [this, bit](wxFocusEvent& event) {
        m_lastFocused = bit;
        event.Skip();
    });
    box->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    box->Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
}

void BitGridPanel::press(wxMouseEvent& event)
{
    const int bit = bitForCellId(event.GetId());
    if (bit < 0)
        return;
    // Presses faster than the double-click time arrive as double clicks,
    // and GTK may report one press twice; each press flips the bit once.
    if (!m_presses.isNewPress(event.GetTimestamp(), event.GetId()))
        return;
    m_model.press(bit);
    m_changed();
    // Not skipped: the press must not move the focus or a caret into the box.
}

void BitGridPanel::onKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE && !event.HasAnyModifiers()) {
        // The same press the mouse makes, so both paths stay one. A time of
        // 0 is never taken for a repeat of the last press.
        wxMouseEvent mousePress(wxEVT_LEFT_DOWN);
        mousePress.SetId(event.GetId());
        mousePress.SetEventObject(event.GetEventObject());
        mousePress.SetTimestamp(0);
        press(mousePress);
        return;
    }
    if (!event.HasAnyModifiers()) {
        const int bit = bitForCellId(event.GetId());
        const int to = bit < 0 ? bit : cellForKey(bit, key);
        if (to != bit) {
            m_boxes[index(to)]->SetFocus();
            return;
        }
        // A key that moves nowhere from here moves no caret either: the box
        // has no text to move through, only a bit.
        if (bit >= 0 && (key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN ||
                         key == WXK_HOME || key == WXK_END))
            return;
    }
    // The boxes are read-only: their text-editing menu offers nothing.
    if (key == WXK_MENU || (key == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT))
        return;
    event.Skip();
}

bool BitGridPanel::isShownCell(int bit) const
{
    return bit >= 0 && bit < cellCount() && m_boxes[index(bit)]->IsShown();
}

namespace {

// Where a bit's cell sits: the blocks of 32 stack, so rows run on from one
// block into the next; a column holds 8 bits of a block top down.
struct GridPlace {
    int row, column;
};

GridPlace placeOf(int bit)
{
    return {bit / 32 * 8 + bit % 8, bit % 32 / 8};
}

int bitAt(int row, int column)
{
    return row / 8 * 32 + column * 8 + row % 8;
}

} // namespace

int BitGridPanel::cellForKey(int bit, int key) const
{
    // Home and End go by the order Tab takes, row by row; the arrows step
    // along a row (across the columns) or down a column (its bits in turn,
    // on into the block below), over hidden cells, and stop at the edge.
    const int rows = cellCount() / 4;
    if (key == WXK_HOME || key == WXK_END) {
        std::vector<int> order;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 4; ++column)
                if (isShownCell(bitAt(row, column)))
                    order.push_back(bitAt(row, column));
        if (order.empty())
            return bit;
        return key == WXK_HOME ? order.front() : order.back();
    }
    int rowStep = 0;
    int columnStep = 0;
    switch (key) {
    case WXK_LEFT: columnStep = -1; break;
    case WXK_RIGHT: columnStep = 1; break;
    case WXK_UP: rowStep = -1; break;
    case WXK_DOWN: rowStep = 1; break;
    default: return bit;
    }
    GridPlace at = placeOf(bit);
    for (;;) {
        at.row += rowStep;
        at.column += columnStep;
        if (at.row < 0 || at.row >= rows || at.column < 0 || at.column >= 4)
            return bit;
        if (isShownCell(bitAt(at.row, at.column)))
            return bitAt(at.row, at.column);
    }
}

bool BitGridPanel::hasFocusedCell() const
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && std::find(m_boxes.begin(), m_boxes.end(), focus) != m_boxes.end();
}

void BitGridPanel::focusCell()
{
    int bit = m_lastFocused;
    if (!isShownCell(bit))
        bit = cellForKey(bit, WXK_HOME);
    if (isShownCell(bit))
        m_boxes[index(bit)]->SetFocus();
}

void BitGridPanel::render()
{
    for (int bit = 0; bit < cellCount(); ++bit)
        showBit(bit, m_model.isSet(bit));
    showDiffering();
    // A tooltip shows only after the pointer has rested on a cell, and a
    // field's value is in the tooltip of each of its bits: rewriting them
    // waits until the window is idle, once for a run of fast presses.
    if (!m_tipsPending) {
        m_tipsPending = true;
        CallAfter([this] {
            m_tipsPending = false;
            refreshToolTips();
        });
    }
}

HolderPanel& BitGridPanel::cellPanel(int bit) const
{
    // Every box is made inside one (createCell).
    return static_cast<HolderPanel&>(*m_boxes[index(bit)]->GetParent());
}

void BitGridPanel::showDiffering()
{
    // A reference pinned under a 64-bit profile keeps its upper half; only
    // the cells in use show it.
    const std::uint64_t differing = m_model.differingBits() & tessarin::bitsOfWidth(cellCount());
    const std::uint64_t changed = differing ^ m_shownDiffering;
    if (changed == 0)
        return;
    for (int bit = 0; bit < kBits; ++bit)
        if ((changed >> bit) & 1u)
            cellPanel(bit).showTint((differing >> bit) & 1u ? m_colours.differs : wxColour());
    m_shownDiffering = differing;
}

void BitGridPanel::showBit(int bit, bool set)
{
    BitBox* box = m_boxes[index(bit)];
    // Every render rewrites all the boxes; skipping what is already in place
    // keeps a press far below a millisecond without changing what is shown.
    if (m_shownBold[index(bit)] != set)
        showState(bit, set);
    tessarin::look::replaceText(*box, set ? kSet : kClear);
}

void BitGridPanel::showState(int bit, bool set)
{
    if (!m_boldFont.IsOk()) {
        // Every box starts in the same default font; the first set bit is
        // the first time a second one is needed.
        m_normalFont = m_boxes[index(bit)]->GetFont();
        m_boldFont = m_normalFont.Bold();
    }
    m_boxes[index(bit)]->showState(set, set ? m_boldFont : m_normalFont, set ? m_colours.setBack : m_colours.clearBack);
    m_shownBold[index(bit)] = set;
}

void BitGridPanel::refreshToolTips()
{
    // Between loads only a field's value moves a tooltip; a press would
    // otherwise write 32 texts to find the few that changed.
    // The model's index of fields by bit answers this in 32 steps, however
    // many fields the profile has.
    const bool all = m_tipsStale;
    if (all)
        m_tipParts.clear();
    m_tipsStale = false;
    // Only a field whose value changed moves a tooltip: a press on one bit
    // of a 24-bit field rewrites that field's 24 tooltips, not every one.
    const std::uint64_t changed = m_model.value() ^ m_tipsValue;
    m_tipsValue = m_model.value();
    const auto& fields = m_model.description().fields;
    for (int bit = 0; bit < cellCount(); ++bit) {
        if (!all) {
            const auto& here = m_model.fieldsAt(bit);
            if (std::none_of(here.begin(), here.end(),
                             [&](std::size_t field) { return (fields[field].mask() & changed) != 0; }))
                continue;
        }
        wxString tip = tessarin::bitCellToolTip(m_model, bit, &m_tipParts);
        wxString& shown = m_tips[index(bit)];
        // Most renders change no tooltip (only a field's value is in them);
        // setting all 64 at every press would cost more than the press.
        if (tip == shown)
            continue;
        shown = std::move(tip);
        m_boxes[index(bit)]->SetToolTip(shown);
        m_captions[index(bit)]->SetToolTip(shown);
    }
}

bool BitGridPanel::renderLayout()
{
    const int wanted = m_model.bits();
    const bool resized = wanted != m_cellsInUse;
    if (resized) {
        keepLooseMinSize();
        if (wanted > WindowIds::kBits && !m_upperBlock)
            createUpperCells();
        m_cellsInUse = wanted;
        if (m_upperBlock)
            m_upperBlock->Show(wanted > WindowIds::kBits);
        applyMinSize();
    }
    m_tipsStale = true;
    showCaptions();
    for (int bit = 0; bit < cellCount(); ++bit) {
        const bool shown = !m_model.isHidden(bit);
        if (m_boxes[index(bit)]->IsShown() != shown) {
            m_cellSizers[index(bit)]->ShowItems(shown);
            m_cellSizers[index(bit)]->Layout();
        }
    }
    refreshAccessibleNames();
    GetSizer()->Layout();
    return resized;
}

void BitGridPanel::keepLooseMinSize()
{
    if (m_looseMinSize == wxDefaultSize)
        m_looseMinSize = GetMinSize();
}

void BitGridPanel::applyMinSize()
{
    // The panel's least size was set to hold the cells with their room
    // around them; tight, it holds them without. The block of bits 32..63
    // adds its own height when it is in use.
    if (m_tight) {
        SetMinSize(GetSizer()->CalcMin());
        return;
    }
    wxSize least = m_looseMinSize;
    if (m_upperBlock && m_upperBlock->IsShown())
        least.y += m_upperGrid->CalcMin().y;
    SetMinSize(least);
}

// Callers refresh the accessible names once they are done with the
// captions: a profile load renaming each cell twice would be announced twice.
void BitGridPanel::showCaptions()
{
    for (int bit = 0; bit < cellCount(); ++bit)
        showCaption(*m_captions[index(bit)], m_model.caption(bit));
}

void BitGridPanel::applyLook()
{
    m_colours = tessarin::look::cellColours();
    BitBox::setColours(m_colours);
    const int made = m_upperBlock ? kBits : WindowIds::kBits;
    for (int bit = 0; bit < made; ++bit) {
        showState(bit, m_shownBold[index(bit)]);
        m_boxes[index(bit)]->SetForegroundColour(m_colours.text);
    }
    // The tint of differing cells is the theme's too.
    for (int bit = 0; bit < made; ++bit)
        if ((m_shownDiffering >> bit) & 1u)
            cellPanel(bit).showTint(m_colours.differs);
}

void BitGridPanel::fitToFont()
{
    const std::vector<wxTextCtrl*> boxes(m_boxes.begin(), m_boxes.begin() + WindowIds::kBits);
    const std::vector<wxStaticText*> captions(m_captions.begin(), m_captions.begin() + WindowIds::kBits);
    tessarin::look::fitCellsToFont(boxes, captions);
}

void BitGridPanel::setTight(bool tight)
{
    if (tight == m_tight)
        return;
    keepLooseMinSize();
    m_tight = tight;
    for (wxGridSizer* grid : {m_grid, m_upperGrid})
        if (grid)
            for (wxSizerItem* item : grid->GetChildren())
                item->SetBorder(tight ? kTightBorder : kCellBorder);
    compactCells(tight && cellCount() > WindowIds::kBits);
    applyMinSize();
}

void BitGridPanel::compactCells(bool compact)
{
    // Tight with 64 cells, the room above and below each box and caption
    // goes as well: 16 rows of cells and a field list must share a
    // 768-line screen. The boxes and captions keep their own size.
    if (compact == m_compact)
        return;
    m_compact = compact;
    const int made = m_upperBlock ? kBits : WindowIds::kBits;
    constexpr int vertical = wxTOP | wxBOTTOM;
    for (int bit = 0; bit < made; ++bit) {
        wxTextCtrl* box = m_boxes[index(bit)];
        wxStaticText* caption = m_captions[index(bit)];
        wxWindow* cellPanel = box->GetParent();
        wxWindow* captionPanel = caption->GetParent();
        for (wxSizerItem* item : {m_cellSizers[index(bit)]->GetItem(box), captionPanel->GetSizer()->GetItem(caption)})
            item->SetFlag(compact ? item->GetFlag() & ~vertical : item->GetFlag() | vertical);
        LooseCell& loose = m_looseCells[index(bit)];
        if (compact) {
            loose = {cellPanel->GetMinSize(), captionPanel->GetMinSize()};
            cellPanel->SetMinSize(wxSize(loose.cell.x, -1));
            captionPanel->SetMinSize(wxSize(loose.caption.x, -1));
        } else {
            cellPanel->SetMinSize(loose.cell);
            captionPanel->SetMinSize(loose.caption);
        }
        cellPanel->InvalidateBestSize();
        captionPanel->InvalidateBestSize();
    }
    if (m_upperBlock)
        m_upperBlock->InvalidateBestSize();
}

void BitGridPanel::exposeAccessibleNames()
{
    m_accessibleNamesSet = true;
    refreshAccessibleNames();
}

void BitGridPanel::refreshAccessibleNames()
{
    if (!m_accessibleNamesSet)
        return;
    // Box and caption speak alike, so a screen reader names the bit on
    // whichever of the two the user lands.
    const int made = m_upperBlock ? kBits : WindowIds::kBits;
    for (int bit = 0; bit < made; ++bit) {
        const wxString name = tessarin::accessibility::bitCellName(m_captions[index(bit)]->GetLabelText(), bit);
        tessarin::accessibility::setName(*m_boxes[index(bit)], name);
        tessarin::accessibility::setName(*m_captions[index(bit)], name);
    }
}
