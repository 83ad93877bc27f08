#pragma once
// The #define lines of a header: object-like macros that may describe bits,
// and function-like ones that wrap constants (_U_(x), _u(x)) or name
// registers (MMIO32(addr)).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/header/HeaderSource.h"
#include "import/header/NameIndex.h"

namespace tessarin {

// Text kept for as long as the macros that view it, one block after
// another and never moved: a header of a million macros keeps their bodies
// and comments at the cost of their bytes, not of a string each.
class TextArena
{
public:
    std::string_view keep(std::string_view text);
    // TEXTS one after another; where the first starts.
    const char* keepTogether(std::initializer_list<std::string_view> texts);

private:
    char* room(std::size_t size);

    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = kBlock; // in the last block
};

struct Macro {
    // Its texts lie one after another in a TextArena: a header of a million
    // macros pays a pointer and four lengths for each, not four views.
    std::string_view name() const { return {text_, nameSize_}; }
    // As written between its parentheses: "x, y", "fmt, ...".
    std::string_view parameters() const { return {text_ + nameSize_, parametersSize_}; }
    // Trimmed; empty for a guard or a switch.
    std::string_view body() const { return {text_ + nameSize_ + parametersSize_, bodySize_}; }
    // The comments on its line.
    std::string_view comment() const { return {text_ + nameSize_ + parametersSize_ + bodySize_, commentSize_}; }

    // The longest name or list of parameters a macro holds (no header's
    // come near it).
    static constexpr std::size_t kMaxNameSize = 0xFFFF;

    // The four texts, kept together in TEXT; NAME and PARAMETERS at most
    // kMaxNameSize long.
    void keep(TextArena& text, std::string_view name, std::string_view parameters, std::string_view body,
              std::string_view comment);

    Macro() : line(0), functionLike(false), included(false), builtin(false) {}

private:
    const char* text_ = "";
    std::uint16_t nameSize_ = 0;
    std::uint16_t parametersSize_ = 0;
    std::uint32_t bodySize_ = 0;
    std::uint32_t commentSize_ = 0;

public:
    // Bits of one word, after the sizes: a header of a million macros pays
    // 24 bytes a macro.
    std::uint32_t line : 29;
    std::uint32_t functionLike : 1;
    std::uint32_t included : 1; // from a file the header includes: evaluated, never imported
    std::uint32_t builtin : 1;  // a usual definition the header did not give (_u, BIT, ...)
};

// The #define on LINE, if it is one (with a name and parameters no longer
// than a macro holds), its texts kept in TEXT.
std::optional<Macro> macroOf(const SourceLine& line, TextArena& text);

// Every #define in file order, both kinds, valueless ones included, their
// texts kept in TEXT.
std::vector<Macro> macrosOf(const std::vector<SourceLine>& lines, TextArena& text);

// The name a macro is imported under: without the leading underscores that
// mark a vendor's plain or private variant (_ADC_CTRL_X_SHIFT beside
// ADC_CTRL_X, _SPI1CON_ON_POSITION for register SPI1CON).
std::string importName(std::string_view name);
// The same, as a part of NAME.
std::string_view importNameView(std::string_view name);

// Whether NAME is SUFFIX with something before it: an ending, not the whole.
bool endsWith(std::string_view name, std::string_view suffix);

// A macro's value as a note quotes it: a crafted one can be megabytes.
std::string shownValue(const Macro& macro);

// A function-like macro's parameters, one by one; "..." for a variable list.
std::vector<std::string_view> parameterNames(const Macro& macro);

inline std::string_view indexName(const Macro& macro)
{
    return macro.name();
}

// Macros by name, a later definition winning; ids are places in a vector
// of them.
using MacroTable = NameIndex<std::vector<Macro>>;

// MACROS by name; they must outlive the table and never move.
MacroTable macroTable(const std::vector<Macro>& macros);

} // namespace tessarin
