#pragma once
// The 32 bit cells as one table, in the order they fill the grid: row by
// row, left to right, so column c holds bits 8(c-1) .. 8(c-1)+7 top down.

#include <array>

#include "WindowIds.h"

struct BitCellRow {
    int bit;
    int row, column;   // 1-based grid position
    int boxId;         // value box WxBit<n>
    int labelId;       // caption label WxBit<n>Label
    int cellPanelId;   // panel holding box and caption panel
    int labelPanelId;  // panel holding the caption label
    int boxWidth, boxHeight;
    int labelWidth, labelHeight;
};

namespace cells {

using F = WindowIds;

inline constexpr std::array<BitCellRow, WindowIds::kBits> kBitCells = {{
    // bit r  c  value box    caption label      cell panel      caption panel   box     label
    { 0, 1, 1, F::ID_WXBIT0,  F::ID_WXBIT0LABEL,  F::ID_WXPANEL8,  F::ID_WXPANEL7,  35, 22, 60, 19},
    { 8, 1, 2, F::ID_WXBIT8,  F::ID_WXBIT8LABEL,  F::ID_WXPANEL9,  F::ID_WXPANEL40, 35, 22, 60, 20},
    {16, 1, 3, F::ID_WXBIT16, F::ID_WXBIT16LABEL, F::ID_WXPANEL10, F::ID_WXPANEL41, 35, 22, 60, 19},
    {24, 1, 4, F::ID_WXBIT24, F::ID_WXBIT24LABEL, F::ID_WXPANEL11, F::ID_WXPANEL3,  36, 22, 60, 19},
    { 1, 2, 1, F::ID_WXBIT1,  F::ID_WXBIT1LABEL,  F::ID_WXPANEL12, F::ID_WXPANEL42, 35, 22, 60, 19},
    { 9, 2, 2, F::ID_WXBIT9,  F::ID_WXBIT9LABEL,  F::ID_WXPANEL13, F::ID_WXPANEL43, 35, 22, 60, 19},
    {17, 2, 3, F::ID_WXBIT17, F::ID_WXBIT17LABEL, F::ID_WXPANEL14, F::ID_WXPANEL44, 35, 22, 60, 19},
    {25, 2, 4, F::ID_WXBIT25, F::ID_WXBIT25LABEL, F::ID_WXPANEL15, F::ID_WXPANEL45, 36, 22, 60, 19},
    { 2, 3, 1, F::ID_WXBIT2,  F::ID_WXBIT2LABEL,  F::ID_WXPANEL16, F::ID_WXPANEL46, 35, 22, 60, 19},
    {10, 3, 2, F::ID_WXBIT10, F::ID_WXBIT10LABEL, F::ID_WXPANEL17, F::ID_WXPANEL47, 35, 22, 60, 19},
    {18, 3, 3, F::ID_WXBIT18, F::ID_WXBIT18LABEL, F::ID_WXPANEL18, F::ID_WXPANEL48, 35, 22, 60, 19},
    {26, 3, 4, F::ID_WXBIT26, F::ID_WXBIT26LABEL, F::ID_WXPANEL19, F::ID_WXPANEL49, 36, 22, 60, 19},
    { 3, 4, 1, F::ID_WXBIT3,  F::ID_WXBIT3LABEL,  F::ID_WXPANEL20, F::ID_WXPANEL50, 35, 22, 60, 19},
    {11, 4, 2, F::ID_WXBIT11, F::ID_WXBIT11LABEL, F::ID_WXPANEL21, F::ID_WXPANEL51, 35, 22, 60, 19},
    {19, 4, 3, F::ID_WXBIT19, F::ID_WXBIT19LABEL, F::ID_WXPANEL22, F::ID_WXPANEL52, 35, 22, 60, 19},
    {27, 4, 4, F::ID_WXBIT27, F::ID_WXBIT27LABEL, F::ID_WXPANEL23, F::ID_WXPANEL53, 36, 22, 60, 19},
    { 4, 5, 1, F::ID_WXBIT4,  F::ID_WXBIT4LABEL,  F::ID_WXPANEL24, F::ID_WXPANEL54, 35, 22, 60, 20},
    {12, 5, 2, F::ID_WXBIT12, F::ID_WXBIT12LABEL, F::ID_WXPANEL25, F::ID_WXPANEL55, 35, 22, 60, 20},
    {20, 5, 3, F::ID_WXBIT20, F::ID_WXBIT20LABEL, F::ID_WXPANEL26, F::ID_WXPANEL56, 35, 22, 60, 20},
    {28, 5, 4, F::ID_WXBIT28, F::ID_WXBIT28LABEL, F::ID_WXPANEL27, F::ID_WXPANEL57, 36, 22, 60, 20},
    { 5, 6, 1, F::ID_WXBIT5,  F::ID_WXBIT5LABEL,  F::ID_WXPANEL28, F::ID_WXPANEL58, 35, 22, 60, 19},
    {13, 6, 2, F::ID_WXBIT13, F::ID_WXBIT13LABEL, F::ID_WXPANEL29, F::ID_WXPANEL59, 35, 22, 60, 19},
    {21, 6, 3, F::ID_WXBIT21, F::ID_WXBIT21LABEL, F::ID_WXPANEL30, F::ID_WXPANEL60, 35, 22, 60, 19},
    {29, 6, 4, F::ID_WXBIT29, F::ID_WXBIT29LABEL, F::ID_WXPANEL31, F::ID_WXPANEL61, 36, 22, 60, 19},
    { 6, 7, 1, F::ID_WXBIT6,  F::ID_WXBIT6LABEL,  F::ID_WXPANEL32, F::ID_WXPANEL62, 35, 22, 60, 19},
    {14, 7, 2, F::ID_WXBIT14, F::ID_WXBIT14LABEL, F::ID_WXPANEL33, F::ID_WXPANEL63, 35, 22, 60, 19},
    {22, 7, 3, F::ID_WXBIT22, F::ID_WXBIT22LABEL, F::ID_WXPANEL34, F::ID_WXPANEL64, 35, 22, 60, 19},
    {30, 7, 4, F::ID_WXBIT30, F::ID_WXBIT30LABEL, F::ID_WXPANEL35, F::ID_WXPANEL65, 36, 22, 60, 19},
    { 7, 8, 1, F::ID_WXBIT7,  F::ID_WXBIT7LABEL,  F::ID_WXPANEL36, F::ID_WXPANEL66, 35, 21, 60, 18},
    {15, 8, 2, F::ID_WXBIT15, F::ID_WXBIT15LABEL, F::ID_WXPANEL37, F::ID_WXPANEL67, 35, 21, 60, 18},
    {23, 8, 3, F::ID_WXBIT23, F::ID_WXBIT23LABEL, F::ID_WXPANEL38, F::ID_WXPANEL68, 35, 21, 60, 18},
    {31, 8, 4, F::ID_WXBIT31, F::ID_WXBIT31LABEL, F::ID_WXPANEL39, F::ID_WXPANEL69, 36, 21, 60, 18},
}};

} // namespace cells

