#pragma once
// A C header as the preprocessor first sees it: comments out, continued
// lines joined. The comments are kept beside the code, since vendors put a
// register's or a field's description there.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessarin {

// One logical line. Its texts are views: of the splitter's own while it
// hands the line on, of text kept elsewhere (a TextArena) once kept, so
// that a comment-heavy header pays for its kept lines their bytes and a
// few words each.
struct SourceLine {
    std::string_view code;     // each comment replaced by one blank
    std::string_view comment;  // the text of its comments, joined by a blank
    std::uint32_t number = 0;  // physical line the logical line starts on (1-based); a header has fewer than 2^29
    bool directive = false;    // "#..." line
};

class TextArena;

// Every line of TEXT, their texts kept in ARENA.
std::vector<SourceLine> sourceLines(const std::string& text, TextArena& arena);

// Each line handed to VISIT as it is finished, its texts valid until VISIT
// returns, so that a large header is never held as lines all at once.
void forEachSourceLine(const std::string& text, const std::function<void(const SourceLine&)>& visit);

// The same for text handed over a piece at a time, pieces cut anywhere:
// a large header is split as it is read, never held whole.
class SourceLineSplitter
{
public:
    explicit SourceLineSplitter(std::function<void(const SourceLine&)> visit);
    ~SourceLineSplitter();
    SourceLineSplitter(const SourceLineSplitter&) = delete;
    SourceLineSplitter& operator=(const SourceLineSplitter&) = delete;

    void feed(std::string_view piece);
    // After the last piece: its last line handed on.
    void finish();

private:
    class Splitter;
    std::unique_ptr<Splitter> splitter_;
};


bool isIdentifierStart(char c);
bool isIdentifierChar(char c);

// A comment as the description it holds, without the marks documentation
// tools want ("!<", "\brief", a leading "(NAME)") or a trailing "*".
std::string descriptionText(std::string_view comment);
// The same as a view of COMMENT: the marks are only ever at its ends.
std::string_view descriptionView(std::string_view comment);

// Descriptions written as a block of comment lines that name what they
// describe: "Register : NAME" or "Field : NAME", then "Description : text"
// and the lines that carry it on. By NAME.
// MARKS: the numbers, ascending, of other lines between them (the #define
// lines, which the macros hold), which end a block as any code does.
std::unordered_map<std::string, std::string> labelledDescriptions(const std::vector<SourceLine>& lines,
                                                                  const std::vector<std::uint32_t>& marks = {});

// The identifiers of a piece of code, in order, skipping the letters of
// numbers (0x10UL) and the text of string literals.
std::vector<std::string> identifiersIn(std::string_view code);

} // namespace tessarin
