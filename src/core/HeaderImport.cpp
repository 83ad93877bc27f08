#include "HeaderImport.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ConstExpr.h"
#include "FileBytes.h"
#include "HeaderMacros.h"
#include "HeaderNotes.h"
#include "HeaderRegisterNames.h"
#include "HeaderSource.h"
#include "HeaderTypes.h"
#include "ProfileWriter.h"
#include "SafeFileName.h"

namespace tessarin {

namespace {

// Underscores looked at when a macro is tested for a field's name in front
// of it: far more than real names have.
constexpr std::size_t kMaxUnderscores = 24;
// Parts of a name the register is looked for in when the header has no
// structure to tell.
constexpr std::size_t kMaxNameParts = 32;

enum class Part { Pos, Msk, Shift, Mask, Lsb, Msb, Bits, Reset, Access };

struct Ending {
    const char* text;
    Part part;
};

constexpr Ending kEndings[] = {{"_Pos", Part::Pos},   {"_Msk", Part::Msk},     {"_SHIFT", Part::Shift},
                               {"_MASK", Part::Mask}, {"_LSB", Part::Lsb},     {"_MSB", Part::Msb},
                               {"_BITS", Part::Bits}, {"_RESET", Part::Reset}, {"_ACCESS", Part::Access}};

// What a register's own name carries, not one of its fields.
const char* const kRegisterEndings[] = {"_REG_OFST",   "_OFFSET",  "_OFST", "_RESETVALUE", "_RESET_VALUE",
                                        "_RST_VALUE", "_RESET",   "_BITS", "_MASK"};

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string hex(std::uint64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return "0x" + text;
}

// One run of set bits within 32: its low bit and width.
std::optional<std::pair<int, int>> contiguousBits(std::uint64_t mask)
{
    if (mask == 0 || mask > 0xFFFFFFFFull)
        return std::nullopt;
    int low = 0;
    while (!((mask >> low) & 1u))
        ++low;
    const std::uint64_t run = mask >> low;
    if ((run & (run + 1)) != 0)
        return std::nullopt;
    int width = 0;
    while ((run >> width) & 1u)
        ++width;
    return std::make_pair(low, width);
}

std::uint64_t maskOf(int lsb, int width)
{
    return ((std::uint64_t{1} << width) - 1) << lsb;
}

// A description as vendors write it beside a macro or member, without the
// marks of their documentation tools: "/*!< ... */", "\brief (NAME) ...".
std::string cleanComment(std::string text)
{
    auto trimFront = [&] {
        const auto first = text.find_first_not_of(" !<*/\t");
        text.erase(0, first == std::string::npos ? text.size() : first);
    };
    trimFront();
    for (const char* tool : {"\\brief", "@brief"}) {
        if (text.compare(0, std::string(tool).size(), tool) == 0) {
            text.erase(0, std::string(tool).size());
            trimFront();
        }
    }
    if (!text.empty() && text[0] == '(') {
        const auto close = text.find(')');
        if (close != std::string::npos &&
            std::all_of(text.begin() + 1, text.begin() + static_cast<long>(close), isIdentifierChar)) {
            text.erase(0, close + 1);
            trimFront();
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '*' || text.back() == '/'))
        text.pop_back();
    return text;
}

std::optional<std::pair<FieldAccess, std::string>> accessOf(const std::string& body)
{
    std::string word = body;
    word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
    word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
    if (word == "RO")
        return std::make_pair(FieldAccess::ReadOnly, std::string());
    if (word == "WO" || word == "WF")
        return std::make_pair(FieldAccess::WriteOnly, std::string());
    if (word == "RW" || word == "SC")
        return std::make_pair(FieldAccess::ReadWrite, std::string());
    if (word == "WC")
        return std::make_pair(FieldAccess::ReadWrite, std::string("oneToClear"));
    if (word == "RF")
        return std::make_pair(FieldAccess::ReadOnly, std::string());
    return std::nullopt;
}

// "#define __IO volatile": a qualifier, no value to place.
bool onlyKeywords(const std::string& body)
{
    static const std::unordered_set<std::string> keywords = {
        "volatile", "const", "static", "inline", "extern", "register", "restrict", "unsigned",
        "signed", "int", "long", "short", "char", "void", "__inline", "__volatile__", "__const"};
    std::size_t letters = 0;
    for (const std::string& word : identifiersIn(body)) {
        if (!keywords.count(word))
            return false;
        letters += word.size();
    }
    return std::count_if(body.begin(), body.end(), [](char c) { return c != ' ' && c != '\t'; }) ==
           static_cast<long>(letters);
}

struct Child {
    const Macro* macro;
    std::string suffix; // the name after the field's and its "_"
    ConstValue value;
};

struct Field {
    std::string base; // the macro name the field's macros share
    int lsb = 0;
    int width = 1;
    std::size_t line = 0;
    std::string description;  // beside the field's own name, or its bitfield
    std::string positionComment;
    std::string bitfieldComment;
    FieldAccess access = FieldAccess::Unspecified;
    std::string modifiedWriteValues;
    std::optional<std::uint64_t> reset; // unshifted
    std::vector<const Macro*> macros;
    std::vector<Child> children;
    std::string registerName;

