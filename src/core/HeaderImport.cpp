#include "HeaderImport.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>


#include "Digits.h"
#include "FileBytes.h"
#include "SafeFileName.h"

namespace tessarin {

namespace {

// Macros naming macros naming macros: real headers go two levels deep.
constexpr int kMaxExpansion = 16;
// Parentheses in one macro's value, likewise; each level is a few stack
// frames, so a crafted header must not get to nest them by the thousand.
constexpr int kMaxNesting = 64;

struct LogicalLine {
    std::size_t number; // physical line the logical line starts on
    std::string text;
};

// Comments out, continuations joined, each logical line tagged with the
// line a reader would look at.
std::vector<LogicalLine> logicalLines(const std::string& source)
{
    std::vector<LogicalLine> lines;
    std::string current;
    std::size_t physical = 1;
    std::size_t start = 1;
    bool inBlockComment = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (inBlockComment) {
            if (c == '*' && next == '/') {
                inBlockComment = false;
                ++i;
            } else if (c == '\n') {
                ++physical;
            }
            continue;
        }
        if (c == '/' && next == '*') {
            inBlockComment = true;
            current += ' ';
            ++i;
        } else if (c == '/' && next == '/') {
            while (i + 1 < source.size() && source[i + 1] != '\n')
                ++i;
        } else if (c == '\\' && (next == '\n' || (next == '\r' && i + 2 < source.size() && source[i + 2] == '\n'))) {
            i += next == '\r' ? 2 : 1;
            ++physical;
        } else if (c == '\n') {
            lines.push_back({start, current});
            current.clear();
            start = ++physical;
        } else if (c != '\r') {
            current += c;
        }
    }
    lines.push_back({start, current});
    return lines;
}

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

struct Define {
    std::string name;
    std::string value;
    std::size_t line;
};

// Object-like #defines with a value, in file order.
std::vector<Define> definesOf(const std::string& source)
{
    std::vector<Define> defines;
    for (const LogicalLine& line : logicalLines(source)) {
        const std::string& t = line.text;
        std::size_t i = t.find_first_not_of(" \t");
        if (i == std::string::npos || t[i] != '#')
            continue;
        i = t.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || t.compare(i, 6, "define") != 0)
            continue;
        i += 6;
        if (i >= t.size() || (t[i] != ' ' && t[i] != '\t'))
            continue;
        i = t.find_first_not_of(" \t", i);
        if (i == std::string::npos)
            continue;
        std::size_t end = i;
        while (end < t.size() && isIdentifierChar(t[end]))
            ++end;
        if (end == i || (end < t.size() && t[end] == '('))
            continue; // function-like: code, not a description
        const auto valueStart = t.find_first_not_of(" \t", end);
        if (valueStart == std::string::npos)
            continue; // an include guard or a switch
        const auto valueEnd = t.find_last_not_of(" \t");
        defines.push_back({t.substr(i, end - i), t.substr(valueStart, valueEnd - valueStart + 1), line.number});
    }
    return defines;
}

// The small part of C constant expressions bit macros use: integer
// literals with u/l suffixes, names of other macros, parentheses, << and |.
class Evaluator
{
public:
    explicit Evaluator(const std::map<std::string, const Define*>& table) : table_(table) {}

    std::optional<std::uint64_t> evaluate(const std::string& expression)
    {
        const Expansion expansion = parse(expression);
        if (expansion.height > kMaxExpansion)
            return std::nullopt;
        return expansion.value;
    }

private:
    // A value and the longest chain of macros it took to reach it.
    struct Expansion {
        std::optional<std::uint64_t> value;
        int height = 0;
    };

    Expansion parse(const std::string& expression)
    {
        Parser parser{*this, expression};
        auto value = parser.orExpression();
        parser.skipBlanks();
        if (parser.at != expression.size())
            value.reset();
        return {value, parser.height};
    }

    // Each macro is worked out once, and only after every macro it names:
    // macros that each name the one before a few times would otherwise take
    // time exponential in their number, and a chain written from its far end
    // would recurse once per macro. A work list instead of recursion keeps
    // the stack flat however long the chain.
    Expansion expand(const Define* define)
    {
        std::vector<const Define*> work{define};
        while (!work.empty()) {
            const Define* current = work.back();
            if (const auto known = memo_.find(current); known != memo_.end() && !pending_.count(current)) {
                work.pop_back();
                continue;
            }
            if (!memo_.count(current)) {
                // Met again while still being worked out: it names itself.
                memo_[current] = {std::nullopt, kMaxExpansion + 1};
                pending_.insert(current);
                for (const Define* named : namedDefines(current->value))
                    if (!memo_.count(named))
                        work.push_back(named);
                continue;
            }
            Expansion expansion = parse(current->value);
            ++expansion.height;
            if (expansion.height > kMaxExpansion)
                expansion.value.reset();
            memo_[current] = expansion;
            pending_.erase(current);
            work.pop_back();
        }
        return memo_.at(define);
    }

