#pragma once
// The register structures a header declares: "typedef struct { __IO uint32_t
// CR1; ... } USART_TypeDef;" names a peripheral's registers, and "typedef
// union { struct { uint32_t EN:1; ... } bit; uint32_t reg; } X_CTRL_Type;"
// a register's bits. Everything else in the C code is passed over.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/header/HeaderSource.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

struct TypeMember {
    std::string name;       // empty for padding (": 3") and for unnamed aggregates
    std::string typeName;   // the last word of its type: uint32_t, X_CTRL_Type, ...
    int width = 0;          // bits of an integer type; 0 when not an integer type known here
    FieldAccess access = FieldAccess::Unspecified; // from __I / __O / __IO (and __IM ...) or const
    int bitfield = -1;      // the width after ':', -1 when none
    std::size_t line = 0;
    std::string comment;
    // A structure or union written in place ("struct { ... } bit;").
    bool aggregate = false;
    bool isUnion = false;
    std::vector<TypeMember> members;
};

struct HeaderType {
    std::string name; // the typedef's name, or the tag of "struct tag { ... };"
    bool isUnion = false;
    std::vector<TypeMember> members; // unnamed inner aggregates flattened in
    std::size_t line = 0;
};

struct IntegerType {
    int width = 32;
    FieldAccess access = FieldAccess::Unspecified;
};

struct HeaderTypes {
    std::vector<HeaderType> aggregates;
    // "typedef volatile const uint32_t RoReg;": names of integer types.
    std::unordered_map<std::string, IntegerType> integers;
};

HeaderTypes typesOf(const std::vector<SourceLine>& lines);

// The bits of a bitfield structure as a little-endian target's compiler
// lays them out: each field after the one before, a field that would cross
// its type's unit starting the next unit, ": 0" closing the unit.
struct BitfieldPlace {
    const TypeMember* member;
    int lsb;
};
std::vector<BitfieldPlace> bitfieldPlaces(const std::vector<TypeMember>& members);

} // namespace tessarin