    std::string shortName() const { return base.substr(registerName.size() + 1); }
    std::uint64_t mask() const { return maskOf(lsb, width); }
};

// The macros of one field, by the ending that gives each its part.
struct Family {
    std::map<Part, const Macro*> parts;
    const Macro* bare = nullptr;
    bool real() const
    {
        return parts.count(Part::Pos) || parts.count(Part::Msk) || parts.count(Part::Shift) ||
               parts.count(Part::Lsb) || parts.count(Part::Mask);
    }
};

class Importer
{
public:
    Importer(const std::string& text, const std::string& fileName)
        : fileName_(fileName),
          lines_(sourceLines(text)),
          macros_(macrosOf(lines_)),
          table_(macroTable(macros_)),
          types_(typesOf(lines_)),
          names_(lines_, macros_, table_, types_),
          evaluator_(table_),
          notes_(fileName)
    {
    }

    ImportResult run()
    {
        for (const Macro& m : macros_)
            if (!m.functionLike && !m.body.empty() && table_.at(m.name) == &m && !onlyKeywords(m.body))
                objects_.push_back(&m);
        for (const Macro* m : objects_)
            if (names_.isStructural(m))
                placed_.insert(m);

        readFamilies();
        readOtherMacros();
        placeFields();
        buildRegisters();
        placeReferenced();
        noteLeftovers();
        if (result_.profiles.empty())
            notes_.add(nothingImportedReason());
        notes_.writeTo(result_.notes);
        return std::move(result_);
    }

private:
    struct Register {
        std::string name;
        RegisterSource source;
        std::vector<Field*> fields;
        std::size_t line = 0;
    };

    bool isPlaced(const Macro* m) const { return placed_.count(m) != 0; }

    void refuse(const std::string& family, const Macro* m, const std::string& reason)
    {
        notes_.add(family, m->line, m->name, reason);
        noted_.insert(m);
    }

    std::optional<ConstValue> valueOf(const Macro* m, const std::string& family)
    {
        const auto value = evaluator_.valueOf(*m);
        if (!value)
            refuse(family, m, "value is not a constant this import reads: " + m->body);
        return value;
    }

    // The field whose name, and a "_", NAME starts with.
    Field* fieldBefore(const std::string& name) const
    {
        std::size_t count = 0;
        for (std::size_t i = name.size() - 1; i-- > 1 && count < kMaxUnderscores;) {
            if (name[i] != '_')
                continue;
            ++count;
            if (const auto found = fieldByName_.find(name.substr(0, i)); found != fieldByName_.end())
                return found->second;
        }
        return nullptr;
    }

    // The register NAME less one of its own endings names, if any.
    std::optional<std::string> registerAttributeOf(const std::string& name) const
    {
        for (const char* ending : kRegisterEndings)
            if (endsWith(name, ending)) {
                const std::string reg = name.substr(0, name.size() - std::string(ending).size());
                if (names_.isRegister(reg) || registers_.count(reg))
                    return reg;
            }
        return std::nullopt;
    }

    void readFamilies()
    {
        std::map<std::string, Family> families; // sorted: the same order on every run
        for (const Macro* m : objects_) {
            if (isPlaced(m))
                continue;
            for (const Ending& ending : kEndings)
                if (endsWith(m->name, ending.text))
                    families[m->name.substr(0, m->name.size() - std::string(ending.text).size())].parts[ending.part] = m;
        }
        for (auto& [base, family] : families) {
            // pico's NAME_BITS, _MSB, _RESET and _ACCESS belong to a field
            // only beside its NAME_LSB; a register has _BITS and _RESET too.
            if (!family.parts.count(Part::Lsb))
                for (const Part part : {Part::Msb, Part::Bits, Part::Reset, Part::Access})
                    family.parts.erase(part);
            // NAME_MASK alone is a register's mask of defined bits (ASF).
            if (family.parts.count(Part::Mask) && !family.parts.count(Part::Shift) && names_.isRegister(base))
                family.parts.erase(Part::Mask);
            if (!family.real())
                continue;
            if (const auto bare = table_.find(base);
                bare != table_.end() && !bare->second->functionLike && !bare->second->body.empty())
                family.bare = bare->second;
            for (const auto& part : family.parts)
                familyMember_.insert(part.second);
            if (family.bare)
                familyMember_.insert(family.bare);
            readField(base, family);
        }
    }

