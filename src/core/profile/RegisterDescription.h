#pragma once
// What a profile can say about its register beyond one caption per bit:
// width, reset value, address, and fields with their access and meanings.
// Profiles store it in [Register] and [Field NAME] sections, whose lines
// readers that know only bits pass over (see tspr-profile(5)).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// The access kinds of CMSIS-SVD, spelled as it spells them in profiles.
enum class FieldAccess : std::uint8_t { Unspecified, ReadOnly, WriteOnly, ReadWrite, WriteOnce, ReadWriteOnce };

// Which side of an access an enumeration describes.
enum class EnumUsage { ReadWrite, Read, Write };

struct EnumeratedValue {
    std::uint64_t value = 0;
    bool isDefault = false;      // names every value no other entry names
    std::string name;            // UTF-8, no blanks
    std::string description;     // UTF-8, one line
    EnumUsage usage = EnumUsage::ReadWrite;
    std::size_t line = 0;        // 1-based line in the profile, 0 when made in memory
};

struct FieldDescription {
    std::string name;            // UTF-8, no blanks and no "]"
    int lsb = 0;
    int width = 1;
    FieldAccess access = FieldAccess::Unspecified;
    std::string modifiedWriteValues; // SVD word: oneToClear, zeroToSet, ... empty when not given
    std::string readAction;          // SVD word: clear, set, modify, modifyExternal; empty when not given
    std::string description;
    std::vector<EnumeratedValue> enums;
    std::size_t line = 0;        // line of the section header

    std::uint64_t mask() const
    {
        if (width <= 0 || lsb < 0 || lsb + width > 64)
            return 0;
        const std::uint64_t ones = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        return ones << lsb;
    }
};

// The most bits a register has: a 64-bit profile's.
constexpr int kMaxRegisterBits = 64;

// The bits of a register WIDTH bits wide (up to 64).
constexpr std::uint64_t bitsOfWidth(int width)
{
    return width >= 64 ? ~std::uint64_t{0} : width <= 0 ? 0 : (std::uint64_t{1} << width) - 1;
}

struct RegisterDescription {
    std::string name;
    std::string description;
    std::optional<std::uint64_t> address;
    int width = 32;                        // 8, 16, 32 or 64
    bool widthGiven = false;
    std::optional<std::uint64_t> resetValue;
    std::optional<std::uint64_t> resetMask; // bits whose reset is defined; all of the width when absent
    FieldAccess access = FieldAccess::Unspecified; // default for fields that give none
    std::vector<FieldDescription> fields;  // in file order
    std::size_t line = 0;                  // line of the [Register] header, 0 when none or made in memory
    std::size_t resetLine = 0;             // line of its Reset= key

    // The bits a view of the register has: 64 for a 64-bit register, else
    // 32, as a narrower register's profile hides the bits above its width.
    int cellCount() const { return width > 32 ? kMaxRegisterBits : 32; }

    bool empty() const
    {
        return name.empty() && description.empty() && !address && !widthGiven && !resetValue &&
               !resetMask && access == FieldAccess::Unspecified && fields.empty();
    }
};

} // namespace tessarin
