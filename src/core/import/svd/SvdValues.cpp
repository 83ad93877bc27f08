/*
 * Turns the text gathered for one SVD element into numbers, access words, array names and bit
 * positions. Numbers go through svdNumber, which trims, strips the sign and radix prefix and
 * applies the caller's limit; readDim and readPosition build on it with kMaxOffset. No state is
 * kept between calls, and unreadable text is reported through an empty optional or false, never by
 * an exception of its own.
 */
#include "import/svd/SvdValues.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "profile/DescriptionWords.h"
#include "text/Digits.h"

namespace tessarin::svd {

// The result is a view into TEXT, so it lives only as long as the caller's characters do.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameWord(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal reads as many characters of B
    // as A has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<FieldAccess> svdAccess(std::string_view word)
{
    // WORD is compared as it stands, so spaces around it would prevent a match; texts taken from
    // Texts are trimmed already.
    for (const FieldAccess kind : {FieldAccess::ReadOnly, FieldAccess::WriteOnly, FieldAccess::ReadWrite,
                                   FieldAccess::WriteOnce, FieldAccess::ReadWriteOnce})
        if (sameWord(word, accessWord(kind)))
            return kind;
    return std::nullopt;
}

std::optional<std::uint64_t> svdNumber(std::string_view text, std::uint64_t limit)
{
    std::string_view digits = trimmed(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    unsigned base = 10;
    // A prefix counts only when digits follow it: "0x1F" becomes "1F" in base 16, while a bare
    // "0x" keeps its base of 10 and is left for digitsValue to judge.
    if (const auto prefixed = radixPrefix(digits); prefixed && digits.size() > 2) {
        base = *prefixed;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '#') {
        base = 2;
        digits.remove_prefix(1);
    }
    return digitsValue(digits, base, limit);
}

std::optional<Dim> readDim(const Texts& texts, const std::string& name, std::string& problem)
{
    Dim read;
    // An element without dim is no failure: it gives a Dim with nothing filled in, unless its name
    // holds a placeholder that no index could replace.
    if (!texts.has(Leaf::Dim)) {
        if (name.find("%s") != std::string::npos) {
            problem = "%s in the name but no dim";
            return std::nullopt;
        }
        return read;
    }
    const auto count = svdNumber(texts[Leaf::Dim], kMaxOffset);
    if (!count || *count == 0 || *count > kMaxDim) {
        problem = "dim is not a count from 1 to " + std::to_string(kMaxDim);
        return std::nullopt;
    }

    std::vector<std::string> indices;
    const std::string_view written = texts[Leaf::DimIndex];
    const auto dash = written.find('-');
    if (written.empty()) {
        // Without dimIndex the elements are numbered from 0, so a dim of 3 gives 0, 1 and 2.
        for (std::uint64_t i = 0; i < *count; ++i)
            indices.push_back(std::to_string(i));
    } else if (written.find(',') == std::string_view::npos && dash != std::string_view::npos) {
        const std::string_view from = trimmed(written.substr(0, dash));
        const std::string_view to = trimmed(written.substr(dash + 1));
        const auto first = svdNumber(from, kMaxOffset);
        const auto last = svdNumber(to, kMaxOffset);
        // The order is checked before the subtraction, which would wrap for a reversed range, and
        // the difference bounds the loop: "3-6" gives four indices, and no range gives more than
        // kMaxDim. A range that fits neither form leaves the list empty, which the count check
        // below refuses.
        if (first && last && *first <= *last && *last - *first < kMaxDim) {
            for (auto i = *first; i <= *last; ++i)
                indices.push_back(std::to_string(i));
        } else if (from.size() == 1 && to.size() == 1 && std::isalpha(static_cast<unsigned char>(from[0])) &&
                   from[0] <= to[0]) {
            for (char c = from[0]; c <= to[0]; ++c)
                indices.emplace_back(1, c);
        }
    } else {
        std::string_view::size_type start = 0;
        for (;;) {
            const auto comma = written.find(',', start);
            // After the last comma the length is huge and substr cuts it to the end of the text,
            // so a lone word gives one index.
            indices.emplace_back(trimmed(written.substr(start, comma - start)));
            // One index more than kMaxDim is enough to fail the count check, so a longer list is
            // not read to its end.
            if (comma == std::string_view::npos || indices.size() > kMaxDim)
                break;
            start = comma + 1;
        }
    }
    if (indices.size() != *count) {
        problem = "dimIndex \"" + std::string(written) + "\" does not give " + std::to_string(*count) + " indices";
        return std::nullopt;
    }

    std::string pattern = name;
    // Brackets are dropped before the index goes in: "CH[%s]" with index 2 becomes "CH2".
    const auto bracketed = pattern.find("[%s]");
    if (bracketed != std::string::npos)
        pattern.replace(bracketed, 4, "%s");
    const auto placeholder = pattern.find("%s");
    if (placeholder == std::string::npos) {
        problem = "dim without %s in the name";
        return std::nullopt;
    }
    read.names.reserve(indices.size());
    for (const std::string& index : indices)
        read.names.push_back(std::string(pattern).replace(placeholder, 2, index));
    if (texts.has(Leaf::DimIncrement)) {
        read.increment = svdNumber(texts[Leaf::DimIncrement], kMaxOffset);
        if (!read.increment) {
            problem = "dimIncrement is not a number";
            return std::nullopt;
        }
    }
    return read;
}

bool readPosition(const Texts& texts, Field& field)
{
    // bitOffset wins over the other two forms when several are given. The offset is stored before
    // the width is read, so FIELD can be changed even when the result is false.
    if (texts.has(Leaf::BitOffset)) {
        field.lsb = svdNumber(texts[Leaf::BitOffset], kMaxOffset);
        if (!field.lsb)
            return false;
        if (texts.has(Leaf::BitWidth)) {
            field.width = svdNumber(texts[Leaf::BitWidth], kMaxOffset);
            return field.width && *field.width > 0;
        }
        if (texts.derivedFrom.empty())
            field.width = 1; // a derived field keeps its base's width
        return true;
    }
    std::optional<std::uint64_t> lsb;
    std::optional<std::uint64_t> msb;
    if (texts.has(Leaf::BitRange)) {
        const std::string_view range = texts[Leaf::BitRange];
        const auto colon = range.find(':');
        // The shortest range is "[0:0]", five characters. With the brackets in place, the colon
        // lies between them and the lengths below cannot wrap.
        if (range.size() < 5 || range.front() != '[' || range.back() != ']' || colon == std::string_view::npos)
            return false;
        msb = svdNumber(range.substr(1, colon - 1), kMaxOffset);
        lsb = svdNumber(range.substr(colon + 1, range.size() - colon - 2), kMaxOffset);
    } else if (texts.has(Leaf::Lsb) || texts.has(Leaf::Msb)) {
        // When only one of the two is given, the other reads as empty text, which is no number,
        // and the field is refused.
        lsb = svdNumber(texts[Leaf::Lsb], kMaxOffset);
        msb = svdNumber(texts[Leaf::Msb], kMaxOffset);
    } else {
        return true;
    }
    if (!lsb || !msb || *msb < *lsb)
        return false;
    field.lsb = lsb;
    // Both ends are included: "[7:4]" gives lsb 4 and width 4.
    field.width = *msb - *lsb + 1;
    return true;
}

} // namespace tessarin::svd
