#include "import/svd/XmlStream.h"

#include <climits>
#include <new>
#include <string>

// The limits on entity expansion are declared only for an expat built with
// DTD support, which every distribution's is (it is expat's default).
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <wx/log.h>
#include <wx/strconv.h>

namespace tessarin {

namespace {

// Entity references in element text reach the default handler whole
// ("&name;") because expansion is off; everything else that reaches it
// (comments, the prolog, declarations) is of no interest.
bool isEntityReference(std::string_view text)
{
    return text.size() > 2 && text.front() == '&' && text.back() == ';' && text[1] != '#';
}

// Encodings expat does not know itself are taken from the toolkit, as its
// own XML classes do, as long as every character is one byte.
int XMLCALL onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxLogNull quiet;
    wxCSConv conversion(wxString::FromUTF8(name));
    if (!conversion.IsOk())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out[4] = {};
        const std::size_t made = conversion.ToWChar(out, 4, &in, 1);
        info->map[byte] = made == 1 && out[0] <= 0x10FFFF ? static_cast<int>(out[0]) : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

void XmlStream::FreeParser::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

XmlStream::XmlStream(XmlStreamHandler& handler) : handler_(handler), parser_(XML_ParserCreate(nullptr))
{
    if (!parser_)
        throw std::bad_alloc();
    XML_Parser p = parser_.get();
    XML_SetUserData(p, this);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& self = *static_cast<XmlStream*>(data);
            self.handler_.startElement(name, attributes, self.line());
        },
        [](void* data, const XML_Char*) { static_cast<XmlStream*>(data)->handler_.endElement(); });
    XML_SetCharacterDataHandler(p, [](void* data, const XML_Char* text, int length) {
        static_cast<XmlStream*>(data)->handler_.characters(std::string_view(text, static_cast<std::size_t>(length)));
    });
    // A default handler turns off the expansion of entities declared in the
    // document: a few lines of nested entities could otherwise grow into
    // gigabytes of text. Device descriptions do not use them.
    XML_SetDefaultHandler(p, [](void* data, const XML_Char* text, int length) {
        auto& self = *static_cast<XmlStream*>(data);
        const std::string_view piece(text, static_cast<std::size_t>(length));
        if (isEntityReference(piece))
            self.handler_.entityLeftOut(piece.substr(1, piece.size() - 2), self.line());
    });
    XML_SetSkippedEntityHandler(p, [](void* data, const XML_Char* name, int isParameterEntity) {
        auto& self = *static_cast<XmlStream*>(data);
        if (!isParameterEntity)
            self.handler_.entityLeftOut(name, self.line());
    });
    XML_SetUnknownEncodingHandler(p, onUnknownEncoding, nullptr);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    // Attribute values are always expanded; keep what entities can add to
    // them small, well below expat's own defaults.
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, 1024 * 1024);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, 8.0f);
#endif
}

XmlStream::~XmlStream() = default;

bool XmlStream::feed(const char* data, std::size_t size, bool last)
{
    if (stopped_ || !error_.empty())
        return false;
    while (size > 0 || last) {
        const int piece = static_cast<int>(size < INT_MAX ? size : INT_MAX);
        size -= static_cast<std::size_t>(piece);
        const bool end = last && size == 0;
        if (XML_Parse(parser_.get(), data, piece, end) != XML_STATUS_OK) {
            if (!stopped_)
                error_ = std::string("XML parsing error: '") + XML_ErrorString(XML_GetErrorCode(parser_.get())) +
                         "' at line " + std::to_string(line());
            return false;
        }
        data += piece;
        if (end)
            break;
    }
    return true;
}

void XmlStream::stop()
{
    stopped_ = true;
    XML_StopParser(parser_.get(), XML_FALSE);
}

std::size_t XmlStream::line() const
{
    return static_cast<std::size_t>(XML_GetCurrentLineNumber(parser_.get()));
}

} // namespace tessarin
