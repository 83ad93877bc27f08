#include "NumberScan.h"

#include <cctype>
#include <optional>

namespace tspr {

namespace {

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::optional<std::uint32_t> valueOf(std::string_view digits, unsigned base)
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        const unsigned digit = isDigit(c) ? static_cast<unsigned>(c - '0')
                                          : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// "12.5", "1.2.3" and "10.0.0.1": a number beside a dot that has a digit on
// its other side is part of a larger one.
bool dotted(std::string_view line, std::size_t begin, std::size_t end)
{
    const bool before = begin >= 2 && line[begin - 1] == '.' && isDigit(line[begin - 2]);
    const bool after = end + 1 < line.size() && line[end] == '.' && isDigit(line[end + 1]);
    return before || after;
}

} // namespace

std::vector<FoundNumber> findNumbers(std::string_view line, bool unprefixedHex)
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

        std::optional<std::uint32_t> value;
        const bool prefixed = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        auto allOf = [](std::string_view text, bool (*test)(char)) {
            for (const char c : text)
                if (!test(c))
                    return false;
            return !text.empty();
        };
        if (prefixed && allOf(word.substr(2), isHexDigit)) {
            value = valueOf(word.substr(2), 16);
        } else if (unprefixedHex && allOf(word, isHexDigit)) {
            bool hasDigit = false;
            for (const char c : word)
                hasDigit = hasDigit || isDigit(c);
            if (hasDigit)
                value = valueOf(word, 16);
        } else if (!unprefixedHex && allOf(word, isDigit)) {
            value = valueOf(word, 10);
        }
        if (value && !dotted(line, begin, end))
            found.push_back({end, *value});
    }
    return found;
}

} // namespace tspr
