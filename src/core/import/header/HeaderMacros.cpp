/*
 * Cuts directive lines into compact macro records, with helpers to name, quote and index them.
 * macroOf splits a line into name, parameters, body and comment, and Macro::keep copies the four
 * into a TextArena as one run, recorded as a start pointer and four lengths. The views a macro
 * hands out point into that arena, which therefore has to outlive it. macroTable then indexes
 * macros by their place in a vector, so adding to or reordering that vector afterwards would spoil
 * the ids.
 */
#include "import/header/HeaderMacros.h"

#include <algorithm>

namespace tessarin {

namespace {

std::string_view trimmedView(std::string_view text, std::size_t from)
{
    const auto first = text.find_first_not_of(" \t", from);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

char* TextArena::room(std::size_t size)
{
    if (size > kBlock / 4) {
        // A long text gets a block of its own, before the one being filled.
        auto own = std::make_unique<char[]>(size);
        char* at = own.get();
        // Inserting before the last block keeps back() the block that used_ measures. With no
        // block yet the long one becomes the last, but used_ still equals kBlock, so the next
        // short text opens a fresh block. Growing the vector moves only the pointers, so views
        // given out earlier stay good.
        blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), std::move(own));
        return at;
    }
    if (kBlock - used_ < size) {
        blocks_.push_back(std::make_unique<char[]>(kBlock));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    used_ += size;
    return at;
}

std::string_view TextArena::keep(std::string_view text)
{
    return {keepTogether({text}), text.size()};
}

const char* TextArena::keepTogether(std::initializer_list<std::string_view> texts)
{
    std::size_t size = 0;
    for (const std::string_view text : texts)
        size += text.size();
    // Must come before room(): with a size of 0 and no block yet, both branches there would be
    // skipped and back() called on an empty vector.
    if (size == 0)
        return "";
    char* const start = room(size);
    char* at = start;
    for (const std::string_view text : texts)
        at += text.copy(at, text.size());
    return start;
}

void Macro::keep(TextArena& text, std::string_view name, std::string_view parameters, std::string_view body,
                 std::string_view comment)
{
    text_ = text.keepTogether({name, parameters, body, comment});
    nameSize_ = static_cast<std::uint16_t>(name.size());
    parametersSize_ = static_cast<std::uint16_t>(parameters.size());
    bodySize_ = static_cast<std::uint32_t>(body.size());
    commentSize_ = static_cast<std::uint32_t>(comment.size());
}

std::optional<Macro> macroOf(const SourceLine& line, TextArena& text)
{
    if (!line.directive)
        return std::nullopt;
    const std::string_view t = line.code;
    std::size_t i = t.find('#') + 1;
    i = t.find_first_not_of(" \t", i);
    if (i == std::string::npos || t.compare(i, 6, "define") != 0)
        return std::nullopt;
    i += 6;
    if (i >= t.size() || (t[i] != ' ' && t[i] != '\t'))
        return std::nullopt;
    i = t.find_first_not_of(" \t", i);
    if (i == std::string::npos || !isIdentifierStart(t[i]))
        return std::nullopt;
    std::size_t end = i;
    while (end < t.size() && isIdentifierChar(t[end]))
        ++end;
    Macro macro;
    const std::string_view name = std::string_view(t).substr(i, end - i);
    macro.line = static_cast<std::uint32_t>(line.number);
    std::string_view parameters;
    // A parenthesis right after the name, with no blank, makes it
    // function-like; "#define X (1u << 2)" is not.
    if (end < t.size() && t[end] == '(') {
        const auto close = t.find(')', end);
        if (close == std::string::npos)
            return std::nullopt;
        macro.functionLike = true;
        parameters = std::string_view(t).substr(end + 1, close - end - 1);
        end = close + 1;
    }
    // Macro stores these two lengths in 16 bits. A longer one would be cut by the casts in keep(),
    // and the texts after it would be read from the wrong place.
    if (name.size() > Macro::kMaxNameSize || parameters.size() > Macro::kMaxNameSize)
        return std::nullopt;
    macro.keep(text, name, parameters, trimmedView(t, end), line.comment);
    return macro;
}

std::vector<Macro> macrosOf(const std::vector<SourceLine>& lines, TextArena& text)
{
    std::vector<Macro> macros;
    for (const SourceLine& line : lines)
        if (auto macro = macroOf(line, text))
            macros.push_back(std::move(*macro));
    return macros;
}

std::string_view importNameView(std::string_view name)
{
    std::size_t start = 0;
    while (start < name.size() && name[start] == '_')
        ++start;
    // A name of underscores alone, or one like "_2X" whose rest starts with a digit, stays whole,
    // as what is left would be no identifier.
    if (start == 0 || start == name.size() || !isIdentifierStart(name[start]))
        return name;
    return name.substr(start);
}

bool endsWith(std::string_view name, std::string_view suffix)
{
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

std::string importName(std::string_view name)
{
    return std::string(importNameView(name));
}

std::string shownValue(const Macro& macro)
{
    constexpr std::size_t kShown = 80;
    const std::string_view body = macro.body();
    return body.size() <= kShown ? std::string(body) : std::string(body.substr(0, kShown)) + "...";
}

std::vector<std::string_view> parameterNames(const Macro& macro)
{
    std::vector<std::string_view> names;
    const std::string_view list = macro.parameters();
    for (std::size_t from = 0; from < list.size();) {
        const auto comma = std::min(list.find(',', from), list.size());
        auto name = list.substr(from, comma - from);
        const auto first = name.find_first_not_of(" \t");
        if (first != std::string_view::npos)
            names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
        // For the last name comma is list.size(), so this steps past the end and stops the loop.
        // "x, y" gives x with comma at 1, then y with comma at 4, and from ends at 5.
        from = comma + 1;
    }
    return names;
}

MacroTable macroTable(const std::vector<Macro>& macros)
{
    MacroTable table(&macros);
    table.reserve(macros.size());
    // Ascending order is what lets a later definition of a name replace an earlier one.
    for (std::size_t i = 0; i < macros.size(); ++i)
        table.set(i);
    return table;
}

} // namespace tessarin