    std::vector<const Define*> namedDefines(const std::string& expression) const
    {
        std::vector<const Define*> named;
        for (std::size_t at = 0; at < expression.size();) {
            std::size_t end = at;
            while (end < expression.size() && isIdentifierChar(expression[end]))
                ++end;
            if (end == at) {
                ++at;
                continue;
            }
            // Words starting with a digit are literals such as 0x10u.
            if (!(expression[at] >= '0' && expression[at] <= '9')) {
                const auto found = table_.find(expression.substr(at, end - at));
                if (found != table_.end())
                    named.push_back(found->second);
            }
            at = end;
        }
        return named;
    }

    struct Parser {
        Evaluator& owner;
        const std::string& text;
        std::size_t at = 0;
        int nesting = 0;
        int height = 0;

        void skipBlanks()
        {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
                ++at;
        }

        bool take(const char* token)
        {
            skipBlanks();
            const std::string t(token);
            if (text.compare(at, t.size(), t) != 0)
                return false;
            at += t.size();
            return true;
        }

        std::optional<std::uint64_t> orExpression()
        {
            auto value = shiftExpression();
            while (value && take("|")) {
                const auto right = shiftExpression();
                if (!right)
                    return std::nullopt;
                *value |= *right;
            }
            return value;
        }

        std::optional<std::uint64_t> shiftExpression()
        {
            auto value = primary();
            while (value && take("<<")) {
                const auto amount = primary();
                if (!amount || *amount >= 64)
                    return std::nullopt;
                *value <<= *amount;
            }
            return value;
        }

        std::optional<std::uint64_t> primary()
        {
            skipBlanks();
            if (take("(")) {
                if (++nesting > kMaxNesting)
                    return std::nullopt;
                const auto value = orExpression();
                --nesting;
                if (!value || !take(")"))
                    return std::nullopt;
                return value;
            }
            const std::size_t start = at;
            while (at < text.size() && isIdentifierChar(text[at]))
                ++at;
            const std::string word = text.substr(start, at - start);
            if (word.empty())
                return std::nullopt;
            if (word[0] >= '0' && word[0] <= '9')
                return literal(word);
            const auto define = owner.table_.find(word);
            if (define == owner.table_.end())
                return std::nullopt;
            // Worked out already, or met while being worked out (a cycle).
            const auto known = owner.memo_.find(define->second);
            const Expansion expansion = known != owner.memo_.end() ? known->second : owner.expand(define->second);
            height = std::max(height, expansion.height);
            return expansion.value;
        }

        static std::optional<std::uint64_t> literal(std::string word)
        {
            while (!word.empty() && (word.back() == 'u' || word.back() == 'U' || word.back() == 'l' ||
                                     word.back() == 'L'))
                word.pop_back();
            unsigned base = 10;
            std::size_t i = 0;
            if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
                base = 16;
                i = 2;
            } else if (word.size() > 1 && word[0] == '0') {
                base = 8;
                i = 1;
            }
            if (i >= word.size())
                return word == "0" ? std::optional<std::uint64_t>(0) : std::nullopt;
            return digitsValue(std::string_view(word).substr(i), base);
        }
    };

    const std::map<std::string, const Define*>& table_;
    std::map<const Define*, Expansion> memo_;
    std::set<const Define*> pending_; // in memo_, but not worked out yet
};

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A field is one run of set bits inside 32.
std::optional<std::pair<int, int>> contiguousBits(std::uint64_t mask)
{
    if (mask == 0 || mask > 0xFFFFFFFFull)
        return std::nullopt;
    int low = 0;
    while (!((mask >> low) & 1u))
        ++low;
    const std::uint64_t run = mask >> low;
    if ((run & (run + 1)) != 0)
        return std::nullopt;
    int width = 0;
    while ((run >> width) & 1u)
        ++width;
    return std::make_pair(low, width);
}

struct HeaderField {
    std::string name;
    int lsb;
    int width;
    std::size_t line;
};

struct HeaderRegister {
    std::string name;
    std::vector<HeaderField> fields;
};

} // namespace

