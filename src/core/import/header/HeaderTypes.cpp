/*
 * Reads the structures, unions and integer typedefs of a header with a small hand-written reader,
 * which skips a statement it does not understand instead of failing. Tokens cuts words from the
 * lines on demand and TypeReader walks them: read handles the top level, body and member the
 * inside of a structure, and aggregateMember goes back into body for nested ones. Integer typedefs
 * are stored as they are met and looked up by later declarations, so source order matters.
 * bitfieldPlaces is a separate step that turns the widths of a finished member list into bit
 * positions.
 */
#include "import/header/HeaderTypes.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "text/Digits.h"

namespace tessarin {

namespace {

// Structures inside structures: real headers go three deep.
constexpr int kMaxDepth = 8;

struct Token {
    std::string text;
    std::size_t line = 0; // index into the lines
};

// Tokens of the code that is not a directive, read as they are asked for:
// a header of a few megabytes of code never sits in memory twice.
class Tokens
{
public:
    explicit Tokens(const std::vector<SourceLine>& lines) : lines_(lines) {}

    // The reference stays valid while further tokens are peeked, because adding at the end of a
    // deque moves no element; callers hold on to one word while they look at the next two. It is
    // gone once next() takes that token. Past the end the text is empty, which no real token has.
    const Token& peek(std::size_t ahead = 0)
    {
        while (buffered_.size() <= ahead && fill()) {
        }
        static const Token end;
        return ahead < buffered_.size() ? buffered_[ahead] : end;
    }

    Token next()
    {
        peek();
        if (buffered_.empty())
            return {};
        Token token = std::move(buffered_.front());
        buffered_.pop_front();
        return token;
    }

    bool atEnd() { return peek().text.empty(); }

    // Consumes the token only when it matches, so a caller can try one text after another.
    bool take(const char* text)
    {
        if (peek().text != text)
            return false;
        next();
        return true;
    }

    // Past the block whose "{" was just taken, its nested blocks included.
    void skipBlock()
    {
        int depth = 1;
        while (depth > 0 && !atEnd()) {
            const Token token = next();
            if (token.text == "{")
                ++depth;
            else if (token.text == "}")
                --depth;
        }
    }

    // Past the next ";" outside braces; a block on the way is skipped, and
    // a function's body ends the statement.
    void skipStatement()
    {
        std::string previous;
        while (!atEnd()) {
            Token token = next();
            if (token.text == ";" || token.text == "}")
                return;
            if (token.text == "{") {
                skipBlock();
                // What stands before the brace tells a body from an initializer: "void f(void) {
                // ... }" ends here, while in "int a[] = {1, 2};" the word before is "=" and
                // reading goes on to the ";".
                if (previous == ")")
                    return;
            }
            previous = std::move(token.text);
        }
    }

private:
    // Adds one token, or returns false when the lines are used up. Names and numbers are one token
    // each, a literal is one with its quotes, and other characters stand alone, so callers compare
    // punctuation one character at a time.
    bool fill()
    {
        while (line_ < lines_.size()) {
            const SourceLine& source = lines_[line_];
            if (source.directive) {
                ++line_;
                at_ = 0;
                continue;
            }
            const std::string_view code = source.code;
            while (at_ < code.size() && (code[at_] == ' ' || code[at_] == '\t'))
                ++at_;
            if (at_ >= code.size()) {
                ++line_;
                at_ = 0;
                continue;
            }
            const std::size_t start = at_;
            const char c = code[at_];
            if (isIdentifierChar(c)) {
                while (at_ < code.size() && isIdentifierChar(code[at_]))
                    ++at_;
            } else if (c == '"' || c == '\'') {
                ++at_;
                while (at_ < code.size() && code[at_] != c)
                    at_ += code[at_] == '\\' ? 2 : 1;
                // A backslash at the end of the line can carry at_ past the code, so it is brought
                // back before substr takes the length.
                at_ = std::min(at_ + 1, code.size());
            } else {
                ++at_;
            }
            buffered_.push_back({std::string(code.substr(start, at_ - start)), line_});
            return true;
        }
        return false;
    }