using cells::kBitCells;

// Bits 32..63 in a block of their own below, laid out as bits 0..31 are:
// column c holds bits 32 + 8(c-1) .. +7 top down. Their ids run by bit.
constexpr BitCellRow upperBitCell(int bit)
{
    const int i = bit - WindowIds::kBits;
    const BitCellRow& like = kBitCells[0];
    return {bit,
            i % 8 + 1,
            i / 8 + 1,
            WindowIds::ID_WXBIT32 + i,
            WindowIds::ID_WXBIT32LABEL + i,
            WindowIds::ID_WXBIT32PANEL + i,
            WindowIds::ID_WXBIT32LABELPANEL + i,
            like.boxWidth,
            like.boxHeight,
            like.labelWidth,
            like.labelHeight};
}

// The bit whose value box or caption label carries this id, or -1.
constexpr int bitForCellId(int id)
{
    for (const BitCellRow& cell : kBitCells)
        if (cell.boxId == id || cell.labelId == id)
            return cell.bit;
    const int upper = WindowIds::kMaxBits - WindowIds::kBits;
    if (id >= WindowIds::ID_WXBIT32 && id < WindowIds::ID_WXBIT32 + upper)
        return WindowIds::kBits + id - WindowIds::ID_WXBIT32;
    if (id >= WindowIds::ID_WXBIT32LABEL && id < WindowIds::ID_WXBIT32LABEL + upper)
        return WindowIds::kBits + id - WindowIds::ID_WXBIT32LABEL;
    return -1;
}
