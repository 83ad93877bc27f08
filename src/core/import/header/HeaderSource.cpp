#include "import/header/HeaderSource.h"

#include "import/header/HeaderMacros.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tessarin {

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

void addCommentText(std::string& comment, char c)
{
    if (c == '\n' || c == '\t')
        c = ' ';
    if (c == ' ' && (comment.empty() || comment.back() == ' '))
        return;
    comment += c;
}

} // namespace

namespace {

bool isUtf8(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and past U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string utf8Text(std::string bytes)
{
    if (isUtf8(bytes))
        return bytes;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

namespace {

// The preprocessor's first steps, one character at a time: continued lines
// joined, comments taken out of the code and kept beside it.
class LineSplitter
{
public:
    LineSplitter(const std::string& text, const std::function<void(const SourceLine&)>& visit)
        : text_(text), visit_(visit)
    {
    }

    void run()
    {
        for (i_ = 0; i_ < text_.size(); ++i_) {
            const char c = text_[i_];
            const char next = i_ + 1 < text_.size() ? text_[i_ + 1] : '\0';
            // A backslash before the line end joins the lines wherever it
            // stands, inside a comment too, as the preprocessor's first step does.
            if (c == '\\' && (next == '\n' || (next == '\r' && i_ + 2 < text_.size() && text_[i_ + 2] == '\n'))) {
                i_ += next == '\r' ? 2 : 1;
                ++physical_;
                continue;
            }
            if (c == '\r')
                continue;
            if (state_ != State::Code && !inside(c, next))
                continue;
            code(c, next);
        }
        endLine();
    }

private:
    enum class State { Code, BlockComment, LineComment, Quoted };

    void endLine()
    {
        while (!comment_.empty() && comment_.back() == ' ')
            comment_.pop_back();
        visit_(SourceLine{number_, code_, comment_, isDirective(code_)});
        code_.clear();
        comment_.clear();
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
                quote_ = c;
            }
            code_ += c;
        }
    }

    const std::string& text_;
    const std::function<void(const SourceLine&)>& visit_;
    std::size_t i_ = 0;
    std::size_t number_ = 1; // of the line being read
    std::string code_;
    std::string comment_;
    std::size_t physical_ = 1;
    State state_ = State::Code;
    char quote_ = '"';
};

} // namespace

void forEachSourceLine(const std::string& text, const std::function<void(const SourceLine&)>& visit)
{
    LineSplitter(text, visit).run();
}

std::vector<SourceLine> sourceLines(const std::string& text, TextArena& arena)
{
    std::vector<SourceLine> lines;
    forEachSourceLine(text, [&](const SourceLine& line) {
        lines.push_back({line.number, arena.keep(line.code), arena.keep(line.comment), line.directive});
    });
    return lines;
}

std::string descriptionText(std::string_view comment)
{
    return std::string(descriptionView(comment));
}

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
        const auto mark = std::upper_bound(marks.begin(), marks.end(), lines[i].number);
        return mark != marks.end() && (i + 1 == lines.size() || *mark < lines[i + 1].number);
    };
    std::unordered_map<std::string, std::string> descriptions;
    std::string named;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && markedAfter(i - 1))
            named.clear();
        if (!onlyComment(lines[i])) {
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
        if (isIdentifierStart(c))
            words.emplace_back(code.substr(start, at - start));
    }
    return words;
}

} // namespace tessarin
