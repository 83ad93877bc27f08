// The decimal field's text rules, checked against the C library they
// follow and against their own canonical form.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "text/DecimalConversion.h"
#include "text/DecimalFieldKeys.h"
#include "text/HexText.h"
#include "FuzzSupport.h"

using namespace tessarin;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A text field holds any characters; text that is not UTF-8 is taken
    // as Latin-1 so every input still reaches the parser.
    wxString text = wxString::FromUTF8(bytes);
    if (text.empty() && !bytes.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());

    const auto value = parseRegisterDecimal(text);
    if (value) {
        const wxString canonical = formatRegisterDecimal(*value);
        FUZZ_CHECK(parseRegisterDecimal(canonical) == value);
        FUZZ_CHECK(!canonical.empty() && canonical.find_first_not_of("0123456789") == wxString::npos);
        FUZZ_CHECK(canonical == "0" || canonical[0] != '0');
    }

    // The input's characters typed one by one at the end of the field, as
    // its key filter takes them: the field never holds typed text that is
    // neither a value nor one on its way (a prefix, or a separator waiting
    // for its digit), and a refused key always says why.
    wxString typed;
    std::size_t keys = 0;
    for (const wxUniChar key : text) {
        if (++keys > 80)
            break;
        const TypedKey verdict = judgeDecimalFieldKey(typed, static_cast<int>(typed.length()), key);
        FUZZ_CHECK(verdict.accepted == verdict.refusal.empty());
        if (!verdict.accepted)
            continue;
        typed += key;
        bool prefixed = false;
        const bool isValue = parseRegisterDecimal(typed) || parsePrefixedValue(typed, &prefixed);
        FUZZ_CHECK(isValue || (prefixed && (typed.length() == 2 || typed.Last() == '_' || typed.Last() == '\'')));
        // What the field shows once left reads as the same value.
        const wxString kept = keptDecimalText(typed, wxString());
        if (isValue && kept != typed)
            FUZZ_CHECK(parseRegisterDecimal(kept) == (parseRegisterDecimal(typed) ? parseRegisterDecimal(typed)
                                                                                   : parsePrefixedValue(typed)));
    }

    // wcstoul in the C locale is the model for ASCII text: whatever the
    // field takes, it reads completely, to the same low 32 bits; whatever it
    // cannot read completely, the field refuses.
    if (text.find('\0') != wxString::npos || !text.IsAscii())
        return 0;
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long model = std::wcstoul(wide.c_str(), &end, 10);
    const bool whole = end == wide.c_str() + wide.size() && end != wide.c_str();
    if (value)
        FUZZ_CHECK(whole && errno == 0 && static_cast<std::uint32_t>(model) == *value);
    if (!whole)
        FUZZ_CHECK(!value);
    return 0;
}
