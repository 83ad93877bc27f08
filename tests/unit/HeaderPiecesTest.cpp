// A header read a piece at a time must read exactly as the whole text
// does, wherever the pieces are cut: inside a comment, between a backslash
// and its line end, inside a UTF-8 character.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "import/header/HeaderEncoding.h"
#include "import/header/HeaderPreprocessor.h"
#include "import/header/HeaderSource.h"

namespace {

// Every awkward place a cut can fall: continued lines (LF and CRLF) in
// code and in a comment, block comments over lines, a line comment, quotes
// with escapes, an unterminated literal, a last line without its end.
const std::string kAwkward =
    "/* A block\r\n   comment */ #define A_Pos 3u\r\n"
    "#define A_Msk (0x7u \\\n << A_Pos) // the mask\n"
    "#define B_Msk (1u << 9) /* over \\\r\n two */\n"
    "const char* s = \"a \\\" /* not */ b\"; char c = '\\'';\n"
    "#define Q \"unterminated\n"
    "// a comment ending the file \\";

struct Line {
    std::size_t number;
    std::string code;
    std::string comment;
    bool directive;
    bool operator==(const Line& o) const
    {
        return number == o.number && code == o.code && comment == o.comment && directive == o.directive;
    }
};

std::vector<Line> whole(const std::string& text)
{
    std::vector<Line> lines;
    tessarin::forEachSourceLine(text, [&](const tessarin::SourceLine& l) {
        lines.push_back({l.number, std::string(l.code), std::string(l.comment), l.directive});
    });
    return lines;
}

std::vector<Line> inPieces(const std::string& text, const std::vector<std::size_t>& cuts)
{
    std::vector<Line> lines;
    tessarin::SourceLineSplitter split([&](const tessarin::SourceLine& l) {
        lines.push_back({l.number, std::string(l.code), std::string(l.comment), l.directive});
    });
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        split.feed(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    split.feed(std::string_view(text).substr(from));
    split.finish();
    return lines;
}

TEST(HeaderPieces, LinesAreTheSameWhereverThePiecesAreCut)
{
    const auto expected = whole(kAwkward);
    ASSERT_GE(expected.size(), 6u);
    for (std::size_t a = 0; a <= kAwkward.size(); ++a)
        for (std::size_t b = a; b <= kAwkward.size(); b += 7)
            ASSERT_EQ(inPieces(kAwkward, {a, b}), expected) << "cut at " << a << " and " << b;
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 0; i <= kAwkward.size(); ++i)
        everyByte.push_back(i);
    EXPECT_EQ(inPieces(kAwkward, everyByte), expected);
}

TEST(HeaderPieces, Utf8IsJudgedTheSameInPiecesAsWhole)
{
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"plain", true},
        {"10 \xC2\xB5s, \xE2\x82\xAC, \xF0\x9F\x98\x80 end", true},
        {"\xF0\x9F\x98\x80", true},
        {"10 \xB5s", false},             // ISO-8859-1
        {"cut \xE2\x82", false},         // a character the file ends inside
        {"\xC0\xAF", false},             // overlong
        {"\xED\xA0\x80", false},         // a surrogate
        {"stray \x80 byte", false},      // a continuation with no start
        {"\xE2\x82\xAC\xE2\x82", false}, // whole, then cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tessarin::utf8Text(c.bytes) == c.bytes, c.utf8) << c.bytes;
        for (std::size_t size = 1; size <= 4; ++size) {
            tessarin::Utf8Check check;
            for (std::size_t at = 0; at < c.bytes.size(); at += size)
                check.feed(std::string_view(c.bytes).substr(at, size));
            EXPECT_EQ(check.finish(), c.utf8) << c.bytes << " in pieces of " << size;
        }
    }
}

tessarin::HeaderPieces piecesOf(const std::string& text, std::size_t size)
{
    return [text, size](const std::function<void(std::string_view)>& sink) {
        for (std::size_t at = 0; at < text.size(); at += size)
            sink(std::string_view(text).substr(at, size));
        return true;
    };
}

TEST(HeaderPieces, AHeaderReadInPiecesPreprocessesAsWhole)
{
    // Latin-1 as well, whose conversion may not cut a character in two.
    for (const std::string& text : {kAwkward + "\n#define C_Msk (1u << 2) /* 10 \xB5s */\n",
                                    kAwkward + "\n#define C_Msk (1u << 2) /* 10 \xC2\xB5s */\n"}) {
        const auto expected = tessarin::preprocessHeader(text, {});
        for (const std::size_t size : {1u, 2u, 5u, 64u}) {
            const auto read = tessarin::preprocessHeaderPieces(piecesOf(text, size), {});
            ASSERT_TRUE(read.has_value());
            ASSERT_EQ(read->macros.size(), expected.macros.size());
            for (std::size_t i = 0; i < expected.macros.size(); ++i) {
                EXPECT_EQ(read->macros[i].name(), expected.macros[i].name());
                EXPECT_EQ(read->macros[i].body(), expected.macros[i].body());
                EXPECT_EQ(read->macros[i].comment(), expected.macros[i].comment());
                EXPECT_EQ(read->macros[i].line, expected.macros[i].line);
            }
            EXPECT_EQ(read->defineLines, expected.defineLines);
            ASSERT_EQ(read->lines.size(), expected.lines.size());
            for (std::size_t i = 0; i < expected.lines.size(); ++i)
                EXPECT_EQ(read->lines[i].comment, expected.lines[i].comment);
        }
    }
    // The macros view the text the result keeps.
    const auto latin1 = tessarin::preprocessHeaderPieces(piecesOf("#define X 1 /* 10 \xB5s */\n", 3), {});
    EXPECT_EQ(latin1->macros.back().comment(), "10 \xC2\xB5s");
}

TEST(HeaderPieces, AFailedOrChangedReadGivesNothing)
{
    const tessarin::HeaderPieces failing = [](const std::function<void(std::string_view)>& sink) {
        sink("#define A 1\n");
        return false;
    };
    EXPECT_FALSE(tessarin::preprocessHeaderPieces(failing, {}).has_value());

    // UTF-8 when first read, not when read again: the file changed between.
    int reads = 0;
    const tessarin::HeaderPieces changing = [&reads](const std::function<void(std::string_view)>& sink) {
        sink(++reads == 1 ? "#define A 1 /* \xC2\xB5 */\n" : "#define A 1 /* \xB5 */\n");
        return true;
    };
    EXPECT_FALSE(tessarin::preprocessHeaderPieces(changing, {}).has_value());
    EXPECT_EQ(reads, 2);
}

} // namespace
