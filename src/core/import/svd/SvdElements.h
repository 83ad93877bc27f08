#pragma once
// The CMSIS-SVD elements the reader knows: those whose text it reads, those
// that open a level (peripheral, cluster, register, field, enumerated
// values), those it passes over on purpose because they describe no bits
// (listed in tspr(1)), and those it notes as not kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarin::svd {

// Elements whose text is read.
enum class Leaf {
    Name,
    Description,
    BaseAddress,
    AddressOffset,
    Size,
    Access,
    ResetValue,
    ResetMask,
    Dim,
    DimIncrement,
    DimIndex,
    BitOffset,
    BitWidth,
    Lsb,
    Msb,
    BitRange,
    ModifiedWriteValues,
    ReadAction,
    AlternateRegister,
    AlternateGroup,
    Usage,
    Value,
    IsDefault,
    Count
};
constexpr std::size_t kLeafCount = static_cast<std::size_t>(Leaf::Count);

constexpr std::uint32_t leafBit(Leaf leaf)
{
    return std::uint32_t{1} << static_cast<unsigned>(leaf);
}

// Where the reader is.
enum class Context {
    Root,
    Device,
    Peripherals,
    Peripheral,
    Registers,
    Cluster,
    Register,
    Fields,
    Field,
    EnumSet,
    EnumValue,
    Text, // an element whose text is read
    Skip, // an element passed over, with all it holds
};

std::optional<Leaf> leafNamed(std::string_view name);
bool readsLeaf(Context context, Leaf leaf);
// The level an element opens inside CONTEXT, if it opens one.
std::optional<Context> childContext(Context parent, std::string_view name);
// Known, and of no use to a profile: not noted.
bool passedOver(Context context, std::string_view name);
// Known, and saying something about registers a profile has no place for.
bool notKept(Context context, std::string_view name);

} // namespace tessarin::svd
