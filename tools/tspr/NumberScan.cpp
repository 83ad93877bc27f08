#include "NumberScan.h"

#include <optional>

#include "text/Digits.h"

namespace tspr {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return tessarin::digitValue(c) >= 0;
}

// ASCII only: a byte of a UTF-8 letter never joins a number to a word.
bool isWordChar(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// "12.5", "1.2.3" and "10.0.0.1": a number beside a dot that has a digit on
// its other side is part of a larger one.
bool dotted(std::string_view line, std::size_t begin, std::size_t end)
{
    const bool before = begin >= 2 && line[begin - 1] == '.' && isDigit(line[begin - 2]);
    const bool after = end + 1 < line.size() && line[end] == '.' && isDigit(line[end + 1]);
    return before || after;
}

bool allOf(std::string_view text, bool (*test)(char))
{
    for (const char c : text)
        if (!test(c))
            return false;
    return !text.empty();
}

} // namespace

std::vector<FoundNumber> findNumbers(std::string_view line, bool unprefixedHex, std::uint64_t limit)
{
    std::vector<FoundNumber> found;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isWordChar(line[i])) {
            ++i;
            continue;
        }
        // A word: [begin, end).
        const std::size_t begin = i;
        while (i < line.size() && isWordChar(line[i]))
            ++i;
        const std::size_t end = i;
        const std::string_view word = line.substr(begin, end - begin);

        std::optional<std::uint64_t> value;
        const bool prefixed = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        if (prefixed && allOf(word.substr(2), isHexDigit)) {
            value = tessarin::digitsValue(word.substr(2), 16, limit);
        } else if (unprefixedHex && allOf(word, isHexDigit)) {
            bool hasDigit = false;
            for (const char c : word)
                hasDigit = hasDigit || isDigit(c);
            if (hasDigit)
                value = tessarin::digitsValue(word, 16, limit);
        } else if (!unprefixedHex && allOf(word, isDigit)) {
            value = tessarin::digitsValue(word, 10, limit);
        }
        if (value && !dotted(line, begin, end))
            found.push_back({end, *value});
    }
    return found;
}

} // namespace tspr
