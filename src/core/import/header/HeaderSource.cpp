/*
 * Splits header text into logical lines, with the code and its comments apart, and reads names and
 * descriptions out of them. Splitter is a state machine that takes one character at a time.
 * forEachSourceLine feeds it a whole text; a caller that feeds pieces must call finish afterwards,
 * because the last line is handed on there. The views passed to the callback point into buffers
 * cleared as soon as it returns, so sourceLines puts the texts in an arena before it stores the
 * lines. labelledDescriptions works on lines stored that way and cleans the text it gathers with
 * descriptionText.
 */
#include "import/header/HeaderSource.h"

#include "import/header/HeaderMacros.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tessarin {

// Compared by ranges rather than with isalpha, so the answer depends on no locale, and a byte of
// UTF-8 text is no identifier character whether char is signed or not.
bool isIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierChar(char c)
{
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

namespace {

bool isDirective(const std::string& code)
{
    const auto first = code.find_first_not_of(" \t");
    return first != std::string::npos && code[first] == '#';
}

// Keeps the comment free of leading blanks and of runs of them: "Enable", a line end and three
// blanks, then "clock" become "Enable clock". One trailing blank can remain, which endLine takes
// off.
void addCommentText(std::string& comment, char c)
{
    if (c == '\n' || c == '\t')
        c = ' ';
    if (c == ' ' && (comment.empty() || comment.back() == ' '))
        return;
    comment += c;
}

} // namespace

// The preprocessor's first steps, one character at a time: continued lines
// joined, comments taken out of the code and kept beside it.
class SourceLineSplitter::Splitter
{
public:
    explicit Splitter(std::function<void(const SourceLine&)> visit) : visit_(std::move(visit)) {}

    // Up to the last two characters, which wait for what follows them
    // (a backslash and a line end join lines), unless LAST.
    void feed(std::string_view piece, bool last)
    {
        std::string_view text = piece;
        if (!carry_.empty()) {
            // The text to read has to live outside carry_, which is cleared next and filled again
            // from that same text further down.
            joined_ = carry_;
            joined_.append(piece);
            text = joined_;
        }
        carry_.clear();
        for (i_ = 0; i_ < text.size(); ++i_) {
            // The longest sequence looked for, a backslash with "\r\n", is three characters, so
            // one is read only when two more follow. A piece "a/" is carried over whole; with "*
            // x" after it the comment start is seen.
            if (!last && i_ + 2 >= text.size()) {
                carry_.assign(text.substr(i_));
                return;
            }
            const char c = text[i_];
            const char next = i_ + 1 < text.size() ? text[i_ + 1] : '\0';
            // A backslash before the line end joins the lines wherever it
            // stands, inside a comment too, as the preprocessor's first step does.
            if (c == '\\' && (next == '\n' || (next == '\r' && i_ + 2 < text.size() && text[i_ + 2] == '\n'))) {
                i_ += next == '\r' ? 2 : 1;
                ++physical_;
                continue;
            }
            if (c == '\r')
                continue;
            // Outside code, true comes back for a line end alone, which code() must still see to
            // finish the line.
            if (state_ != State::Code && !inside(c, next))
                continue;
            code(c, next);
        }
        if (last)
            endLine();
    }

private:
    enum class State { Code, BlockComment, LineComment, Quoted };

    void endLine()
    {
        while (!comment_.empty() && comment_.back() == ' ')
            comment_.pop_back();
        visit_(SourceLine{code_, comment_, static_cast<std::uint32_t>(number_), isDirective(code_)});
        code_.clear();
        comment_.clear();
        // Set only after the line was handed on, when physical_ already counts the line ends
        // inside it, so the next line gets the number it starts on.
        number_ = physical_;
    }

    // C inside a comment or a literal; true when it ended it and is to be
    // read as code.
    bool inside(char c, char next)
    {
        switch (state_) {
        case State::BlockComment:
            if (c == '*' && next == '/') {
                state_ = State::Code;
                // The blank parts two comments on one line, and stepping over the "/" keeps it
                // from opening another comment with the character after it.
                addCommentText(comment_, ' ');
                ++i_;
            } else {
                if (c == '\n')
                    ++physical_;
                addCommentText(comment_, c);
            }
            return false;
        case State::LineComment:
            if (c != '\n') {
                addCommentText(comment_, c);
                return false;
            }
            state_ = State::Code;
            return true;
        case State::Quoted:
            if (c == '\n') {
                state_ = State::Code; // an unterminated literal ends with its line
                return true;
            }
            code_ += c;
            // An escaped character is taken together with its backslash, so \" does not end the
            // literal and a "//" after it still counts as text.
            if (c == '\\' && next != '\0' && next != '\n') {
                code_ += next;
                ++i_;
            } else if (c == quote_) {
                state_ = State::Code;
            }
            return false;
        case State::Code:
            break;
        }
        return true;
    }

    void code(char c, char next)
    {
        if (c == '\n') {
            ++physical_;
            endLine();
        } else if (c == '/' && next == '*') {
            state_ = State::BlockComment;
            code_ += ' ';
            addCommentText(comment_, ' ');
            ++i_;
        } else if (c == '/' && next == '/') {
            state_ = State::LineComment;
            addCommentText(comment_, ' ');
            ++i_;
        } else {
            if (c == '"' || c == '\'') {
                state_ = State::Quoted;
                // Remembered so that the other kind of quote inside the literal does not close it.
                quote_ = c;
            }
            code_ += c;
        }
    }

    const std::function<void(const SourceLine&)> visit_;
    std::string carry_;  // the last piece's characters not read yet
    std::string joined_; // they and the next piece
    std::size_t i_ = 0;
    std::size_t number_ = 1; // of the line being read
    std::string code_;
    std::string comment_;
    std::size_t physical_ = 1;
    State state_ = State::Code;
    char quote_ = '"';
};

SourceLineSplitter::SourceLineSplitter(std::function<void(const SourceLine&)> visit)
    : splitter_(std::make_unique<Splitter>(std::move(visit)))
{
}

SourceLineSplitter::~SourceLineSplitter() = default;

void SourceLineSplitter::feed(std::string_view piece)
{
    splitter_->feed(piece, false);
}

void SourceLineSplitter::finish()
{
    splitter_->feed({}, true);
}

void forEachSourceLine(const std::string& text, const std::function<void(const SourceLine&)>& visit)
{
    SourceLineSplitter split(visit);
    split.feed(text);
    split.finish();
}

std::vector<SourceLine> sourceLines(const std::string& text, TextArena& arena)
{
    std::vector<SourceLine> lines;
    forEachSourceLine(text, [&](const SourceLine& line) {
        lines.push_back({arena.keep(line.code), arena.keep(line.comment), line.number, line.directive});
    });
    return lines;
}

std::string descriptionText(std::string_view comment)
{
    return std::string(descriptionView(comment));
}

// Copies nothing, so the result lives only as long as the text behind COMMENT. "!< (CEN) Counter
// enable *" loses "!< " first, then "(CEN)" and the blank after it, then " *", which leaves
// "Counter enable".
std::string_view descriptionView(std::string_view comment)
{
    std::string_view text = comment;
    auto trimFront = [&] {
        const auto first = text.find_first_not_of(" !<*/\t");
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    };
    trimFront();
    for (const std::string_view tool : {"\\brief", "@brief"}) {
        if (text.compare(0, tool.size(), tool) == 0) {
            text.remove_prefix(tool.size());
            trimFront();
        }
    }
    if (!text.empty() && text[0] == '(') {
        const auto close = text.find(')');
        // Parentheses that hold anything but one identifier belong to the text: "(read only)
        // status" keeps them because of the blank, and "()" is kept too.
        bool named = close != std::string_view::npos && close > 1;
        for (std::size_t i = 1; named && i < close; ++i)
            named = isIdentifierChar(text[i]);
        if (named) {
            text.remove_prefix(close + 1);
            trimFront();
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '*' || text.back() == '/'))
        text.remove_suffix(1);
    return text;
}

namespace {

// "Label : value" (blanks around the colon optional): the label and value.
std::optional<std::pair<std::string, std::string>> labelled(std::string_view comment)
{
    // Split at the first colon, so "Description : ratio 1:2" has the value "ratio 1:2". A sentence
    // with a colon is no label, since the blanks between its words fail the identifier test.
    const auto colon = comment.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string label(comment.substr(0, colon));
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    if (label.empty() || !std::all_of(label.begin(), label.end(), [](char c) { return isIdentifierChar(c); }))
        return std::nullopt;
    const auto value = comment.find_first_not_of(' ', colon + 1);
    return std::make_pair(label, value == std::string_view::npos ? std::string() : std::string(comment.substr(value)));
}

bool onlyComment(const SourceLine& line)
{
    return !line.comment.empty() && line.code.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::unordered_map<std::string, std::string> labelledDescriptions(const std::vector<SourceLine>& lines,
                                                                  const std::vector<std::uint32_t>& marks)
{
    // Whether a marked line stands between lines I and I + 1.
    auto markedAfter = [&](std::size_t i) {
        // Relies on LINES and MARKS both ascending. With lines numbered 10 and 14, a mark at 12
        // stands between them; after the last line, a later mark of whatever number counts.
        const auto mark = std::upper_bound(marks.begin(), marks.end(), lines[i].number);
        return mark != marks.end() && (i + 1 == lines.size() || *mark < lines[i + 1].number);
    };
    std::unordered_map<std::string, std::string> descriptions;
    std::string named;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && markedAfter(i - 1))
            named.clear();
        if (!onlyComment(lines[i])) {
            // A line with neither code nor comment comes here as well, so a blank line parts a
            // name from a description below it.
            named.clear();
            continue;
        }
        const auto label = labelled(lines[i].comment);
        if (label && (label->first == "Register" || label->first == "Field") && !label->second.empty() &&
            std::all_of(label->second.begin(), label->second.end(), [](char c) { return isIdentifierChar(c); })) {
            named = label->second;
            continue;
        }
        if (named.empty() || !label || label->first != "Description")
            continue;
        std::string text = label->second;
        // Carried on by the comment lines after it, up to the next label.
        while (i + 1 < lines.size() && !markedAfter(i) && onlyComment(lines[i + 1]) && !labelled(lines[i + 1].comment) &&
               lines[i + 1].comment.find_first_not_of("-=*/ ") != std::string::npos) {
            text += ' ';
            text += lines[++i].comment;
        }
        // The first description of a name stays, since emplace leaves an existing entry alone. The
        // name is then used up, and a second "Description" needs a new "Register" or "Field" line.
        descriptions.emplace(named, descriptionText(text));
        named.clear();
    }
    return descriptions;
}

std::vector<std::string> identifiersIn(std::string_view code)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        if (c == '"' || c == '\'') {
            ++at;
            while (at < code.size() && code[at] != c)
                at += code[at] == '\\' ? 2 : 1;
            ++at;
            continue;
        }
        if (!isIdentifierChar(c)) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < code.size() && isIdentifierChar(code[at]))
            ++at;
        // The whole run was consumed before this test, so 0x10UL is dropped in one go and does not
        // leave "x10UL" behind as a word.
        if (isIdentifierStart(c))
            words.emplace_back(code.substr(start, at - start));
    }
    return words;
}

} // namespace tessarin
