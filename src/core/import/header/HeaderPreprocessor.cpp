#include "import/header/HeaderPreprocessor.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <system_error>

#include "files/FileBytes.h"
#include "files/ReadLimits.h"
#include "import/header/ConstExpr.h"
#include "import/header/HeaderEncoding.h"

namespace tessarin {

namespace {

namespace fs = std::filesystem;

// What a platform header usually gives the helpers vendor headers use; a
// header that defines them itself (or includes the file that does) wins.
struct Usual {
    const char* name;
    const char* parameters;
    const char* body;
};

constexpr Usual kUsual[] = {
    {"_u", "x", "(x ## u)"},
    {"_U_", "x", "(x ## U)"},
    {"_UL_", "x", "(x ## UL)"},
    {"_ULL_", "x", "(x ## ULL)"},
    {"UINT8_C", "x", "(x ## U)"},
    {"UINT16_C", "x", "(x ## U)"},
    {"UINT32_C", "x", "(x ## U)"},
    {"UINT64_C", "x", "(x ## ULL)"},
    {"U", "x", "(x ## U)"},
    {"UL", "x", "(x ## UL)"},
    {"ULL", "x", "(x ## ULL)"},
    {"_UL", "x", "(x ## UL)"},
    {"_ULL", "x", "(x ## ULL)"},
    {"_AC", "x,y", "(x ## y)"},
    {"__AC", "x,y", "(x ## y)"},
    {"BIT", "n", "(1UL << (n))"},
    {"BIT_ULL", "n", "(1ULL << (n))"},
    {"_BITUL", "n", "(1UL << (n))"},
    {"_BITULL", "n", "(1ULL << (n))"},
    {"_BV", "n", "(1 << (n))"},
    // Bits l..h of a long: 32 bits up to bit 31, a 64-bit target's long
    // above (GENMASK(39, 32) in an arm64 header).
    {"GENMASK", "h,l", "((h) >= (l) ? ((1UL << (h) << 1) - (1UL << (l))) : 0)"},
    {"GENMASK_ULL", "h,l", "((~0ULL << (l)) & (~0ULL >> (63 - (h))))"},
};

// The byte order the bitfields are laid out in (little-endian, as the
// targets these headers describe almost all are), said the ways compilers
// say it, so an endianness switch keeps the branch that matches.
constexpr std::pair<const char*, const char*> kPredefined[] = {
    {"__LITTLE_ENDIAN__", "1"},       {"__RX_LITTLE_ENDIAN__", "1"},        {"__ORDER_LITTLE_ENDIAN__", "1234"},
    {"__ORDER_BIG_ENDIAN__", "4321"}, {"__BYTE_ORDER__", "__ORDER_LITTLE_ENDIAN__"},
};

Macro usualMacro(const Usual& usual, TextArena& text)
{
    Macro m;
    m.keep(text, usual.name, usual.parameters, usual.body, {});
    m.functionLike = true;
    m.builtin = true;
    return m;
}

struct Branch {
    bool outerActive; // the branch this #if stands in is kept
    bool active;      // the part being read now is kept
    bool taken;       // some part of it was kept already
};

class Preprocessor
{
public:
    explicit Preprocessor(const HeaderPlace& place) : place_(place)
    {
        for (const auto& [name, body] : kPredefined) {
            Macro m;
            m.keep(*arena_, name, {}, body, {});
            m.builtin = true;
            define(std::move(m));
        }
        addRoot(place.directory);
        for (const std::string& dir : place.includeDirs)
            addRoot(dir);
        std::error_code ec;
        if (!place.file.empty())
            if (const auto self = fs::canonical(fs::u8path(place.file), ec); !ec)
                seen_.insert(self.u8string());
    }