    const std::vector<SourceLine>& lines_;
    std::size_t line_ = 0;
    std::size_t at_ = 0;
    std::deque<Token> buffered_;
};

bool isIdentifier(const std::string& text)
{
    return !text.empty() && isIdentifierStart(text[0]);
}

// Nothing for other words, so a caller keeps the access it already has; with several qualifiers
// the last one counts.
std::optional<FieldAccess> qualifierAccess(const std::string& word)
{
    if (word == "__I" || word == "__IM")
        return FieldAccess::ReadOnly;
    if (word == "__O" || word == "__OM")
        return FieldAccess::WriteOnly;
    if (word == "__IO" || word == "__IOM")
        return FieldAccess::ReadWrite;
    return std::nullopt;
}

// Gives 0 when no word is a known type. "unsigned" alone means 32, but a more exact word wins in
// either order: "unsigned short" goes from 32 to 16, and "short int" stays at 16. One "long" is 32
// bits whatever it is on the machine running this, and two are 64.
int builtinWidth(const std::vector<std::string>& words)
{
    int longs = 0;
    int width = 0;
    for (const std::string& w : words) {
        if (w == "uint8_t" || w == "int8_t" || w == "char")
            width = 8;
        else if (w == "uint16_t" || w == "int16_t" || w == "short")
            width = 16;
        else if (w == "uint32_t" || w == "int32_t" || w == "int" || w == "unsigned" || w == "signed")
            width = width ? width : 32;
        else if (w == "uint64_t" || w == "int64_t")
            width = 64;
        else if (w == "long")
            ++longs;
    }
    if (longs >= 2)
        return 64;
    return longs == 1 ? 32 : width;
}

class TypeReader
{
public:
    explicit TypeReader(const std::vector<SourceLine>& lines) : lines_(lines), tokens_(lines) {}

    // Good for one call, since the result is moved out. Each branch takes at least one token,
    // which is what lets the loop end on input it cannot read.
    HeaderTypes read()
    {
        while (!tokens_.atEnd()) {
            const std::string& word = tokens_.peek().text;
            if (word == "typedef") {
                tokens_.next();
                typedefStatement();
            } else if ((word == "struct" || word == "union") && isIdentifier(tokens_.peek(1).text) &&
                       tokens_.peek(2).text == "{") {
                const bool isUnion = tokens_.next().text == "union";
                const Token tag = tokens_.next();
                tokens_.next();
                HeaderType type{tag.text, isUnion, {}, lines_[tag.line].number};
                body(type.members, 1, isUnion);
                result_.aggregates.push_back(std::move(type));
                // Passes the ";" and whatever variables are declared between it and the closing
                // brace.
                tokens_.skipStatement();
            } else if (word == "extern" && tokens_.peek(1).text.size() > 1 && tokens_.peek(1).text[0] == '"') {
                // extern "C" { ... }: what it encloses is read as if it stood alone.
                tokens_.next();
                tokens_.next();
                // The brace is optional, since extern "C" may stand before a single declaration.
                // Its closing brace turns up later at the top level, where it is dropped.
                tokens_.take("{");
            } else if (word == "}") {
                tokens_.next();
            } else {
                tokens_.skipStatement();
            }
        }
        return std::move(result_);
    }

private:
    void typedefStatement()
    {
        std::vector<std::string> words;
        FieldAccess access = FieldAccess::Unspecified;
        bool isConst = false;
        while (!tokens_.atEnd()) {
            const std::string& word = tokens_.peek().text;
            if (word == "struct" || word == "union") {
                const bool isUnion = tokens_.next().text == "union";
                // A tag is passed over, as the type goes by the name after the closing brace. That
                // name also gives the line, so an unnamed one is not stored.
                if (isIdentifier(tokens_.peek().text) && tokens_.peek(1).text == "{")
                    tokens_.next();
                if (!tokens_.take("{")) {
                    tokens_.skipStatement(); // a typedef of a structure declared elsewhere
                    return;
                }
                HeaderType type{{}, isUnion, {}, 0};
                body(type.members, 1, isUnion);
                const Token name = tokens_.next();
                if (isIdentifier(name.text)) {
                    type.name = name.text;
                    type.line = lines_[name.line].number;
                    result_.aggregates.push_back(std::move(type));
                }
                // In "} A, *PA;" only A is taken and the rest skipped. When the token was already
                // the ";", skipping would swallow the next statement.
                if (name.text != ";")
                    tokens_.skipStatement();
                return;
            }
            if (word == "{") {
                tokens_.next(); // typedef enum { ... }
                tokens_.skipBlock();
                // What follows the block is read as more words: "typedef enum { ... } X;" leaves
                // "enum" and "X", and as "enum" has no width the typedef adds nothing.
                continue;
            }
            if (word == ";" || word == "(" || word == "*" || word == "[" || !isIdentifier(word))
                break;
            if (const auto q = qualifierAccess(word))
                access = *q;
            if (word == "const")
                isConst = true;
            words.push_back(tokens_.next().text);
        }
        // Pointers, arrays and function types stop the loop before the ";", and none of them is
        // stored as an integer.
        const bool plain = tokens_.peek().text == ";";
        tokens_.skipStatement();
        if (!plain || words.size() < 2)
            return;
        const std::string name = words.back();
        words.pop_back();
        int width = builtinWidth(words);
        if (!width) {
            // Builds on typedefs read earlier. After "typedef volatile uint32_t reg_t;", the line
            // "typedef const reg_t ro_t;" finds no built-in width, takes 32 from reg_t, and
            // becomes read-only through its const because reg_t states no access.
            const auto known = result_.integers.find(words.back());
            if (known == result_.integers.end())
                return;
            width = known->second.width;
            if (access == FieldAccess::Unspecified)
                access = known->second.access;
        }
        if (access == FieldAccess::Unspecified && isConst)
            access = FieldAccess::ReadOnly;
        result_.integers[name] = {width, access};
    }

