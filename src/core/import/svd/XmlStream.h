#pragma once
// XML read as it streams past (expat underneath): no tree is built, so what
// a reader keeps is all the memory it costs, and text can come in pieces.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct XML_ParserStruct; // expat's parser

namespace tessarin {

class XmlStreamHandler
{
public:
    virtual ~XmlStreamHandler() = default;
    // ATTRIBUTES: name, value, name, value, ..., nullptr. LINE is 1-based.
    virtual void startElement(std::string_view name, const char* const* attributes, std::size_t line) = 0;
    virtual void endElement() = 0;
    // Character data of the open element, in as many pieces as it arrives.
    virtual void characters(std::string_view text) = 0;
    // A reference to an entity in element text that is not put in: one the
    // document declares (its text is never expanded) or one declared in a
    // DTD that is never read. NAME is without "&" and ";".
    virtual void entityLeftOut(std::string_view name, std::size_t line) = 0;
};

class XmlStream
{
public:
    explicit XmlStream(XmlStreamHandler& handler);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses the next piece; LAST says the document ends with it. False once
    // the text is not well-formed or the handler stopped the stream.
    bool feed(const char* data, std::size_t size, bool last);

    // For the handler: ends the stream; feed() then returns false.
    void stop();
    bool stopped() const { return stopped_; }

    // Why the text is not well-formed, with its line, as "XML parsing error:
    // 'mismatched tag' at line 3"; empty while it is.
    const std::string& error() const { return error_; }
    std::size_t line() const;

private:
    struct FreeParser {
        void operator()(XML_ParserStruct* parser) const;
    };
    XmlStreamHandler& handler_;
    std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
    bool stopped_ = false;
    std::string error_;
};

} // namespace tessarin