    // Nothing when READ fails, or its bytes are not the same the second
    // time (UTF-8 once, not the next).
    std::optional<PreprocessedHeader> run(const HeaderPieces& read)
    {
        // Read once to learn the encoding and about how many macros come,
        // then again to split it: the macros are made where they stay, and
        // a header of a million macros is never held twice over, nor whole.
        Utf8Check encoding;
        std::size_t defines = 0;
        std::string tail; // what was read last, for a "define" cut in two
        const bool scanned = read([&](std::string_view piece) {
            encoding.feed(piece);
            const std::size_t keep = kDefine.size() - 1;
            std::string across = tail;
            across.append(piece.substr(0, std::min(piece.size(), keep)));
            defines += occurrences(across) + occurrences(piece);
            tail = piece.size() >= keep ? std::string(piece.substr(piece.size() - keep))
                                        : across.substr(across.size() - std::min(across.size(), keep));
        });
        if (!scanned)
            return std::nullopt;
        const bool utf8 = encoding.finish();
        defined_.reserve(std::size(kUsual) + std::size(kPredefined) + defines);

        Walk main{true, 0, place_.directory, 0, {}};
        SourceLineSplitter split([&](const SourceLine& line) { step(main, line); });
        Utf8Check again;
        const bool reread = read([&](std::string_view piece) {
            if (utf8) {
                again.feed(piece);
                split.feed(piece);
            } else {
                split.feed(latin1AsUtf8(piece));
            }
        });
        split.finish();
        if (!reread || (utf8 && !again.finish()))
            return std::nullopt;
        defineLines_.shrink_to_fit();
        PreprocessedHeader out;
        // Gathered a block at a time while the header was read, so that no
        // growth moved them all then; handed on a block at a time.
        out.lines.reserve(kept_.size());
        for (; !kept_.empty(); kept_.pop_front())
            out.lines.push_back(std::move(kept_.front()));
        out.defineLines = std::move(defineLines_);
        out.notes = std::move(notes_);
        out.text = std::move(arena_);
        // One #undef'd and not defined again is gone; one defined again is
        // kept, the later definition winning as it does everywhere here.
        std::vector<bool> keep;
        keep.reserve(defined_.size());
        for (const Macro& m : defined_)
            keep.push_back(!m.builtin && table_.contains(m.name()));
        table_.clear(); // its ids are the macros' places, about to change
        std::size_t kept = 0;
        for (std::size_t i = 0; i < defined_.size(); ++i)
            if (keep[i])
                defined_[kept++] = std::move(defined_[i]);
        defined_.erase(defined_.begin() + static_cast<std::ptrdiff_t>(kept), defined_.end());
        std::vector<Macro> usual;
        for (const Usual& u : kUsual)
            usual.push_back(usualMacro(u, *out.text));
        defined_.reserve(defined_.size() + usual.size());
        defined_.insert(defined_.begin(), std::make_move_iterator(usual.begin()), std::make_move_iterator(usual.end()));
        out.macros = std::move(defined_);
        return out;
    }

private:
    void addRoot(const std::string& dir)
    {
        std::error_code ec;
        if (dir.empty())
            return;
        const auto root = fs::canonical(fs::u8path(dir), ec);
        if (!ec)
            roots_.push_back(root.u8string());
    }

    void define(Macro m)
    {
        defined_.push_back(std::move(m));
        table_.set(defined_.size() - 1);
    }


    // About as many as the #defines TEXT holds: a few more, never fewer.
    static constexpr std::string_view kDefine = "define";
    static std::size_t occurrences(std::string_view text)
    {
        std::size_t count = 0;
        for (auto at = text.find(kDefine); at != std::string_view::npos; at = text.find(kDefine, at + kDefine.size()))
            ++count;
        return count;
    }

    void note(std::size_t line, std::string text) { notes_.emplace_back(line, std::move(text)); }

    // Where a walk through one file stands.
    struct Walk {
        bool main;       // the imported header, not a file it includes
        int depth;       // of includes
        std::string dir; // where the file was found
        std::size_t at;  // the imported header's line that led to it
        std::vector<Branch> branches;

        bool active() const { return branches.empty() || branches.back().active; }
    };

    // TEXT of the imported header (MAIN) or of a file it includes, at
    // DEPTH, found in DIR, read a line at a time as it is split; notes
    // about an included file go on AT, the line of the imported header
    // that led to it.
    void walk(const std::string& text, bool main, int depth, const std::string& dir, std::size_t at)
    {
        Walk w{main, depth, dir, at, {}};
        forEachSourceLine(text, [&](const SourceLine& line) { step(w, line); });
    }

    void step(Walk& w, const SourceLine& line)
    {
        const bool main = w.main;
        auto& branches = w.branches;
        if (!line.directive) {
            if (main && w.active())
                keep(line);
            return;
        }
        const std::size_t where = main ? line.number : w.at;
        const auto [word, rest] = directive(line.code);
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            const bool outer = w.active();
            const bool holds = outer && condition(word, rest, where, main);
            branches.push_back({outer, holds, holds});
        } else if (word == "elif" && !branches.empty()) {
            Branch& b = branches.back();
            b.active = b.outerActive && !b.taken && condition("if", rest, where, main);
            b.taken = b.taken || b.active;
        } else if (word == "else" && !branches.empty()) {
            Branch& b = branches.back();
            b.active = b.outerActive && !b.taken;
            b.taken = true;
        } else if (word == "endif" && !branches.empty()) {
            branches.pop_back();
        } else if (!w.active()) {
            return;
        } else if (word == "define") {
            if (auto m = macroOf(line, *arena_)) {
                m->included = !main;
                define(std::move(*m));
            }
            // The macro holds what the line said; only its number is kept,
            // as a mark between the lines around it, so that a large
            // header is not held twice.
            if (main)
                defineLines_.push_back(static_cast<std::uint32_t>(line.number));
            return;
        } else if (word == "undef") {
            table_.erase(firstWord(rest));
        } else if (word == "include") {
            include(rest, w.depth, w.dir, where, main);
        }
        if (main)
            keep(line);
    }

    // Its texts kept with the macros' (a comment-heavy header keeps a line
    // of comment for every few bytes).
    void keep(const SourceLine& line)
    {
        kept_.push_back({arena_->keep(line.code), arena_->keep(line.comment), line.number, line.directive});
    }