    // Members up to the "}" that closes the block just opened.
    // INUNION: the block is a union's, whose unnamed structures overlap
    // rather than follow one another.
    void body(std::vector<TypeMember>& members, int depth, bool inUnion)
    {
        while (!tokens_.atEnd()) {
            if (tokens_.take("}"))
                return;
            member(members, depth, inUnion);
        }
    }

    // A structure or union written in place as a member, after its keyword.
    void aggregateMember(std::vector<TypeMember>& members, int depth, bool inUnion, bool isUnion,
                         std::size_t firstLine)
    {
        if (isIdentifier(tokens_.peek().text))
            tokens_.next();
        if (!tokens_.take("{")) {
            tokens_.skipStatement();
            return;
        }
        TypeMember inner;
        inner.aggregate = true;
        inner.isUnion = isUnion;
        inner.line = lines_[firstLine].number;
        // Bounds the recursion on deeply nested input. The structure is still recorded, but
        // without members, and its block is consumed so that the reader stays in step.
        if (depth >= kMaxDepth)
            tokens_.skipBlock();
        else
            body(inner.members, depth + 1, isUnion);
        if (tokens_.take(";")) {
            // Unnamed: its members are the outer type's own, save
            // a structure in a union (PIC32's NAMEbits), one view
            // of the bits among others.
            if (inUnion && !isUnion) {
                // Kept apart because bitfieldPlaces lays a list out in sequence. With A:1 and B:1
                // in one structure and C:2 in the next, a merged list would put C at bit 2, while
                // in the union it starts at bit 0.
                members.push_back(std::move(inner));
                return;
            }
            for (TypeMember& m : inner.members)
                members.push_back(std::move(m));
            return;
        }
        const Token name = tokens_.next();
        if (isIdentifier(name.text)) {
            inner.name = name.text;
            // The name stands after the closing brace, often many lines below the keyword, and the
            // comment that describes the member is looked for beside it.
            inner.line = lines_[name.line].number;
            inner.comment = lines_[name.line].comment;
            members.push_back(std::move(inner));
        }
        tokens_.skipStatement();
    }

