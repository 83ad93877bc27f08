/*
 * Picks the set bits out of a value's hidden ones, marks those the reset value sets too, and words
 * the notes on them. The masks stay numbers until bitNumberList turns them into text, and a note
 * for an empty mask is an empty string.
 */
#include "register/ReservedBits.h"

#include "register/FieldValues.h"
#include "text/HexText.h"

namespace tessarin {

ReservedBits reservedBits(const RegisterDescription& reg, std::uint64_t hidden, std::uint64_t value)
{
    ReservedBits reserved;
    reserved.set = hidden & value;
    reserved.asReset = reserved.set & hiddenSetAtReset(reg, hidden);
    return reserved;
}

wxString bitNumberList(std::uint64_t bits)
{
    wxString list;
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
        if (!((bits >> bit) & 1u))
            continue;
        if (!list.empty())
            list += ", ";
        list << bit;
    }
    return list;
}

namespace {

bool oneBit(std::uint64_t bits)
{
    // Taking one away clears the lowest set bit, so the AND leaves the others: 0x40 & 0x3F is 0,
    // while 0x41 & 0x40 is 0x40. Zero would pass that test, hence the first one.
    return bits != 0 && (bits & (bits - 1)) == 0;
}

} // namespace

wxString reservedBitsNote(const ReservedBits& reserved)
{
    if (reserved.set == 0)
        return {};
    wxString note = (oneBit(reserved.set) ? "reserved bit set: " : "reserved bits set: ") + bitNumberList(reserved.set);
    if (reserved.asReset != 0)
        note += " (" + bitNumberList(reserved.asReset) + " as at reset)";
    return note;
}

wxString clearedOnLoadNote(std::uint64_t cleared)
{
    if (cleared == 0)
        return {};
    return (oneBit(cleared) ? "loading the profile cleared reserved bit " : "loading the profile cleared reserved bits ") +
           bitNumberList(cleared);
}

wxString droppedUpperHalfNote(std::uint64_t dropped)
{
    if (dropped == 0)
        return {};
    return "the register is 32 bits now; its upper half, 0x" + formatGroupedHex(dropped >> 32, 32) +
           ", was dropped";
}

} // namespace tessarin