    void readField(const std::string& base, const Family& family)
    {
        auto part = [&](Part p) -> const Macro* {
            const auto found = family.parts.find(p);
            return found != family.parts.end() ? found->second : nullptr;
        };
        std::vector<const Macro*> members;
        for (const auto& p : family.parts)
            members.push_back(p.second);
        if (family.bare)
            members.push_back(family.bare);
        std::sort(members.begin(), members.end(), [](const Macro* a, const Macro* b) { return a->line < b->line; });
        auto refuseAll = [&](const Macro* shown, const std::string& reason) {
            refuse(base, shown, reason);
            for (const Macro* m : members)
                noted_.insert(m);
        };

        const Macro* position = part(Part::Pos) ? part(Part::Pos) : part(Part::Shift) ? part(Part::Shift) : part(Part::Lsb);
        const Macro* mask = part(Part::Msk)    ? part(Part::Msk)
                            : part(Part::Mask) ? part(Part::Mask)
                            : part(Part::Bits) ? part(Part::Bits)
                                               : family.bare;
        const char* maskEnding = part(Part::Shift) ? "_MASK" : part(Part::Lsb) ? "_BITS" : "_Msk";

        std::optional<std::uint64_t> lsb;
        if (position) {
            const auto value = evaluator_.valueOf(*position);
            if (!value) {
                refuseAll(position, "value is not a constant this import reads: " + position->body);
                return;
            }
            lsb = value->value;
        }
        Field field;
        field.base = base;
        field.line = members.front()->line;
        field.macros = members;
        if (mask) {
            const auto value = evaluator_.valueOf(*mask);
            if (!value) {
                refuseAll(mask, "value is not a constant this import reads: " + mask->body);
                return;
            }
            auto bits = contiguousBits(value->value);
            // libopencm3 writes some masks unshifted beside their _SHIFT.
            if (bits && lsb && bits->first == 0 && *lsb > 0 && *lsb < 32)
                bits = contiguousBits(value->value << *lsb);
            if (!bits) {
                refuseAll(mask, "mask is not one run of bits within 32");
                return;
            }
            if (lsb && static_cast<std::uint64_t>(bits->first) != *lsb) {
                refuseAll(mask, "mask starts at bit " + std::to_string(bits->first) + " but " + position->name +
                                    " is " + std::to_string(*lsb));
                return;
            }
            field.lsb = bits->first;
            field.width = bits->second;
        } else if (const Macro* msb = part(Part::Msb); msb && lsb) {
            const auto high = evaluator_.valueOf(*msb);
            if (!high || high->value < *lsb || high->value > 31) {
                refuseAll(msb, "bits " + std::to_string(*lsb) + " to " + msb->body + " are not bits of a register");
                return;
            }
            field.lsb = static_cast<int>(*lsb);
            field.width = static_cast<int>(high->value - *lsb + 1);
        } else {
            refuseAll(position, "no " + base + maskEnding + " beside it, so its width is unknown");
            return;
        }
        if (const Macro* msb = part(Part::Msb); msb && mask) {
            const auto high = evaluator_.valueOf(*msb);
            if (!high || high->value != static_cast<std::uint64_t>(field.lsb + field.width - 1)) {
                refuseAll(msb, "mask ends at bit " + std::to_string(field.lsb + field.width - 1) + " but " +
                                   msb->name + " is " + msb->body);
                return;
            }
        }
        if (const Macro* reset = part(Part::Reset)) {
            const auto value = evaluator_.valueOf(*reset);
            if (value && value->value < (std::uint64_t{1} << field.width))
                field.reset = value->value;
            else
                refuse(base, reset, "reset value " + reset->body + " does not fit the field's " +
                                        std::to_string(field.width) + " bits");
        }
        if (const Macro* access = part(Part::Access)) {
            if (const auto known = accessOf(access->body)) {
                field.access = known->first;
                field.modifiedWriteValues = known->second;
            } else {
                refuse(base, access, "access " + access->body + " is not one this import knows");
            }
        }
        if (family.bare)
            field.description = cleanComment(family.bare->comment);
        if (position)
            field.positionComment = cleanComment(position->comment);
        for (const Macro* m : members)
            if (!noted_.count(m))
                placed_.insert(m);
        addField(std::move(field));
    }

