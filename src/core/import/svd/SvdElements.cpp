/*
 * Sorts an element name, at the level where it is met, into one of four kinds: text to read, a
 * level to open, an element to ignore, or one known but not kept. Nothing here holds state, so
 * each answer depends on the arguments alone and calls may come in any order. A leaf takes two
 * steps: leafNamed turns the name into a Leaf whatever the level, and readsLeaf then says whether
 * that level reads it. For any one level the four kinds do not overlap, and a name that fits none
 * of them gets nullopt or false throughout.
 */
#include "import/svd/SvdElements.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tessarin::svd {

namespace {

// A new Leaf needs a row here and its bit in leavesRead: without the row its name is not found,
// without the bit no level reads it.
const std::pair<std::string_view, Leaf> kLeafNames[] = {
    {"name", Leaf::Name},
    {"description", Leaf::Description},
    {"baseAddress", Leaf::BaseAddress},
    {"addressOffset", Leaf::AddressOffset},
    {"size", Leaf::Size},
    {"access", Leaf::Access},
    {"resetValue", Leaf::ResetValue},
    {"resetMask", Leaf::ResetMask},
    {"dim", Leaf::Dim},
    {"dimIncrement", Leaf::DimIncrement},
    {"dimIndex", Leaf::DimIndex},
    {"bitOffset", Leaf::BitOffset},
    {"bitWidth", Leaf::BitWidth},
    {"lsb", Leaf::Lsb},
    {"msb", Leaf::Msb},
    {"bitRange", Leaf::BitRange},
    {"modifiedWriteValues", Leaf::ModifiedWriteValues},
    {"readAction", Leaf::ReadAction},
    {"alternateRegister", Leaf::AlternateRegister},
    {"alternateGroup", Leaf::AlternateGroup},
    {"usage", Leaf::Usage},
    {"value", Leaf::Value},
    {"isDefault", Leaf::IsDefault},
};

// Shared by the four levels from device down to register. A field takes only access of these, so
// its case names that bit by itself.
constexpr std::uint32_t kProperties =
    leafBit(Leaf::Size) | leafBit(Leaf::Access) | leafBit(Leaf::ResetValue) | leafBit(Leaf::ResetMask);
constexpr std::uint32_t kDimGroup = leafBit(Leaf::Dim) | leafBit(Leaf::DimIncrement) | leafBit(Leaf::DimIndex);

// The leaves a level reads, one bit each at the enumerator's position: EnumSet gives bits 0 and
// 20, 0x100001. The 23 leaves fit in 32 bits; past 32, leafBit would shift too far and the type
// must widen.
std::uint32_t leavesRead(Context context)
{
    switch (context) {
    case Context::Device:
        return leafBit(Leaf::Name) | kProperties;
    case Context::Peripheral:
        return leafBit(Leaf::Name) | leafBit(Leaf::Description) | leafBit(Leaf::BaseAddress) | kProperties |
               kDimGroup;
    case Context::Cluster:
        return leafBit(Leaf::Name) | leafBit(Leaf::Description) | leafBit(Leaf::AddressOffset) | kProperties |
               kDimGroup;
    case Context::Register:
        return leafBit(Leaf::Name) | leafBit(Leaf::Description) | leafBit(Leaf::AddressOffset) | kProperties |
               kDimGroup | leafBit(Leaf::ModifiedWriteValues) | leafBit(Leaf::ReadAction) |
               leafBit(Leaf::AlternateRegister) | leafBit(Leaf::AlternateGroup);
    // All three spellings of a bit position are accepted: bitOffset with bitWidth, lsb with msb,
    // and bitRange.
    case Context::Field:
        return leafBit(Leaf::Name) | leafBit(Leaf::Description) | leafBit(Leaf::Access) | kDimGroup |
               leafBit(Leaf::BitOffset) | leafBit(Leaf::BitWidth) | leafBit(Leaf::Lsb) | leafBit(Leaf::Msb) |
               leafBit(Leaf::BitRange) | leafBit(Leaf::ModifiedWriteValues) | leafBit(Leaf::ReadAction);
    case Context::EnumSet:
        return leafBit(Leaf::Name) | leafBit(Leaf::Usage);
    case Context::EnumValue:
        return leafBit(Leaf::Name) | leafBit(Leaf::Description) | leafBit(Leaf::Value) | leafBit(Leaf::IsDefault);
    // Levels that only group others, such as Peripherals or Fields, read no text of their own.
    default:
        return 0;
    }
}

bool among(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::optional<Leaf> leafNamed(std::string_view name)
{
    for (const auto& [spelled, leaf] : kLeafNames)
        if (spelled == name)
            return leaf;
    return std::nullopt;
}

bool readsLeaf(Context context, Leaf leaf)
{
    // A known leaf at the wrong level gives false: baseAddress is bit 2, which Cluster's set
    // lacks.
    return (leavesRead(context) & leafBit(leaf)) != 0;
}

std::optional<Context> childContext(Context parent, std::string_view name)
{
    switch (parent) {
    case Context::Root:
        return name == "device" ? std::optional(Context::Device) : std::nullopt;
    case Context::Device:
        return name == "peripherals" ? std::optional(Context::Peripherals) : std::nullopt;
    case Context::Peripherals:
        return name == "peripheral" ? std::optional(Context::Peripheral) : std::nullopt;
    case Context::Peripheral:
        return name == "registers" ? std::optional(Context::Registers) : std::nullopt;
    case Context::Registers:
    // A cluster holds registers and clusters directly, with no "registers" element between, so it
    // shares this case. Clusters may therefore nest, and no depth limit is applied here.
    case Context::Cluster:
        if (name == "register")
            return Context::Register;
        return name == "cluster" ? std::optional(Context::Cluster) : std::nullopt;
    case Context::Register:
        return name == "fields" ? std::optional(Context::Fields) : std::nullopt;
    case Context::Fields:
        return name == "field" ? std::optional(Context::Field) : std::nullopt;
    case Context::Field:
        return name == "enumeratedValues" ? std::optional(Context::EnumSet) : std::nullopt;
    case Context::EnumSet:
        return name == "enumeratedValue" ? std::optional(Context::EnumValue) : std::nullopt;
    // EnumValue, Text and Skip open nothing, whatever the name.
    default:
        return std::nullopt;
    }
}

bool passedOver(Context context, std::string_view name)
{
    switch (context) {
    case Context::Device:
        // "description" is also a leaf name, but leavesRead omits it for a device, so it has to be
        // listed here.
        return among(name, {"vendor", "vendorID", "series", "version", "description", "licenseText", "cpu",
                            "headerSystemFilename", "headerDefinitionsPrefix", "addressUnitBits", "width"});
    case Context::Peripheral:
        return among(name, {"version", "alternatePeripheral", "groupName", "prependToName", "appendToName",
                            "headerStructName", "disableCondition", "addressBlock", "interrupt", "dimName",
                            "dimArrayIndex"});
    case Context::Cluster:
        return among(name, {"alternateCluster", "headerStructName", "dimName", "dimArrayIndex"});
    case Context::Register:
        return among(name, {"displayName", "dataType", "dimName", "dimArrayIndex"});
    case Context::Field:
        return among(name, {"dimName", "dimArrayIndex"});
    case Context::EnumSet:
        return among(name, {"headerEnumName"});
    default:
        return false;
    }
}

// Tested by name first, since one element can occur at several levels; at a level not listed for
// it the answer is false.
bool notKept(Context context, std::string_view name)
{
    if (name == "protection")
        return context == Context::Device || context == Context::Peripheral || context == Context::Cluster ||
               context == Context::Register;
    if (name == "writeConstraint")
        return context == Context::Register || context == Context::Field;
    return name == "vendorExtensions" && context == Context::Device;
}

} // namespace tessarin::svd
