// tspr's register values: whatever it accepts, its own output forms of the
// value read back to the same value; whatever it refuses, it says why in
// one printable line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "text/RegisterValueParser.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedValue parsed = parseRegisterValue(text);
    FUZZ_CHECK(parsed.ok == parsed.error.empty());
    if (!parsed.ok) {
        for (const char c : parsed.error)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
        return 0;
    }
    for (const std::string& form :
         {formatHex32(parsed.value), formatBinary32(parsed.value), std::to_string(parsed.value)}) {
        const ParsedValue again = parseRegisterValue(form);
        FUZZ_CHECK(again.ok && again.value == parsed.value);
    }
    return 0;
}