    void addField(Field field)
    {
        fields_.push_back(std::make_unique<Field>(std::move(field)));
        fieldByName_[fields_.back()->base] = fields_.back().get();
    }

    // Every macro outside a field family: a register's own attribute, a
    // field's bit or enumerated value, an alias, or a field written as a
    // mask or a shifted bit.
    void readOtherMacros()
    {
        std::vector<std::pair<const Macro*, ConstValue>> candidates;
        for (const Macro* m : objects_) {
            if (isPlaced(m) || familyMember_.count(m) || noted_.count(m))
                continue;
            if (registerAttributeOf(m->name)) {
                attributes_.push_back(m);
                placed_.insert(m);
                continue;
            }
            if (Field* field = fieldBefore(m->name); field && !outsideOf(*field, m)) {
                addChild(*field, m);
                continue;
            }
            if (aliasTarget(m)) {
                aliases_.push_back(m);
                continue;
            }
            const auto value = evaluator_.valueOf(*m);
            if (!value) {
                leftovers_.push_back({m, "value is not a constant this import reads: " + m->body});
                continue;
            }
            if (restatesBits(m, *value)) {
                placed_.insert(m);
                continue;
            }
            const bool underRegister = names_.registerOf(m->name).has_value();
            if (!underRegister && !value->shifted) {
                leftovers_.push_back({m, "not a bit position, mask or shifted bit"});
                continue;
            }
            if (!contiguousBits(value->value)) {
                leftovers_.push_back({m, value->value == 0 && !value->shifted ? "not a bit position, mask or shifted bit"
                                                                              : "mask is not one run of bits within 32"});
                continue;
            }
            candidates.emplace_back(m, *value);
        }
        // By name, so that a mask comes before the NAME_0, NAME_1 and
        // NAME_VALUE macros written under it.
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
        for (const auto& [m, value] : candidates) {
            if (Field* field = fieldBefore(m->name); field && !outsideOf(*field, m)) {
                addChild(*field, m);
                continue;
            }
            const auto bits = contiguousBits(value.value);
            Field field;
            field.base = m->name;
            field.lsb = bits->first;
            field.width = bits->second;
            field.line = m->line;
            field.macros = {m};
            field.description = cleanComment(m->comment);
            placed_.insert(m);
            addField(std::move(field));
        }
        // Values of 0 and the like, under a field that is only a mask.
        std::vector<Leftover> rest;
        for (Leftover& leftover : leftovers_) {
            if (Field* field = fieldBefore(leftover.macro->name))
                addChild(*field, leftover.macro);
            else
                rest.push_back(std::move(leftover));
        }
        leftovers_ = std::move(rest);
    }

    // A shifted bit under a field's name but clear of its bits is a field
    // of its own (TMR_VAL_OVF beside TMR_VAL), not one of its values.
    bool outsideOf(const Field& field, const Macro* m)
    {
        const auto value = evaluator_.valueOf(*m);
        return value && value->shifted && contiguousBits(value->value) && (value->value & field.mask()) == 0;
    }

    // "#define X_ALL (X_A | X_B)": bits other macros name already.
    bool restatesBits(const Macro* m, const ConstValue& value)
    {
        std::uint64_t named = 0;
        for (const std::string& word : identifiersIn(m->body)) {
            const auto found = table_.find(word);
            if (found == table_.end() || found->second->functionLike)
                continue;
            if (const auto bits = evaluator_.valueOf(*found->second); bits && bits->shifted)
                named |= bits->value;
        }
        return named != 0 && (value.value & ~named) == 0;
    }

    const Macro* aliasTarget(const Macro* m) const
    {
        std::string body = m->body;
        while (body.size() > 2 && body.front() == '(' && body.back() == ')')
            body = body.substr(1, body.size() - 2);
        if (body.empty() || !isIdentifierStart(body[0]) ||
            !std::all_of(body.begin(), body.end(), isIdentifierChar))
            return nullptr;
        const auto found = table_.find(body);
        return found != table_.end() && !found->second->functionLike && found->second != m ? found->second : nullptr;
    }

    void addChild(Field& field, const Macro* m)
    {
        const auto value = valueOf(m, field.base);
        if (!value)
            return;
        field.children.push_back({m, m->name.substr(field.base.size() + 1), *value});
    }

