#include "import/header/HeaderMacros.h"

namespace tessarin {

namespace {

std::string trimmed(const std::string& text, std::size_t from, std::size_t to)
{
    const auto first = text.find_first_not_of(" \t", from);
    if (first == std::string::npos || first >= to)
        return {};
    const auto last = text.find_last_not_of(" \t", to - 1);
    return text.substr(first, last - first + 1);
}

std::string_view trimmedView(const std::string& text, std::size_t from)
{
    const auto first = text.find_first_not_of(" \t", from);
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string_view(text).substr(first, last - first + 1);
}

} // namespace

std::string_view TextArena::keep(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > kBlock / 4) {
        // A long text gets a block of its own, before the one being filled.
        auto own = std::make_unique<char[]>(text.size());
        text.copy(own.get(), text.size());
        const std::string_view kept(own.get(), text.size());
        blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), std::move(own));
        return kept;
    }
    if (kBlock - used_ < text.size()) {
        blocks_.push_back(std::make_unique<char[]>(kBlock));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    text.copy(at, text.size());
    used_ += text.size();
    return std::string_view(at, text.size());
}

std::optional<Macro> macroOf(const SourceLine& line)
{
    if (!line.directive)
        return std::nullopt;
    const std::string& t = line.code;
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
    macro.name = std::string_view(t).substr(i, end - i);
    macro.line = line.number;
    macro.comment = line.comment;
    // A parenthesis right after the name, with no blank, makes it
    // function-like; "#define X (1u << 2)" is not.
    if (end < t.size() && t[end] == '(') {
        const auto close = t.find(')', end);
        if (close == std::string::npos)
            return std::nullopt;
        macro.functionLike = true;
        std::size_t from = end + 1;
        while (from < close) {
            auto comma = t.find(',', from);
            if (comma == std::string::npos || comma > close)
                comma = close;
            const std::string parameter = trimmed(t, from, comma);
            if (!parameter.empty())
                macro.parameters.push_back(parameter);
            from = comma + 1;
        }
        end = close + 1;
    }
    macro.body = trimmedView(t, end);
    return macro;
}

std::vector<Macro> macrosOf(const std::vector<SourceLine>& lines)
{
    std::vector<Macro> macros;
    for (const SourceLine& line : lines)
        if (auto macro = macroOf(line))
            macros.push_back(std::move(*macro));
    return macros;
}

std::string importName(std::string_view name)
{
    std::size_t start = 0;
    while (start < name.size() && name[start] == '_')
        ++start;
    if (start == 0 || start == name.size() || !isIdentifierStart(name[start]))
        return std::string(name);
    return std::string(name.substr(start));
}

std::string shownValue(const Macro& macro)
{
    constexpr std::size_t kShown = 80;
    return macro.body.size() <= kShown ? std::string(macro.body) : std::string(macro.body.substr(0, kShown)) + "...";
}

MacroTable macroTable(const std::vector<Macro>& macros)
{
    MacroTable table;
    table.reserve(macros.size());
    for (const Macro& macro : macros)
        table[std::string_view(macro.name)] = &macro;
    return table;
}

} // namespace tessarin