    void member(std::vector<TypeMember>& members, int depth, bool inUnion)
    {
        const std::size_t firstLine = tokens_.peek().line;
        std::vector<std::string> words;
        FieldAccess access = FieldAccess::Unspecified;
        bool isConst = false;
        while (!tokens_.atEnd()) {
            const std::string& word = tokens_.peek().text;
            if (word == "struct" || word == "union") {
                const bool isUnion = tokens_.next().text == "union";
                if (isIdentifier(tokens_.peek().text) && tokens_.peek(1).text != "{") {
                    // The tag becomes the member's type name. It has no width of its own, so the
                    // member keeps width 0 unless the tag is also a known integer typedef.
                    words.push_back(tokens_.next().text); // "struct tag name;": a reference
                    continue;
                }
                aggregateMember(members, depth, inUnion, isUnion, firstLine);
                return;
            }
            if (word == ";" || word == ":" || word == "[" || word == "," || word == "{" || word == "(" ||
                word == "}")
                break;
            if (word == "*" || !isIdentifier(word)) {
                tokens_.skipStatement(); // a pointer is no register, and the rest is no declaration
                return;
            }
            if (const auto q = qualifierAccess(word))
                access = *q;
            if (word == "const")
                isConst = true;
            words.push_back(tokens_.next().text);
        }
        // Left in place for body, which needs to see the brace to know that the block ends.
        if (tokens_.peek().text == "}")
            return;
        if (tokens_.peek().text == "{" || tokens_.peek().text == "(") {
            tokens_.skipStatement();
            return;
        }

        TypeMember m;
        // "uint32_t :2;" pads; "uint32_t EN:1;" names its bits.
        const bool unnamed =
            tokens_.peek().text == ":" &&
            (words.size() <= 1 || builtinWidth({words.back()}) || result_.integers.count(words.back()));
        // In "unsigned int :2;" the last word is a type rather than a name, so it stays in the
        // list and still gives the padding its width.
        if (!unnamed && !words.empty()) {
            m.name = words.back();
            words.pop_back();
        }
        m.typeName = words.empty() ? std::string() : words.back();
        m.width = builtinWidth(words);
        if (!m.width && !m.typeName.empty()) {
            if (const auto known = result_.integers.find(m.typeName); known != result_.integers.end()) {
                m.width = known->second.width;
                // A qualifier on the member itself comes before the one its typedef carries, and a
                // plain const counts only when neither says anything.
                if (access == FieldAccess::Unspecified)
                    access = known->second.access;
            }
        }
        if (access == FieldAccess::Unspecified && isConst)
            access = FieldAccess::ReadOnly;
        m.access = access;
        m.line = lines_[firstLine].number;
        m.comment = lines_[firstLine].comment;
        // Bounds are passed over unread, so an array is one member with the width of a single
        // element.
        while (tokens_.take("[")) {
            while (!tokens_.atEnd() && !tokens_.take("]"))
                tokens_.next();
        }
        if (tokens_.take(":")) {
            const Token width = tokens_.next();
            const auto value = digitsValue(width.text, 10, 64);
            m.bitfield = value ? static_cast<int>(*value) : 0;
        }
        // A negative bitfield marks an ordinary member. Padding such as "uint32_t :2;" is kept
        // without a name, because the fields after it would otherwise be placed two bits too low.
        if (!m.name.empty() || m.bitfield >= 0)
            members.push_back(std::move(m));
        if (!tokens_.take(";"))
            tokens_.skipStatement(); // more declarators ("a, b;") are not registers of these headers
    }

    const std::vector<SourceLine>& lines_;
    Tokens tokens_;
    HeaderTypes result_;
};

} // namespace

HeaderTypes typesOf(const std::vector<SourceLine>& lines)
{
    return TypeReader(lines).read();
}

// Expects members that follow one another, as a structure's do, and counts from bit 0 at the
// lowest. EN:1, an unnamed :2 and MODE:3 give EN at 0 and MODE at 3. The places point into
// MEMBERS, so that list must outlive them and must not grow meanwhile.
std::vector<BitfieldPlace> bitfieldPlaces(const std::vector<TypeMember>& members)
{
    std::vector<BitfieldPlace> places;
    int at = 0;
    for (const TypeMember& m : members) {
        // A field wider than its type is no C; past 64 bits is no register.
        if (m.bitfield < 0 || m.width <= 0 || m.bitfield > m.width || at > 64)
            continue;
        const int unit = m.width;
        if (m.bitfield == 0) {
            // A width of zero closes the current unit: with 32-bit units, bit 5 moves on to 32,
            // while a position already at 32 stays there.
            at = (at + unit - 1) / unit * unit;
            continue;
        }
        // A field does not straddle two units of its type. At bit 30 a 4-bit field in a uint32_t
        // would end at 34 and moves to 32; at bit 28 it ends exactly at 32 and stays.
        if (at % unit + m.bitfield > unit)
            at = (at + unit - 1) / unit * unit;
        if (!m.name.empty())
            places.push_back({&m, at});
        at += m.bitfield;
    }
    return places;
}

} // namespace tessarin