    void placeFields()
    {
        std::vector<Field*> unplaced;
        for (const auto& field : fields_) {
            if (const auto match = names_.registerOf(field->base)) {
                field->registerName = match->name;
                registerFor(match->name, match->source);
            } else {
                unplaced.push_back(field.get());
            }
        }
        placeByShape(unplaced);
    }

    // No structure names these fields' registers: a register is the
    // shortest prefix that names a field directly (PREFIX_FIELD, with no
    // "_" in FIELD) or, from its second part on, gathers fields that do not
    // overlap. The fields of two registers of one peripheral overlap at
    // bit 0 almost always, so a peripheral's name alone is not taken.
    void placeByShape(const std::vector<Field*>& fields)
    {
        struct Node {
            bool namesField = false;
            bool overlap = false;
            std::uint64_t mask = 0;
        };
        std::unordered_map<std::string, Node> nodes;
        std::vector<std::vector<std::size_t>> cuts(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::string& base = fields[f]->base;
            for (std::size_t i = 1; i + 1 < base.size() && cuts[f].size() < kMaxNameParts; ++i)
                if (base[i] == '_' && base[i - 1] != '_')
                    cuts[f].push_back(i);
            for (std::size_t c = 0; c < cuts[f].size(); ++c) {
                Node& node = nodes[base.substr(0, cuts[f][c])];
                node.overlap = node.overlap || (node.mask & fields[f]->mask()) != 0;
                node.mask |= fields[f]->mask();
                node.namesField = node.namesField || c + 1 == cuts[f].size();
            }
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            Field& field = *fields[f];
            if (cuts[f].empty() || cuts[f].size() >= kMaxNameParts) {
                dropField(field);
                notes_.add(field.base, field.line, field.base, "no register name in front of the field");
                field.registerName.clear();
                continue;
            }
            for (std::size_t c = 0; c < cuts[f].size(); ++c) {
                const std::string prefix = field.base.substr(0, cuts[f][c]);
                const Node& node = nodes.at(prefix);
                if (node.namesField || (c >= 1 && !node.overlap)) {
                    field.registerName = prefix;
                    break;
                }
            }
            registerFor(field.registerName, RegisterSource{});
        }
    }

    // Its note speaks for all its macros.
    void dropField(const Field& field)
    {
        for (const Macro* m : field.macros) {
            placed_.erase(m);
            noted_.insert(m);
        }
        for (const Child& child : field.children)
            noted_.insert(child.macro);
    }

    Register& registerFor(const std::string& name, const RegisterSource& source)
    {
        auto [at, added] = registers_.try_emplace(name);
        if (added) {
            at->second.name = name;
            at->second.source = source;
            at->second.line = source.line;
        }
        return at->second;
    }

    void buildRegisters()
    {
        for (const RegisterMatch& declared : names_.declared())
            registerFor(declared.name, declared.source);
        for (const auto& field : fields_) {
            if (field->registerName.empty())
                continue;
            Register& reg = registers_.at(field->registerName);
            reg.fields.push_back(field.get());
            if (!reg.line || field->line < reg.line)
                reg.line = field->line;
        }
        // A register's attributes named after registers found only now.
        std::vector<Leftover> rest;
        for (Leftover& leftover : leftovers_) {
            if (registerAttributeOf(leftover.macro->name)) {
                attributes_.push_back(leftover.macro);
                placed_.insert(leftover.macro);
            } else {
                rest.push_back(std::move(leftover));
            }
        }
        leftovers_ = std::move(rest);

        std::vector<Register*> ordered;
        for (auto& entry : registers_)
            ordered.push_back(&entry.second);
        std::sort(ordered.begin(), ordered.end(), [](const Register* a, const Register* b) {
            return a->line != b->line ? a->line < b->line : a->name < b->name;
        });
        result_.profiles.reserve(std::min(ordered.size(), kMaxImportedProfiles));
        const bool inShifted = preferInPlace();
        for (Register* reg : ordered) {
            if (reg->fields.empty() && !reg->source.declared)
                continue;
            if (result_.profiles.size() >= kMaxImportedProfiles) {
                notes_.add(tooManyRegistersNote(), reg->line);
                break;
            }
            addUnionFields(*reg);
            result_.profiles.push_back(profileOf(*reg, inShifted));
        }
    }

