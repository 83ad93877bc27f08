#pragma once
// The register's bit cells: a value box, a caption and the bit's number
// each, in four columns; a 64-bit register's bits 32..63 in a second block
// of the same shape below, made when a 64-bit profile first needs them. A view of the register model like the field list:
// it renders the model, and a press (mouse or Space) goes to the model, after
// which the frame renders every view again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "BitBox.h"
#include "BitCellLook.h"
#include "BitCellTable.h"
#include "WindowIds.h"
#include "register/BitCellToolTip.h"
#include "register/PressCounter.h"

class HolderPanel;
class wxBoxSizer;
class wxGridSizer;
class wxKeyEvent;
class wxMouseEvent;
class wxStaticText;
class wxTextCtrl;

namespace tessarin {
class RegisterModel;
}

class BitGridPanel : public wxPanel
{
public:
    static constexpr int kBits = WindowIds::kMaxBits;

    // CHANGED runs after a press changed the model.
    BitGridPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed);

    // After any change of the value: boxes, their look and tooltips.
    void render();
    // After a load or unload: captions, hidden cells, spoken names, and the
    // block of bits 32..63 shown or hidden. True when that block came or
    // went, so the window takes a new size.
    bool renderLayout();
    // Captions as the model has them; the caller refreshes the spoken names.
    void showCaptions();
    // The theme's colours, again after the theme changed.
    void applyLook();
    // Grows the cells to what their text needs in this desktop's font.
    void fitToFont();
    // Tight, the cells keep their own size but give up most of the room
    // between them: on a short screen that room goes to the field list.
    void setTight(bool tight);
    // From the first paint on, the cells carry names a screen reader speaks.
    void exposeAccessibleNames();

    // A press on a box or caption, by the mouse or as Space makes it.
    void press(wxMouseEvent& event);

    // Whether a cell's box has the keyboard focus, and giving it to the
    // cell that last had it (the first shown one if that is hidden now).
    bool hasFocusedCell() const;
    void focusCell();

    // Null for a cell of bits 32..63 not made yet.
    wxTextCtrl* box(int bit) const { return m_boxes[index(bit)]; }
    wxStaticText* caption(int bit) const { return m_captions[index(bit)]; }
    wxBoxSizer* cellSizer(int bit) const { return m_cellSizers[index(bit)]; }

private:
    // A column holds this many bits, top down.
    static constexpr int kRows = 8;
    static std::size_t index(int bit) { return static_cast<std::size_t>(bit); }
    // The panel around a bit's box and caption.
    HolderPanel& cellPanel(int bit) const;

    void createCells();
    // One cell in PARENT, added to GRID; INDEXWIDTH/FONT are found by the
    // first cell made.
    void createCell(const BitCellRow& cell, wxWindow* parent, wxGridSizer* grid);
    // The block of bits 32..63, made once.
    void createUpperCells();
    void bindInput(int bit);
    // The least size of the 32 cells with room around them, kept before
    // anything else sets one; and the least size for what is in use now.
    void keepLooseMinSize();
    void applyMinSize();
    void compactCells(bool compact);
    // The cells a render walks: 32, or 64 while the block is in use.
    int cellCount() const { return m_cellsInUse; }
    void showBit(int bit, bool set);
    // The box's font and colour for a set or clear bit.
    void showState(int bit, bool set);
    void refreshToolTips();
    // The cells whose bit differs from the pinned reference, marked.
    void showDiffering();
    void refreshAccessibleNames();
    void onKey(wxKeyEvent& event);
    // The shown cell the key moves to from BIT, in the grid's order; BIT
    // itself where there is none.
    int cellForKey(int bit, int key) const;
    bool isShownCell(int bit) const;

    tessarin::RegisterModel& m_model;
    std::function<void()> m_changed;
    wxGridSizer* m_grid = nullptr;
    wxPanel* m_upperBlock = nullptr;
    wxGridSizer* m_upperGrid = nullptr;
    int m_cellsInUse = WindowIds::kBits;
    wxFont m_indexFont;
    int m_indexWidth = 0;

    // By bit: value box, caption, and the cell sizer that shows or hides
    // the whole cell.
    std::array<BitBox*, kBits> m_boxes{};
    std::array<wxStaticText*, kBits> m_captions{};
    std::array<wxBoxSizer*, kBits> m_cellSizers{};
    tessarin::look::CellColours m_colours;
    // The tooltip each cell shows, so a render sets only the ones that change;
    // stale after a load or unload, when any of them may.
    std::array<wxString, kBits> m_tips;
    bool m_tipsStale = true;
    bool m_tipsPending = false; // a refresh waits for the window to be idle
    std::uint64_t m_tipsValue = 0; // the value the tooltips were made for
    tessarin::ToolTipParts m_tipParts;
    // A box's font follows its bit: bold when set. Both fonts are made when
    // a bit is first set, and each box remembers what it shows, so a render
    // never asks a box for its font.
    wxFont m_normalFont;
    wxFont m_boldFont;
    std::array<bool, kBits> m_shownBold{};
    // The names a screen reader speaks are given after the first paint;
    // until then a refresh has nothing to update.
    bool m_accessibleNamesSet = false;
    bool m_tight = false;
    bool m_compact = false;
    // A cell's and its caption panel's least sizes before compactCells.
    struct LooseCell {
        wxSize cell, caption;
    };
    std::array<LooseCell, kBits> m_looseCells{};
    wxSize m_looseMinSize = wxDefaultSize;
    // The cell F6 comes back to from the decimal field.
    int m_lastFocused = 0;
    std::uint64_t m_shownDiffering = 0;
    // Tells a new press from a second report of one already counted.
    tessarin::PressCounter m_presses;
};