    static std::pair<std::string, std::string> directive(std::string_view code)
    {
        std::size_t i = code.find_first_not_of(" \t", code.find('#') + 1);
        if (i == std::string_view::npos)
            return {};
        std::size_t end = i;
        while (end < code.size() && isIdentifierChar(code[end]))
            ++end;
        const auto from = code.find_first_not_of(" \t", end);
        return {std::string(code.substr(i, end - i)),
                from == std::string_view::npos ? std::string() : std::string(code.substr(from))};
    }

    static std::string firstWord(const std::string& text)
    {
        std::size_t end = 0;
        while (end < text.size() && isIdentifierChar(text[end]))
            ++end;
        return text.substr(0, end);
    }

    bool condition(const std::string& word, const std::string& rest, std::size_t line, bool main)
    {
        if (word != "if")
            return table_.contains(firstWord(rest)) == (word == "ifdef");
        ConstExprEvaluator evaluator(table_);
        if (const auto holds = evaluator.condition(rest))
            return *holds;
        // Kept, as the first branch is what vendors write for the compiler
        // they expect; said once per line.
        if (main)
            note(line, "#if " + rest.substr(0, 80) + ": not a condition this import reads; its first branch is kept");
        return true;
    }

    void include(const std::string& rest, int depth, const std::string& dir, std::size_t line, bool main)
    {
        const char open = rest.empty() ? '\0' : rest[0];
        const auto close = rest.find(open == '<' ? '>' : '"', 1);
        if ((open != '"' && open != '<') || close == std::string::npos)
            return;
        const std::string name = rest.substr(1, close - 1);
        const std::string shown = (main ? "#include " : "an included file's #include ") + rest.substr(0, close + 1);
        // <...> names the system's headers: only the folders given are looked in.
        const bool quoted = open == '"';
        std::string reason = "not found beside the header";
        if (!place_.includeDirs.empty())
            reason += " or in the -I folders";
        std::optional<std::string> found;
        if (quoted && !dir.empty())
            found = resolve(dir, name, reason);
        for (std::size_t i = 0; !found && i < place_.includeDirs.size(); ++i)
            found = resolve(place_.includeDirs[i], name, reason);
        if (!found) {
            // A system header is no loss: it names no register's bits.
            if (quoted)
                note(line, shown + ": " + reason + "; what it defines is unknown here");
            return;
        }
        if (!seen_.insert(*found).second)
            return;
        if (depth + 1 > kMaxIncludeDepth || seen_.size() > kMaxIncludedFiles) {
            note(line, shown + ": more than " + std::to_string(kMaxIncludeDepth) + " files deep or " +
                           std::to_string(kMaxIncludedFiles) + " files in all; not read");
            return;
        }
        const FileContents file = readFileBytes(wxString::FromUTF8(*found), budget_);
        if (!file) {
            note(line, shown + ": " + describeReadFailure(wxString::FromUTF8(*found), file.failure, budget_)
                                          .utf8_string());
            return;
        }
        budget_ -= file.bytes.size();
        walk(utf8Text(file.bytes), false, depth + 1, fs::u8path(*found).parent_path().u8string(), line);
    }

    // NAME in DIR, when it is a file inside a folder the user named.
    std::optional<std::string> resolve(const std::string& dir, const std::string& name, std::string& reason) const
    {
        if (name.empty() || fs::u8path(name).is_absolute())
            return std::nullopt;
        std::error_code ec;
        const auto path = fs::canonical(fs::u8path(dir) / fs::u8path(name), ec);
        if (ec || !fs::is_regular_file(path, ec))
            return std::nullopt;
        const std::string text = path.u8string();
        for (const std::string& root : roots_)
            if (text.size() > root.size() && text.compare(0, root.size(), root) == 0 &&
                (root.back() == '/' || text[root.size()] == '/'))
                return text;
        reason = "outside the header's folder and the folders given with -I, so not read";
        return std::nullopt;
    }

    const HeaderPlace& place_;
    std::vector<std::string> roots_;
    std::set<std::string> seen_;
    // Every file read counts against it, so no line number passes what a
    // macro holds.
    std::uint64_t budget_ = limits::kHeaderBytes;
    static_assert(limits::kHeaderBytes < (std::uint64_t{1} << 29), "a macro's line is 29 bits");
    std::unique_ptr<TextArena> arena_ = std::make_unique<TextArena>();
    std::vector<Macro> defined_;
    MacroTable table_{&defined_};
    std::deque<SourceLine> kept_;
    std::vector<std::uint32_t> defineLines_;
    std::vector<std::pair<std::size_t, std::string>> notes_;
};

} // namespace

PreprocessedHeader preprocessHeader(std::string text, const HeaderPlace& place)
{
    const auto whole = [&text](const std::function<void(std::string_view)>& sink) {
        sink(text);
        return true;
    };
    return *Preprocessor(place).run(whole);
}

std::optional<PreprocessedHeader> preprocessHeaderPieces(const HeaderPieces& read, const HeaderPlace& place)
{
    return Preprocessor(place).run(read);
}

std::string defaultsNote(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return list + (names.size() == 1 ? " is" : " are") +
           " not defined in the header or the files it includes; read with the usual meaning";
}

} // namespace tessarin
