#pragma once
// The part of the C preprocessor a register header needs before its macros
// mean anything: #if/#ifdef/#ifndef/#elif/#else/#endif on what is defined
// (so an endianness or assembler switch keeps one branch), #undef, and
// #include "..." of the headers beside it or in folders the user names, so
// that a mask built from a helper defined in another file evaluates. Where
// the helpers vendors take from a platform header (_u, BIT, GENMASK, ...)
// are not defined anywhere, their usual meaning stands in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/header/HeaderMacros.h"
#include "import/header/HeaderSource.h"

namespace tessarin {

struct HeaderPlace {
    std::string file;                     // the imported header's path; "" when it has none
    std::string directory;                // of the imported header; "" reads no file beside it
    std::vector<std::string> includeDirs; // -I DIR, in the order given
};

struct PreprocessedHeader {
    // The imported header's lines in the branches kept, but its #define
    // lines, which the macros hold: of those only the numbers, ascending.
    std::vector<SourceLine> lines;
    std::vector<std::uint32_t> defineLines;
    // The usual definitions first, then every #define met in a kept branch
    // in the order met, included files' marked so.
    std::vector<Macro> macros;
    std::vector<std::pair<std::size_t, std::string>> notes; // line of the imported header, text
    std::unique_ptr<TextArena> text; // what the macros' bodies and comments view: keep it with them
};

// Files included inside one another, and in all.
constexpr int kMaxIncludeDepth = 8;
constexpr std::size_t kMaxIncludedFiles = 64;

// TEXT is the imported header's bytes.
PreprocessedHeader preprocessHeader(std::string text, const HeaderPlace& place);

// The imported header's bytes, read by a call that hands them a piece at a
// time to the sink it is given, and says whether it could read them all.
// It is called twice (to learn the encoding, then to split the lines), so
// that a large header is never held whole. Nothing when a read fails or
// the second differs from the first in encoding (the file changed).
using HeaderPieces = std::function<bool(const std::function<void(std::string_view)>& sink)>;
std::optional<PreprocessedHeader> preprocessHeaderPieces(const HeaderPieces& read, const HeaderPlace& place);

// "a.h includes ...": one note for the whole file, naming the usual
// definitions that had to stand in.
std::string defaultsNote(const std::vector<std::string>& names);

} // namespace tessarin