ImportResult importHeaderText(const std::string& text, const std::string& fileName)
{
    ImportResult result;
    auto note = [&](std::size_t line, const std::string& message) {
        result.notes.push_back(fileName + ":" + std::to_string(line) + ": " + message);
    };

    const std::vector<Define> defines = definesOf(text);
    std::map<std::string, const Define*> table;
    for (const Define& d : defines)
        table[d.name] = &d; // a redefinition wins, as it does for the compiler
    Evaluator evaluator(table);

    std::vector<HeaderRegister> registers;
    std::map<std::string, std::size_t> registerAt;
    bool tooMany = false;
    auto addField = [&](const std::string& macro, const std::string& base, std::uint64_t mask, std::size_t line) {
        const auto bits = contiguousBits(mask);
        if (!bits) {
            note(line, macro + ": mask is not one run of bits within 32");
            return;
        }
        const auto split = base.rfind('_');
        if (split == std::string::npos || split == 0 || split + 1 == base.size()) {
            note(line, macro + ": no REGISTER_FIELD name to split at an underscore");
            return;
        }
        const std::string registerName = base.substr(0, split);
        auto at = registerAt.find(registerName);
        if (at == registerAt.end()) {
            if (registers.size() >= kMaxImportedProfiles) {
                if (!tooMany)
                    note(line, tooManyRegistersNote());
                tooMany = true;
                return;
            }
            at = registerAt.emplace(registerName, registers.size()).first;
            registers.push_back({registerName, {}});
        }
        registers[at->second].fields.push_back({base.substr(split + 1), bits->first, bits->second, line});
    };

    for (const Define& d : defines) {
        if (table[d.name] != &d)
            continue;
        const auto value = evaluator.evaluate(d.value);
        if (endsWith(d.name, "_Pos")) {
            const std::string base = d.name.substr(0, d.name.size() - 4);
            if (!table.count(base + "_Msk"))
                note(d.line, d.name + ": no " + base + "_Msk beside it, so its width is unknown");
            else if (!value)
                note(d.line, d.name + ": value is not a constant this import reads: " + d.value);
            continue; // otherwise read with its mask
        }
        if (!value) {
            note(d.line, d.name + ": value is not a constant this import reads: " + d.value);
            continue;
        }
        if (endsWith(d.name, "_Msk")) {
            const std::string base = d.name.substr(0, d.name.size() - 4);
            const auto pos = table.find(base + "_Pos");
            if (pos != table.end()) {
                const auto shift = evaluator.evaluate(pos->second->value);
                const auto bits = contiguousBits(*value);
                if (shift && bits && static_cast<std::uint64_t>(bits->first) != *shift) {
                    note(d.line, d.name + ": mask starts at bit " + std::to_string(bits->first) + " but " + base +
                                     "_Pos is " + std::to_string(*shift));
                    continue;
                }
            }
            addField(d.name, base, *value, d.line);
        } else if (table.count(d.name + "_Msk")) {
            continue; // "#define X X_Msk": the same field under its short name
        } else if (d.value.find("<<") != std::string::npos) {
            addField(d.name, d.name, *value, d.line);
        } else {
            note(d.line, d.name + ": not a bit position, mask or shifted bit");
        }
    }

    for (const HeaderRegister& reg : registers) {
        ImportedProfile profile;
        std::array<const HeaderField*, kRegisterBits> owner{};
        for (const HeaderField& field : reg.fields) {
            const auto first = owner.begin() + field.lsb;
            const auto last = first + field.width;
            const auto taken = std::find_if(first, last, [](const HeaderField* f) { return f != nullptr; });
            if (taken != last) {
                note(field.line, reg.name + "_" + field.name + ": overlaps " + reg.name + "_" + (*taken)->name);
                continue;
            }
            for (int bit = field.lsb; bit < field.lsb + field.width; ++bit) {
                owner[static_cast<std::size_t>(bit)] = &field;
                profile.captions[static_cast<std::size_t>(bit)] =
                    field.width == 1 ? field.name : field.name + "[" + std::to_string(bit - field.lsb) + "]";
            }
        }
        profile.name = safeFileName(reg.name);
        if (profile.name != reg.name)
            note(reg.fields.front().line, "register name \"" + reg.name + "\" written as file " + profile.name + ".tspr");
        profile.comments.push_back(reg.name);
        profile.comments.push_back("Imported from " + fileName + " by tspr import; bits no macro names are hidden.");
        result.profiles.push_back(std::move(profile));
    }
    return result;
}

ImportResult importHeaderFile(const wxString& path)
{
    return importDescriptionFile(path, limits::kHeaderBytes, importHeaderText);
}

} // namespace tessarin
