/*
 * A recursive-descent pass turns a whole text into a tree of values, which a caller then walks by
 * member name or index. The free parse() hands the text to a Parser, whose document() reads one
 * value and refuses anything but blanks after it. Arrays and objects recurse through the private
 * parse(), which moves the shared offset at_ forward as it consumes characters. Malformed text
 * leaves as an exception, so no half-built tree reaches the caller. readAsDoubleReader() works
 * afterwards, on a finished value.
 */
#pragma once
// A strict reader of one JSON text, for tests that must see tspr's --json
// output as a JSON reader sees it: numbers kept as written, so a test can
// read them both exactly and as a reader that holds numbers in doubles
// (JavaScript's JSON.parse, jq before 1.7) would.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jsonreader {

// kind says which of the other fields counts; the rest keep their defaults, so a null or an array
// has an empty text.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text; // a number as written, or a string's characters
    std::vector<Value> items;
    std::map<std::string, Value> members;

    // A wrong key and a value that is no object fail alike, by exception, so a chain such as
    // object["fields"] never yields a made-up null.
    const Value& operator[](const std::string& key) const
    {
        const auto found = members.find(key);
        if (kind != Kind::Object || found == members.end())
            throw std::runtime_error("no member " + key);
        return found->second;
    }
    const Value& operator[](std::size_t index) const { return items.at(index); }
};

class Parser
{
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // The one value TEXT holds; throws on anything that is not JSON.
    Value document()
    {
        Value value = parse();
        skipBlanks();
        if (at_ != text_.size())
            fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::runtime_error(why + " at offset " + std::to_string(at_));
    }
    void skipBlanks()
    {
        while (at_ < text_.size() && std::string(" \t\n\r").find(text_[at_]) != std::string::npos)
            ++at_;
    }
    bool take(char c)
    {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c))
            fail(std::string("expected ") + c);
    }
    // Matches a prefix and moves only on success, so the next word can be tried at the same
    // offset. "truex" passes here as true and leaves "x" for document() to refuse.
    bool word(const char* w)
    {
        const std::string s(w);
        if (text_.compare(at_, s.size(), s) != 0)
            return false;
        at_ += s.size();
        return true;
    }

    Value parse()
    {
        skipBlanks();
        if (at_ >= text_.size())
            fail("no value");
        Value v;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            v.kind = Value::Kind::Object;
            if (take('}'))
                return v;
            do {
                skipBlanks();
                const std::string key = string();
                expect(':');
                // The nested value is parsed before emplace runs. emplace keeps the first of two
                // equal keys and reports the second, which is refused here instead of being
                // dropped silently.
                if (!v.members.emplace(key, parse()).second)
                    fail("member " + key + " twice");
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++at_;
            v.kind = Value::Kind::Array;
            if (take(']'))
                return v;
            do
                v.items.push_back(parse());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = Value::Kind::String;
            v.text = string();
        } else if (word("true")) {
            v.kind = Value::Kind::Bool;
            v.boolean = true;
        } else if (word("false")) {
            v.kind = Value::Kind::Bool;
        } else if (word("null")) {
            v.kind = Value::Kind::Null;
        } else {
            v.kind = Value::Kind::Number;
            const std::size_t begin = at_;
            if (at_ < text_.size() && text_[at_] == '-')
                ++at_;
            // Takes the longest run of characters a number may hold and leaves the judgement to
            // strtod below: "1-2" is taken whole, strtod stops after "1", and the text is refused.
            while (at_ < text_.size() && std::string("0123456789.eE+-").find(text_[at_]) != std::string::npos)
                ++at_;
            v.text = text_.substr(begin, at_ - begin);
            char* end = nullptr;
            std::strtod(v.text.c_str(), &end);
            if (v.text.empty() || end != v.text.c_str() + v.text.size() || (v.text.size() > 1 && v.text[0] == '0'))
                fail("not a number: " + v.text);
        }
        return v;
    }

    // Does not skip blanks itself, so the caller must already stand on the opening quote. It
    // returns the characters with their escapes resolved and leaves at_ behind the closing quote.
    std::string string()
    {
        if (at_ >= text_.size() || text_[at_] != '"')
            fail("expected a string");
        ++at_;
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in a string");
            if (c == '\\') {
                if (at_ >= text_.size())
                    fail("escape at the end");
                c = text_[at_++];
                switch (c) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case '"': case '\\': case '/': out += c; break;
                case 'u': {
                    // substr would quietly return fewer than four digits at the end of the text,
                    // so the length is checked first.
                    if (at_ + 4 > text_.size())
                        fail("short \\u escape");
                    const unsigned code = static_cast<unsigned>(std::stoul(text_.substr(at_, 4), nullptr, 16));
                    at_ += 4;
                    if (code >= 0x80)
                        fail("only ASCII \\u escapes are read here");
                    out += static_cast<char>(code);
                    break;
                }
                default: fail("unknown escape");
                }
                // The escape has already added its character; falling through would add the letter
                // behind the backslash too.
                continue;
            }
            out += c;
        }
        if (at_ >= text_.size())
            fail("unterminated string");
        ++at_;
        return out;
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& text_;
    std::size_t at_ = 0;
};

inline Value parse(const std::string& text)
{
    return Parser(text).document();
}

// An unsigned integer as a reader that holds JSON numbers in doubles gets
// it, then takes it into a 64-bit integer (BigInt(x), int(x)): a string of
// digits exactly, a number through a double. Nothing for anything else or
// a number a double rounds past 64 bits.
inline std::optional<std::uint64_t> readAsDoubleReader(const Value& v)
{
    if (v.kind == Value::Kind::String) {
        if (v.text.empty() || v.text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // stoull throws when the digits exceed 64 bits, and that becomes nothing, as for other
        // unreadable values.
        try {
            return std::stoull(v.text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (v.kind != Value::Kind::Number)
        return std::nullopt;
    // The rounding here is the point: 9007199254740993 written as a number comes back as
    // 9007199254740992, so a caller comparing exactly sees the lost digit.
    const double d = std::strtod(v.text.c_str(), nullptr);
    // The negated comparison also catches NaN. The upper bound is 2^64, which 18446744073709551615
    // rounds up to; converting such a double to 64 bits would be undefined.
    if (!(d >= 0) || d >= 18446744073709551616.0 || d != std::floor(d))
        return std::nullopt;
    return static_cast<std::uint64_t>(d);
}

} // namespace jsonreader
