#include "ValueText.h"

#include "RegisterValueParser.h"

namespace tspr {

std::string valueLine(std::uint32_t value)
{
    return "value " + tessarin::formatHex32(value) + " = " + std::to_string(value) + " = " +
           tessarin::formatBinary32(value);
}

std::string valueJsonFields(std::uint32_t value)
{
    return "\"value\":" + std::to_string(value) + ",\"hex\":\"" + tessarin::formatHex32(value) +
           "\",\"binary\":\"" + tessarin::formatBinary32(value) + "\"";
}

} // namespace tspr
