#pragma once
// The #define lines of a header: object-like macros that may describe bits,
// and function-like ones that wrap constants (_U_(x), _u(x)) or name
// registers (MMIO32(addr)).

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/header/HeaderSource.h"

namespace tessarin {

struct Macro {
    std::string name;
    bool functionLike = false;
    std::vector<std::string> parameters; // "..." for a variable list
    std::string body;                    // trimmed; empty for a guard or a switch
    std::size_t line = 0;
    std::string comment;                 // the comments on its line
};

// Every #define in file order, both kinds, valueless ones included.
std::vector<Macro> macrosOf(const std::vector<SourceLine>& lines);

// A macro's value as a note quotes it: a crafted one can be megabytes.
std::string shownValue(const Macro& macro);

// Macros by name; a later definition wins, as it does for the compiler
// reading every branch of an #if.
using MacroTable = std::unordered_map<std::string, const Macro*>;

MacroTable macroTable(const std::vector<Macro>& macros);

} // namespace tessarin
