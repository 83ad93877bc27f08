#pragma once
// The text of SVD elements read as values: numbers, bit positions and the
// names of an array's elements.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/svd/SvdElements.h"
#include "import/svd/SvdModel.h"

namespace tessarin::svd {

// Real arrays have tens of elements; a dim in the millions would only fill
// the disk, so it is noted instead.
constexpr std::uint64_t kMaxDim = 1024;
// Offsets, widths and counts stay well inside 64 bits, so they can be added
// and multiplied by an array's length without wrapping.
constexpr std::uint64_t kMaxOffset = std::uint64_t{1} << 40;

std::string_view trimmed(std::string_view text);

// scaledNonNegativeInteger as SVD files write it: decimal, 0x hex, or # (also
// 0b) binary, with an optional "+". Nothing for anything else or a value
// past LIMIT.
std::optional<std::uint64_t> svdNumber(std::string_view text, std::uint64_t limit);

// The texts of the element being read, one per leaf element it holds; the
// first of two is kept. Reused from one element to the next, so reading
// does not allocate per element.
class Texts
{
public:
    void reset(std::size_t line)
    {
        for (std::size_t i = 0; i < kLeafCount; ++i)
            if (given_ & (std::uint32_t{1} << i))
                text_[i].clear();
        given_ = 0;
        derivedFrom.clear();
        this->line = line;
    }
    // Where the text of LEAF goes, or nothing when it was given already.
    std::string* open(Leaf leaf)
    {
        if (has(leaf))
            return nullptr;
        given_ |= leafBit(leaf);
        return &text_[static_cast<std::size_t>(leaf)];
    }
    bool has(Leaf leaf) const { return (given_ & leafBit(leaf)) != 0; }
    // Trimmed; empty when not given.
    std::string_view operator[](Leaf leaf) const
    {
        return has(leaf) ? trimmed(text_[static_cast<std::size_t>(leaf)]) : std::string_view();
    }

    std::string derivedFrom;
    std::size_t line = 0;

private:
    std::array<std::string, kLeafCount> text_;
    std::uint32_t given_ = 0;
};

// Whether A and B are one word, without regard to case: vendors spell
// the schema's words their own way ("read-writeonce", "Read-Only").
bool sameWord(std::string_view a, std::string_view b);

// An access word in any case; nothing for a word that is none.
std::optional<FieldAccess> svdAccess(std::string_view word);

// The dim group: the elements' names from NAME ("NAME[%s]" an array, "NAME%s"
// a list, the index in place of %s) and their distance. Nothing, with
// PROBLEM set, when it cannot be read.
std::optional<Dim> readDim(const Texts& texts, const std::string& name, std::string& problem);

// bitOffset (with bitWidth, 1 when absent and not derived), bitRange
// "[msb:lsb]", or lsb and msb, into FIELD. False when one is given but
// cannot be read; true, leaving FIELD as it is, when none is given.
bool readPosition(const Texts& texts, Field& field);

} // namespace tessarin::svd
