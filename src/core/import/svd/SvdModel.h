#pragma once
// What the SVD reader keeps of a device description: the parts a profile
// can use, already checked and converted, and nothing of the XML itself.
// Derivations (derivedFrom) and arrays (dim) are still as written; the
// importer works them out when it makes profiles.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/RegisterDescription.h"

namespace tessarin::svd {

// registerPropertiesGroup: each taken from the enclosing level (device,
// peripheral, cluster) when a level does not give it.
struct Properties {
    std::optional<std::uint64_t> size; // bits
    std::optional<FieldAccess> access;
    std::optional<std::uint64_t> resetValue;
    std::optional<std::uint64_t> resetMask;
    // The size in effect where the reset mask was given: a mask written for
    // 32-bit registers means something else to a 64-bit one that takes it.
    std::optional<std::uint64_t> maskSize;

    // What this level does not give, taken from OUTER.
    Properties over(const Properties& outer) const
    {
        Properties merged = *this;
        if (!merged.size)
            merged.size = outer.size;
        if (!merged.access)
            merged.access = outer.access;
        if (!merged.resetValue)
            merged.resetValue = outer.resetValue;
        if (merged.resetMask) {
            merged.maskSize = merged.size;
        } else {
            merged.resetMask = outer.resetMask;
            merged.maskSize = outer.maskSize ? outer.maskSize : outer.size;
        }
        return merged;
    }
};

// An array's element names, the index already put in for %s, and the
// distance from one element to the next (bytes, or bits for a field). No
// names for what is not an array: its one element has the node's name.
struct Dim {
    std::vector<std::string> names;
    std::optional<std::uint64_t> increment;
};

template <typename Node>
std::size_t elementCount(const Node& node)
{
    return node.dim.names.empty() ? 1 : node.dim.names.size();
}

template <typename Node>
const std::string& elementName(const Node& node, std::size_t index)
{
    return node.dim.names.empty() ? node.name : node.dim.names[index];
}

struct EnumValue {
    std::string name;
    std::string description;
    std::uint64_t value = 0;
    bool isDefault = false;
    std::size_t line = 0;
};

struct EnumSet {
    std::string name;
    std::string derivedFrom;
    std::optional<EnumUsage> usage; // read-write when neither it nor its base gives one
    std::vector<EnumValue> values;
    std::size_t line = 0;
};

struct Register;

struct Field {
    std::string name; // as written, %s and all
    Dim dim;
    std::string derivedFrom;
    std::optional<std::uint64_t> lsb;   // absent when the field gives no position
    std::optional<std::uint64_t> width;
    std::optional<FieldAccess> access;
    std::string modifiedWriteValues;
    std::string readAction;
    std::string description;
    std::vector<EnumSet> enumSets;
    std::size_t line = 0;
    const Register* parent = nullptr; // set once the whole file is read
};

struct Block;

struct Register {
    std::string name;
    Dim dim;
    std::string derivedFrom;
    std::optional<std::uint64_t> addressOffset;
    Properties properties;
    std::string description;
    std::string alternateRegister;
    std::string alternateGroup;
    std::string modifiedWriteValues;
    std::string readAction;
    bool hasFields = false; // a <fields> element, even an empty one
    std::vector<Field> fields;
    std::size_t line = 0;
    const Block* parent = nullptr;
};

// A peripheral, or a cluster inside one: registers and further clusters at
// an address (a peripheral's base address, a cluster's offset in its parent).
struct Block {
    std::string name;
    Dim dim;
    std::string derivedFrom;
    std::optional<std::uint64_t> address;
    Properties properties;
    std::string description;
    std::vector<Register> registers;
    std::vector<Block> clusters;
    std::size_t line = 0;
    const Block* parent = nullptr; // none for a peripheral
};

struct Device {
    std::string name;
    Properties properties;
    std::vector<Block> peripherals;
    std::size_t line = 0;
};

} // namespace tessarin::svd