    // The bitfield union's fields that no macro names; the groups of its
    // other structures ("vec") describe bits its fields name already.
    void addUnionFields(Register& reg)
    {
        if (!reg.source.bitfields)
            return;
        std::uint64_t unionBits = 0;
        for (const BitfieldPlace& place : bitfieldPlaces(reg.source.bitfields->members)) {
            const std::string base = reg.name + "_" + place.member->name;
            unionBits |= maskOf(place.lsb, place.member->bitfield);
            const auto known = std::find_if(reg.fields.begin(), reg.fields.end(),
                                            [&](const Field* f) { return f->base == base; });
            if (known != reg.fields.end()) {
                (*known)->bitfieldComment = bitfieldComment(place.member->comment);
                if ((*known)->lsb != place.lsb || (*known)->width != place.member->bitfield)
                    notes_.add(base, place.member->line, place.member->name,
                               "the bitfield is bits " + std::to_string(place.lsb) + ".." +
                                   std::to_string(place.lsb + place.member->bitfield - 1) +
                                   " but its macros say " + std::to_string((*known)->lsb) + ".." +
                                   std::to_string((*known)->lsb + (*known)->width - 1) + "; the macros are kept");
                continue;
            }
            Field field;
            field.base = base;
            field.lsb = place.lsb;
            field.width = place.member->bitfield;
            field.line = place.member->line;
            field.bitfieldComment = bitfieldComment(place.member->comment);
            field.registerName = reg.name;
            addField(std::move(field));
            reg.fields.push_back(fields_.back().get());
        }
        const auto& views = reg.source.views;
        reg.fields.erase(std::remove_if(reg.fields.begin(), reg.fields.end(),
                                        [&](const Field* f) {
                                            return (f->mask() & unionBits) != 0 &&
                                                   std::find(views.begin(), views.end(), f->shortName()) != views.end();
                                        }),
                         reg.fields.end());
    }

    // "bit:  2.. 3  Timer Counter Mode": the words after the bit numbers.
    static std::string bitfieldComment(const std::string& comment)
    {
        std::string text = cleanComment(comment);
        if (text.compare(0, 4, "bit:") != 0)
            return text;
        const auto words = text.find_first_not_of("0123456789. ", 4);
        return words == std::string::npos ? std::string() : text.substr(words);
    }

    // The description beside the field's own name; else beside its
    // position, unless that only says it is the position of the field.
    static std::string descriptionOf(const Field& field)
    {
        if (!field.description.empty())
            return field.description;
        const std::string name = field.shortName();
        if (!field.positionComment.empty() && field.positionComment.find(name + " field") == std::string::npos)
            return field.positionComment;
        return field.bitfieldComment;
    }

    // Whether enumerated values written without a shift are in place (ST)
    // or plain numbers (Nordic): the fields where only one reading fits
    // decide for those where both do.
    bool preferInPlace() const
    {
        int inPlace = 0;
        int plain = 0;
        for (const auto& field : fields_) {
            bool shiftedFits = true;
            bool plainFits = true;
            bool any = false;
            for (const Child& child : field->children) {
                if (child.value.shifted || endsWith(child.suffix, "_Val"))
                    continue;
                any = true;
                shiftedFits = shiftedFits && (child.value.value & ~field->mask()) == 0;
                plainFits = plainFits && child.value.value < (std::uint64_t{1} << field->width);
            }
            if (any && shiftedFits != plainFits)
                ++(shiftedFits ? inPlace : plain);
        }
        return inPlace > plain;
    }

