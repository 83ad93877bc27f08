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
    // A 32-bit register's rules, and a 64-bit one's: the narrower takes
    // exactly the values of the wider that fit 32 bits.
    const ParsedValue wide = parseRegisterValue(text, false, 64);
    for (const int bits : {32, 64}) {
        const ParsedValue parsed = parseRegisterValue(text, false, bits);
        FUZZ_CHECK(parsed.ok == parsed.error.empty());
        FUZZ_CHECK(parsed.ok == (wide.ok && (bits == 64 || wide.value <= 0xFFFFFFFFu)));
        if (!parsed.ok) {
            for (const char c : parsed.error)
                FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
            continue;
        }
        FUZZ_CHECK(parsed.value == wide.value);
        for (const std::string& form : {formatHexBits(parsed.value, bits), formatBinaryBits(parsed.value, bits),
                                        std::to_string(parsed.value)}) {
            const ParsedValue again = parseRegisterValue(form, false, bits);
            FUZZ_CHECK(again.ok && again.value == parsed.value);
        }
        if (bits == 32)
            FUZZ_CHECK(formatHex32(static_cast<std::uint32_t>(parsed.value)) == formatHexBits(parsed.value, 32));
    }
    return 0;
}
