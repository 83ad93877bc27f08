#pragma once
// Which part of a macro name is the register: the names a header declares
// for its registers, looked up from the longest prefix down. Vendors put
// underscores in peripheral, register and field names alike, so no fixed
// underscore can tell them apart; the header's own structure can.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/header/HeaderMacros.h"
#include "import/header/HeaderTypes.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

// Names longer than this are no register's or field's: real ones stay
// under a hundred characters, and each lookup copies parts of the name.
constexpr std::size_t kMaxMacroNameLength = 256;

struct RegisterSource {
    int width = 32;
    FieldAccess access = FieldAccess::Unspecified;
    std::string description;
    std::size_t line = 0;
    // Declared on its own (a bitfield union, an offset or reset macro, an
    // MMIO accessor): a profile even when no macro names its bits.
    bool declared = false;
    bool widthStated = false; // a type gives the width; else it is 32 by default
    const TypeMember* bitfields = nullptr; // the bitfield structure of its union, when it has one
    // Groups the union's other structures name ("vec": CCBUF over CCBUF0
    // and CCBUF1): the same bits seen another way.
    std::vector<std::string> views;

    // Each member as it is by default (a member added above belongs here).
    bool saysNothing() const
    {
        const RegisterSource none;
        return width == none.width && access == none.access && description.empty() && line == none.line &&
               declared == none.declared && widthStated == none.widthStated && bitfields == none.bitfields &&
               views.empty();
    }
};

struct RegisterMatch {
    std::string name;     // the register's part of the macro name
    RegisterSource source;
};

class RegisterNames
{
public:
    // From the structures and their instances, the bitfield unions, the
    // macros that declare a register (NAME_OFFSET, NAME_RESETVALUE, MMIO32
    // accessors) and comments that call a name a register.
    RegisterNames(const std::vector<SourceLine>& lines, const std::vector<Macro>& macros, const MacroTable& table,
                  const HeaderTypes& types);

    // The longest register name that NAME starts with, followed by "_" and
    // at least one more character.
    std::optional<RegisterMatch> registerOf(const std::string& name) const;

    // NAME itself names a register.
    bool isRegister(const std::string& name) const;

    // Registers declared on their own, in the order they were declared.
    std::vector<RegisterMatch> declared() const;

    // Macros that are part of the structure rather than of the bits:
    // instances, register accessors and the macros that declared registers.
    bool isStructural(const Macro* macro) const { return structural_.count(macro) != 0; }

    // A register declared by its place (NAME_REG(i), Espressif): the one
    // whose fields the macros on LINE are, named without its name.
    std::optional<std::string> registerByPlace(std::size_t line) const;

private:
    void readUnions(const HeaderTypes& types);
    void readMacros(const std::vector<Macro>& macros, const MacroTable& table,
                    const std::unordered_map<std::string, const HeaderType*>& byName,
                    std::unordered_map<const HeaderType*, std::vector<std::string>>& instances);
    void readMarker(const Macro& m, const MacroTable& table);
    void declareByPlace(const std::string& name, const Macro& m);
    void readExterns(const std::vector<SourceLine>& lines,
                     const std::unordered_map<std::string, const HeaderType*>& byName);
    void readComments(const std::vector<SourceLine>& lines, const std::vector<Macro>& macros);
    void merge(const std::string& name, const RegisterSource& source);
    void addRegister(const std::string& name, const RegisterSource& source);
    void addStructure(const HeaderType& type, const std::vector<std::string>& instances,
                      const std::unordered_map<std::string, const HeaderType*>& byName);
    std::optional<RegisterSource> exact(const std::string& prefix) const;
    std::optional<RegisterSource> loose(const std::string& stem, const std::string& member) const;

    std::unordered_map<std::string, RegisterSource> exact_;
    // Members under each structure's stem with their underscores taken out:
    // "APB1FZ" is the register that macros spell DBGMCU_APB1_FZ_...
    std::unordered_map<std::string, RegisterSource> loose_;
    std::vector<std::string> declared_; // in the order they were declared
    std::unordered_set<std::string> declaredNames_;
    std::unordered_set<const Macro*> structural_;
    std::unordered_map<std::string, RegisterSource> unionsByRegister_; // PIC32's NAMEbits unions
    std::vector<std::pair<std::size_t, std::string>> placed_;         // by line: registers declared by place
};

// Registers for fields no structure names: for each of COUNT fields,
// whose full name and bits FIELDAT gives, how long the register part of
// its name is, 0 where there is none. A register is the shortest prefix
// that names a field directly (PREFIX_FIELD, with no "_" in FIELD) or,
// from its second part on, gathers fields that do not overlap: the fields
// of two registers of one peripheral overlap at bit 0 almost always, so a
// peripheral's name alone is not taken. The fields are asked for, not
// handed over, and the answer is a length: a header of a hundred thousand
// such fields holds no copies of them.
struct NamedBits {
    std::string_view name;
    std::uint64_t mask;
};
std::vector<std::uint32_t> registersByShape(std::size_t count, const std::function<NamedBits(std::size_t)>& fieldAt);

// A structure's name without its type suffix, and every shorter name its
// underscores end: NRF_UART_Type gives NRF_UART and UART.
std::vector<std::string> structureStems(const std::string& typeName);

} // namespace tessarin