    void readChildren(Field& field, FieldDescription& out, bool preferShifted)
    {
        bool shiftedFits = true;
        bool plainFits = true;
        for (const Child& child : field.children) {
            if (child.value.shifted || endsWith(child.suffix, "_Val"))
                continue;
            shiftedFits = shiftedFits && (child.value.value & ~field.mask()) == 0;
            plainFits = plainFits && child.value.value < (std::uint64_t{1} << field.width);
        }
        const bool inPlace = shiftedFits && plainFits ? preferShifted : shiftedFits;
        const std::string name = field.shortName();

        for (const Child& child : field.children) {
            const std::string& suffix = child.suffix;
            const std::uint64_t v = child.value.value;
            const bool digits = std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (digits && suffix.size() < 3 && std::stoi(suffix) < field.width &&
                v == (std::uint64_t{1} << (field.lsb + std::stoi(suffix)))) {
                placed_.insert(child.macro); // NAME_0, NAME_1..: its bits one by one
                continue;
            }
            std::string enumName = suffix;
            bool shifted = inPlace;
            if (child.value.shifted)
                shifted = true;
            if (endsWith(enumName, "_Val")) {
                enumName.erase(enumName.size() - 4);
                shifted = false;
            }
            if (enumName.compare(0, 6, "VALUE_") == 0 && enumName.size() > 6)
                enumName.erase(0, 6);
            if (enumName[0] >= '0' && enumName[0] <= '9')
                enumName = name + "_" + enumName; // "STOP_1": the name a reader looks for
            std::optional<std::uint64_t> fieldValue;
            if (shifted && (v & ~field.mask()) == 0)
                fieldValue = v >> field.lsb;
            else if (!shifted && v < (std::uint64_t{1} << field.width))
                fieldValue = v;
            if (!fieldValue) {
                refuse(field.base, child.macro,
                       hex(v) + (shifted ? " is not within the bits of " : " does not fit the width of ") + name +
                           " (bits " + std::to_string(field.lsb) + ".." +
                           std::to_string(field.lsb + field.width - 1) + ")");
                continue;
            }
            const auto sameName = std::find_if(out.enums.begin(), out.enums.end(),
                                               [&](const EnumeratedValue& e) { return e.name == enumName; });
            const auto sameValue = std::find_if(out.enums.begin(), out.enums.end(),
                                                [&](const EnumeratedValue& e) { return e.value == *fieldValue; });
            if (sameName != out.enums.end() && sameName->value == *fieldValue) {
                placed_.insert(child.macro); // NAME_X_Val and NAME_X: one value twice
                if (sameName->description.empty())
                    sameName->description = cleanComment(child.macro->comment);
                continue;
            }
            if (sameName != out.enums.end() || sameValue != out.enums.end()) {
                const EnumeratedValue& other = sameName != out.enums.end() ? *sameName : *sameValue;
                refuse(field.base, child.macro,
                       "value " + std::to_string(*fieldValue) + " of " + name + " is named " + other.name + " already");
                continue;
            }
            EnumeratedValue e;
            e.value = static_cast<std::uint32_t>(*fieldValue);
            e.name = enumName;
            e.description = cleanComment(child.macro->comment);
            out.enums.push_back(std::move(e));
            placed_.insert(child.macro);
        }
    }

    ImportedProfile profileOf(Register& reg, bool preferShifted)
    {
        ImportedProfile profile;
        RegisterDescription& out = profile.reg;
        out.name = reg.name;
        out.width = reg.source.width == 8 || reg.source.width == 16 ? reg.source.width : 32;
        out.widthGiven = out.width != 32;
        out.access = reg.source.access;
        out.description = cleanComment(reg.source.description);

        std::sort(reg.fields.begin(), reg.fields.end(),
                  [](const Field* a, const Field* b) { return a->line < b->line; });
        std::uint64_t taken = 0;
        std::vector<const Field*> kept;
        std::uint64_t fieldResets = 0;
        std::uint64_t fieldResetMask = 0;
        for (Field* field : reg.fields) {
            if (field->lsb + field->width > out.width) {
                notes_.add(field->base, field->line, field->base,
                           "bits " + std::to_string(field->lsb) + ".." + std::to_string(field->lsb + field->width - 1) +
                               " are past the " + std::to_string(out.width) + "-bit register " + reg.name);
                dropField(*field);
                continue;
            }
            if (taken & field->mask()) {
                const auto other = std::find_if(kept.begin(), kept.end(),
                                                [&](const Field* k) { return (k->mask() & field->mask()) != 0; });
                notes_.add(field->base, field->line, field->base, "overlaps " + (*other)->base);
            }
            taken |= field->mask();
            kept.push_back(field);
            FieldDescription f;
            f.name = field->shortName();
            f.lsb = field->lsb;
            f.width = field->width;
            f.access = field->access;
            f.modifiedWriteValues = field->modifiedWriteValues;
            f.description = descriptionOf(*field);
            readChildren(*field, f, preferShifted);
            if (field->reset) {
                fieldResets |= *field->reset << field->lsb;
                fieldResetMask |= field->mask();
            }
            out.fields.push_back(std::move(f));
        }
        readReset(reg, out, fieldResets, fieldResetMask);

        profile.captions = fieldCaptions(out);
        profile.name = safeFileName(reg.name);
        if (profile.name != reg.name)
            notes_.add("register name \"" + reg.name + "\" written as file " + profile.name + ".tspr", reg.line);
        profile.comments.push_back(reg.name);
        profile.comments.push_back("Imported from " + fileName_ + " by tspr import; bits no macro names are hidden.");
        return profile;
    }

    void readReset(const Register& reg, RegisterDescription& out, std::uint64_t fieldResets, std::uint64_t fieldMask)
    {
        for (const char* ending : {"_RESETVALUE", "_RESET_VALUE", "_RST_VALUE", "_RESET"}) {
            const auto found = table_.find(reg.name + ending);
            if (found == table_.end() || found->second->functionLike || found->second->body.empty())
                continue;
            const auto value = evaluator_.valueOf(*found->second);
            if (!value || value->value > maskOf(0, out.width)) {
                placed_.erase(found->second);
                notes_.add(reg.name, found->second->line, found->second->name,
                           "reset value " + found->second->body + " is not a value of the " +
                               std::to_string(out.width) + "-bit register");
                noted_.insert(found->second);
                continue;
            }
            out.resetValue = static_cast<std::uint32_t>(value->value);
            return;
        }
        if (fieldMask) {
            out.resetValue = static_cast<std::uint32_t>(fieldResets);
            if (fieldMask != maskOf(0, out.width))
                out.resetMask = static_cast<std::uint32_t>(fieldMask);
        }
    }

    // What a placed macro names took part too (the base addresses behind
    // an instance, the position a mask is shifted by), and an alias is
    // placed when what it names is, however long the chain.
    void placeReferenced()
    {
        std::unordered_map<const Macro*, std::vector<const Macro*>> aliasesOf;
        for (const Macro* m : aliases_)
            aliasesOf[aliasTarget(m)].push_back(m);
        std::vector<const Macro*> work(placed_.begin(), placed_.end());
        auto place = [&](const Macro* m) {
            if (!noted_.count(m) && placed_.insert(m).second)
                work.push_back(m);
        };
        while (!work.empty()) {
            const Macro* m = work.back();
            work.pop_back();
            if (const auto named = aliasesOf.find(m); named != aliasesOf.end())
                for (const Macro* alias : named->second)
                    place(alias);
            for (const std::string& word : identifiersIn(m->body)) {
                const auto found = table_.find(word);
                if (found != table_.end() && !found->second->functionLike)
                    place(found->second);
            }
        }
        for (const Macro* m : aliases_)
            if (!isPlaced(m))
                leftovers_.push_back({m, "names " + aliasTarget(m)->name + ", which is not placed"});
    }

    void noteLeftovers()
    {
        std::sort(leftovers_.begin(), leftovers_.end(),
                  [](const Leftover& a, const Leftover& b) { return a.macro->line < b.macro->line; });
        for (const Leftover& leftover : leftovers_) {
            if (isPlaced(leftover.macro))
                continue;
            notes_.add(familyOf(leftover.macro->name), leftover.macro->line, leftover.macro->name, leftover.reason);
        }
    }

    // The longest name a leftover is written under: a field's, a
    // register's, or its own.
    std::string familyOf(const std::string& name) const
    {
        std::size_t count = 0;
        for (std::size_t i = name.size(); i-- > 1 && count < kMaxUnderscores;) {
            if (name[i] != '_')
                continue;
            ++count;
            const std::string prefix = name.substr(0, i);
            if (fieldByName_.count(prefix) || registers_.count(prefix))
                return prefix;
        }
        return name;
    }

    std::string nothingImportedReason() const
    {
        if (objects_.empty())
            return "nothing imported: the header defines no macro with a value and declares no register";
        if (!fields_.empty())
            return "nothing imported: no field macro could be placed in a register";
        return "nothing imported: none of its macros describes a register's bits (NAME_Pos with NAME_Msk, "
               "NAME_LSB with NAME_BITS, NAME_SHIFT with NAME_MASK, or (1u << n)), and it declares no register";
    }

    struct Leftover {
        const Macro* macro;
        std::string reason;
    };

    const std::string fileName_;
    const std::vector<SourceLine> lines_;
    const std::vector<Macro> macros_;
    const MacroTable table_;
    const HeaderTypes types_;
    const RegisterNames names_;
    ConstExprEvaluator evaluator_;
    HeaderNotes notes_;
    ImportResult result_;

    std::vector<const Macro*> objects_; // object-like, with a value, as last defined
    std::unordered_set<const Macro*> placed_;
    std::unordered_set<const Macro*> noted_;
    std::unordered_set<const Macro*> familyMember_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::unordered_map<std::string, Field*> fieldByName_;
    std::map<std::string, Register> registers_;
    std::vector<const Macro*> attributes_;
    std::vector<const Macro*> aliases_;
    std::vector<Leftover> leftovers_;
};

} // namespace

ImportResult importHeaderText(const std::string& text, const std::string& fileName)
{
    return Importer(text, fileName).run();
}

ImportResult importHeaderFile(const wxString& path)
{
    return importDescriptionFile(path, limits::kHeaderBytes, importHeaderText);
}

} // namespace tessarin
