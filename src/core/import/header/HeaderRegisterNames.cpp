#include "import/header/HeaderRegisterNames.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tessarin {

namespace {

// Parts of a name a register is looked for in by shape.
constexpr std::size_t kMaxNameParts = 32;
// Underscores a name may have for the register lookup: far more than any
// real header uses, few enough that a crafted name costs nothing.
constexpr std::size_t kMaxUnderscores = 24;
// Peripheral names (the stems of structures) have at most this many.
constexpr std::size_t kMaxStemUnderscores = 4;
// Names a structure's registers go by: its own and its instances'. A
// timer type with a few dozen instances is the most a real header has.
constexpr std::size_t kMaxStems = 64;

const char* const kTypeSuffixes[] = {"_TypeDef", "_Typedef", "_Type", "_type", "_registers_t", "_registers",
                                     "_regs_t", "_regs", "_Regs", "_t"};

// Macros whose name, less this ending, is a register: what an offset or a
// reset value belongs to.
const char* const kRegisterMarkers[] = {"_REG_OFST", "_OFFSET", "_OFST", "_RESETVALUE", "_RESET_VALUE", "_RST_VALUE"};

// Endings that make a name the head of a field's macros rather than the
// marker of a register: X_OFFSET_Pos is field OFFSET's position.
const char* const kFieldEndings[] = {"_Pos", "_Msk", "_SHIFT", "_MASK", "_LSB"};

std::string withoutUnderscores(const std::string& name)
{
    std::string result;
    for (const char c : name)
        if (c != '_')
            result += c;
    return result;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::size_t> underscores(const std::string& name, std::size_t limit)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i + 1 < name.size() && at.size() < limit; ++i)
        if (name[i] == '_')
            at.push_back(i);
    return at;
}

bool isReserved(const std::string& name)
{
    return upper(name).compare(0, 8, "RESERVED") == 0;
}

int intWidth(const std::string& word)
{
    if (word == "uint8_t" || word == "char")
        return 8;
    if (word == "uint16_t" || word == "short")
        return 16;
    if (word == "uint64_t")
        return 64;
    if (word == "uint32_t" || word == "int" || word == "unsigned" || word == "long")
        return 32;
    return 0;
}

// The width of the type whose name starts at WORDS[AT], and how many
// words it takes: "unsigned long long" and "long long" are 64 bits.
std::pair<int, std::size_t> typeWidthAt(const std::vector<std::string>& words, std::size_t at)
{
    std::size_t end = at;
    if (words[end] == "unsigned" || words[end] == "signed")
        ++end;
    if (end + 1 < words.size() && words[end] == "long" && words[end + 1] == "long")
        return {64, end + 2 - at};
    return {intWidth(words[at]), 1};
}

// "(*(volatile uint32_t *)(addr))": the width it reads through a pointer.
std::optional<int> volatileWidth(std::string_view body)
{
    const auto words = identifiersIn(body);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "volatile")
            continue;
        const bool pointer = body.find('*', body.find("volatile")) != std::string_view::npos;
        for (std::size_t j = i + 1; j < words.size() && j < i + 4; ++j)
            if (const int width = typeWidthAt(words, j).first; width && pointer)
                return width;
    }
    return std::nullopt;
}

// The name of the macro a body starts by calling: MMIO32 in "MMIO32((b) + 4)".
std::string firstCall(std::string_view body)
{
    std::size_t i = body.find_first_not_of(" \t(");
    if (i == std::string::npos || !isIdentifierStart(body[i]))
        return {};
    const std::size_t start = i;
    while (i < body.size() && isIdentifierChar(body[i]))
        ++i;
    const std::size_t open = body.find_first_not_of(" \t", i);
    return open != std::string_view::npos && body[open] == '(' ? std::string(body.substr(start, i - start)) : std::string();
}

// MMIO8 .. MMIO64: the accessors libopencm3-style headers use without
// defining them (they come from a common header).
std::optional<int> mmioWidth(const std::string& name)
{
    for (const int width : {8, 16, 32, 64})
        if (name == "MMIO" + std::to_string(width))
            return width;
    return std::nullopt;
}

std::vector<std::string> registerWordsOf(const std::string& comment)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < comment.size();) {
        if (!isIdentifierChar(comment[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < comment.size() && isIdentifierChar(comment[at]))
            ++at;
        words.push_back(comment.substr(start, at - start));
    }
    std::vector<std::string> named;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (upper(words[i]) != "REGISTER")
            continue;
        for (const std::size_t j : {i - 1, i + 1})
            if (j < words.size() && isIdentifierStart(words[j][0]) && words[j].find('_') != std::string::npos)
                named.push_back(words[j]);
    }
    return named;
}

} // namespace

std::vector<std::uint32_t> registersByShape(std::size_t count, const std::function<NamedBits(std::size_t)>& fieldAt)
{
    struct Node {
        bool namesField = false;
        bool overlap = false;
        std::uint64_t mask = 0;
    };
    std::unordered_map<std::string_view, Node> nodes;
    // Where a name's parts end; nothing for a name too long or in too many
    // parts to be a register's field. Found again when wanted, not held.
    auto cutsOf = [](std::string_view name) -> std::optional<std::vector<std::size_t>> {
        if (name.size() > kMaxMacroNameLength)
            return std::nullopt;
        std::vector<std::size_t> at;
        for (std::size_t i = 1; i + 1 < name.size(); ++i)
            if (name[i] == '_' && name[i - 1] != '_')
                at.push_back(i);
        if (at.size() > kMaxNameParts)
            return std::nullopt;
        return at;
    };
    for (std::size_t f = 0; f < count; ++f) {
        const NamedBits field = fieldAt(f);
        const auto at = cutsOf(field.name);
        if (!at)
            continue;
        for (std::size_t c = 0; c < at->size(); ++c) {
            Node& node = nodes[field.name.substr(0, (*at)[c])];
            node.overlap = node.overlap || (node.mask & field.mask) != 0;
            node.mask |= field.mask;
            node.namesField = node.namesField || c + 1 == at->size();
        }
    }
    std::vector<std::uint32_t> registers(count);
    for (std::size_t f = 0; f < count; ++f) {
        const NamedBits field = fieldAt(f);
        const auto at = cutsOf(field.name);
        if (!at)
            continue;
        for (std::size_t c = 0; c < at->size(); ++c) {
            const Node& node = nodes.at(field.name.substr(0, (*at)[c]));
            if (node.namesField || (c >= 1 && !node.overlap)) {
                registers[f] = static_cast<std::uint32_t>((*at)[c]);
                break;
            }
        }
    }
    return registers;
}

std::vector<std::string> structureStems(const std::string& typeName)
{
    std::string stem = typeName;
    for (const char* suffix : kTypeSuffixes) {
        if (endsWith(stem, suffix)) {
            stem.erase(stem.size() - std::string(suffix).size());
            break;
        }
    }
    std::vector<std::string> stems;
    auto add = [&](const std::string& s) {
        if (!s.empty() && std::find(stems.begin(), stems.end(), s) == stems.end())
            stems.push_back(s);
    };
    add(stem);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < stem.size() && dropped < kMaxStemUnderscores; ++i)
        if (stem[i] == '_' && ++dropped)
            add(stem.substr(i + 1));
    const std::size_t count = stems.size();
    for (std::size_t i = 0; i < count; ++i)
        add(upper(stems[i]));
    return stems;
}

RegisterNames::RegisterNames(const std::vector<SourceLine>& lines, const std::vector<Macro>& macros,
                             const MacroTable& table, const HeaderTypes& types)
{
    std::unordered_map<std::string, const HeaderType*> byName;
    for (const HeaderType& type : types.aggregates)
        byName.emplace(type.name, &type);

    readUnions(types);
    std::unordered_map<const HeaderType*, std::vector<std::string>> instances;
    readMacros(macros, table, byName, instances);
    readExterns(lines, byName);
    for (const HeaderType& type : types.aggregates)
        addStructure(type, instances[&type], byName);
    readComments(lines, macros);
}

namespace {

// The bitfield structure of a union that is a register (its whole value
// beside a structure of its bits), or nothing.
struct UnionBits {
    int width = 0;
    const TypeMember* bits = nullptr;
    std::vector<std::string> views;
};

std::optional<UnionBits> unionBits(const std::vector<TypeMember>& members)
{
    const TypeMember* whole = nullptr;
    UnionBits found;
    auto bitsOf = [](const TypeMember& m) {
        return m.aggregate && std::any_of(m.members.begin(), m.members.end(),
                                          [](const TypeMember& f) { return f.bitfield > 0; });
    };
    for (const TypeMember& m : members) {
        if (!m.aggregate && m.bitfield < 0 && m.width > 0 && !whole)
            whole = &m;
        // The structure named "bit" (or "BIT") over any other; else the first.
        if (bitsOf(m) && (!found.bits || upper(m.name) == "BIT"))
            found.bits = &m;
    }
    if (!found.bits)
        return std::nullopt;
    // A PIC32-style union has no whole member: one structure is the word.
    for (const TypeMember& m : members) {
        if (!m.aggregate || &m == found.bits)
            continue;
        for (const TypeMember& view : m.members)
            if (!view.name.empty() && view.bitfield > 0)
                found.views.push_back(view.name);
        if (!whole && m.members.size() == 1 && m.members[0].bitfield == m.members[0].width && m.members[0].width > 0)
            whole = &m.members[0];
    }
    if (!whole)
        return std::nullopt;
    found.width = whole->width;
    return found;
}

} // namespace

// Bitfield unions declared as types, each a register of its own.
void RegisterNames::readUnions(const HeaderTypes& types)
{
    for (const HeaderType& type : types.aggregates) {
        if (!type.isUnion)
            continue;
        const auto bits = unionBits(type.members);
        if (!bits)
            continue;
        RegisterSource source;
        source.width = bits->width;
        source.widthStated = true;
        source.line = type.line;
        source.declared = true;
        source.bitfields = bits->bits;
        source.views = bits->views;
        std::string name = structureStems(type.name).front();
        // PIC32: __SPI1CONbits_t is the bits of SPI1CON, declared apart.
        if (endsWith(name, "bits") && name.size() > 4) {
            name = importName(name.substr(0, name.size() - 4));
            unionsByRegister_[name] = source;
            continue;
        }
        addRegister(name, source);
    }
}

// Macros that declare a register, its accessor or an instance.
void RegisterNames::readMacros(const std::vector<Macro>& macros, const MacroTable& table,
                               const std::unordered_map<std::string, const HeaderType*>& byName,
                               std::unordered_map<const HeaderType*, std::vector<std::string>>& instances)
{
    auto current = [&](const Macro& m) {
        return table.find(m.name()) == &m;
    };
    auto rawAccessor = [&](const std::string& name) -> std::optional<int> {
        if (const Macro* found = table.find(name); found && found->functionLike)
            if (const auto width = volatileWidth(found->body()))
                return width;
        return mmioWidth(name);
    };
    auto declare = [&](const std::string& name, int width, const Macro& m) {
        RegisterSource source;
        source.width = width;
        source.widthStated = true;
        source.line = m.line;
        source.declared = true;
        source.description = std::string(m.comment());
        addRegister(name, source);
        structural_.insert(&m);
    };
    for (const Macro& m : macros) {
        if (!current(m) || m.body().empty() || m.included || m.builtin)
            continue;
        if (m.functionLike) {
            const auto width = rawAccessor(firstCall(m.body()));
            if (width && !volatileWidth(m.body()))
                declare(std::string(m.name()), *width, m);
            else if (endsWith(std::string(m.name()), "_REG"))
                // Espressif: NAME_REG(i), an address on an instance's base
                declareByPlace(std::string(m.name().substr(0, m.name().size() - 4)), m);
            continue;
        }
        const std::string called = firstCall(m.body());
        std::optional<int> width = volatileWidth(m.body());
        if (!width && !called.empty())
            width = rawAccessor(called);
        if (width) {
            declare(std::string(m.name()), *width, m);
            continue;
        }
        const Macro* accessor = table.find(called);
        if (accessor && accessor->functionLike && rawAccessor(firstCall(accessor->body()))) {
            structural_.insert(&m); // USART1_SR: the register USART_SR at one instance
            continue;
        }
        if (m.body().find('*') != std::string::npos) {
            for (const std::string& word : identifiersIn(m.body())) {
                if (const auto type = byName.find(word); type != byName.end()) {
                    instances[type->second].emplace_back(m.name());
                    structural_.insert(&m);
                    break;
                }
            }
            if (structural_.count(&m))
                continue;
        }
        readMarker(m, table);
    }
}

// NAME_OFFSET, NAME_RESETVALUE, NAME_ADDR, NAME_REG and PERIPH_O_NAME: the
// register they name. X_REG_OFFSET is a block's offset, no register's.
void RegisterNames::readMarker(const Macro& m, const MacroTable& table)
{
    const std::string name = importName(m.name());
    if (const auto o = name.find("_O_"); o != std::string::npos && o > 0 && o + 3 < name.size() &&
                                          name.find("_O_", o + 1) == std::string::npos) {
        RegisterSource source;
        source.line = m.line;
        source.declared = true;
        source.description = std::string(m.comment());
        addRegister(name.substr(0, o) + "_" + name.substr(o + 3), source);
        structural_.insert(&m);
        return;
    }
    if (endsWith(name, "_REG_OFFSET"))
        return;
    for (const char* marker : kRegisterMarkers) {
        if (!endsWith(name, marker) || name.size() == std::string(marker).size())
            continue;
        if (std::any_of(std::begin(kFieldEndings), std::end(kFieldEndings),
                        [&](const char* ending) { return table.contains(std::string(m.name()) + ending); }))
            return;
        RegisterSource source;
        source.line = m.line;
        source.declared = true;
        addRegister(name.substr(0, name.size() - std::string(marker).size()), source);
        structural_.insert(&m);
        return;
    }
    if (endsWith(name, "_REG") && name.size() > 4)
        declareByPlace(name.substr(0, name.size() - 4), m);
}

// A register whose fields follow it in the file without its name in
// theirs (Espressif): they are its fields up to the next such register.
void RegisterNames::declareByPlace(const std::string& name, const Macro& m)
{
    RegisterSource source;
    source.line = m.line;
    source.declared = true;
    addRegister(name, source);
    structural_.insert(&m);
    placed_.push_back({m.line, name});
}

// "extern volatile uint32_t SPI1CON __attribute__(...);": a register by
// its object, with the bits of its NAMEbits union when there is one. Its
// CLR, SET and INV twins write the same register.
void RegisterNames::readExterns(const std::vector<SourceLine>& lines,
                                const std::unordered_map<std::string, const HeaderType*>& byName)
{
    (void)byName;
    std::unordered_set<std::string> seen;
    for (const SourceLine& line : lines) {
        if (line.directive || line.code.find("extern") == std::string::npos)
            continue;
        const auto words = identifiersIn(line.code);
        if (words.size() < 4 || words[0] != "extern")
            continue;
        std::size_t i = 1;
        bool isVolatile = false;
        for (; i < words.size() && (words[i] == "volatile" || words[i] == "const"); ++i)
            isVolatile = isVolatile || words[i] == "volatile";
        if (!isVolatile || i + 1 >= words.size())
            continue;
        const auto [width, typeWords] = typeWidthAt(words, i);
        if (i + typeWords >= words.size())
            continue;
        const std::string& name = words[i + typeWords];
        if (!width || !isIdentifierStart(name[0]))
            continue;
        bool twin = false;
        for (const char* suffix : {"CLR", "SET", "INV"})
            twin = twin || (endsWith(name, suffix) && seen.count(name.substr(0, name.size() - 3)));
        seen.insert(name);
        if (twin)
            continue;
        RegisterSource source;
        source.width = width;
        source.widthStated = true;
        source.line = line.number;
        source.declared = true;
        if (const auto bits = unionsByRegister_.find(name); bits != unionsByRegister_.end()) {
            source.bitfields = bits->second.bitfields;
            source.views = bits->second.views;
        }
        addRegister(name, source);
    }
}

// Comments that call a name a register, on lines of their own or beside a
// macro.
void RegisterNames::readComments(const std::vector<SourceLine>& lines, const std::vector<Macro>& macros)
{
    auto read = [this](std::string_view comment, std::size_t line) {
        if (comment.empty())
            return;
        for (const std::string& name : registerWordsOf(std::string(comment))) {
            RegisterSource source;
            source.line = line;
            exact_.emplace(name, source);
        }
    };
    for (const SourceLine& line : lines)
        read(line.comment, line.number);
    for (const Macro& m : macros)
        if (!m.included && !m.builtin)
            read(m.comment(), m.line);
}

std::optional<std::string> RegisterNames::registerByPlace(std::size_t line) const
{
    // The last register so declared before the line.
    auto after = std::upper_bound(placed_.begin(), placed_.end(), line,
                                  [](std::size_t l, const std::pair<std::size_t, std::string>& p) { return l < p.first; });
    if (after == placed_.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

void RegisterNames::addRegister(const std::string& name, const RegisterSource& source)
{
    const auto [at, added] = exact_.emplace(name, source);
    if (!added) {
        RegisterSource& known = at->second;
        if (!known.bitfields) {
            known.bitfields = source.bitfields;
            known.views = source.views;
        }
        if (!known.declared && source.declared) {
            known.width = source.width;
            known.widthStated = source.widthStated;
        }
        known.declared = known.declared || source.declared;
    }
    if (source.declared && declaredNames_.insert(name).second)
        declared_.push_back(name);
}

std::vector<RegisterMatch> RegisterNames::declared() const
{
    std::vector<RegisterMatch> registers;
    for (const std::string& name : declared_)
        registers.push_back({name, exact_.at(name)});
    return registers;
}

void RegisterNames::addStructure(const HeaderType& type, const std::vector<std::string>& instances,
                                 const std::unordered_map<std::string, const HeaderType*>& byName)
{
    std::vector<std::string> stems = structureStems(type.name);
    for (const std::string& instance : instances)
        for (const std::string& stem : structureStems(instance))
            if (stems.size() < kMaxStems && std::find(stems.begin(), stems.end(), stem) == stems.end())
                stems.push_back(stem);

    // iodefine: a union in place is a register, under the instance's name.
    const std::string blockName =
        !instances.empty() ? instances.front() : importName(upper(stems.front()).substr(upper(stems.front()).rfind("ST_") == 0 ? 3 : 0));
    for (const TypeMember& m : type.members) {
        if (!m.name.empty() && m.aggregate && m.isUnion && !isReserved(m.name)) {
            if (const auto bits = unionBits(m.members)) {
                RegisterSource source;
                source.width = bits->width;
                source.widthStated = true;
                source.line = m.line;
                source.declared = true;
                source.description = std::string(m.comment);
                source.bitfields = bits->bits;
                source.views = bits->views;
                addRegister(blockName + "_" + m.name, source);
            }
            continue;
        }
        if (m.name.empty() || m.aggregate || isReserved(m.name) || m.bitfield >= 0)
            continue;
        RegisterSource source;
        source.width = m.width > 0 ? m.width : 32;
        source.widthStated = m.width > 0;
        source.access = m.access;
        source.description = std::string(m.comment);
        source.line = m.line;
        if (const auto inner = byName.find(m.typeName); inner != byName.end()) {
            // A register union gives its width; another structure is a
            // block of registers, named under its own type.
            const auto registerUnion = exact_.find(structureStems(inner->first).front());
            if (!inner->second->isUnion || registerUnion == exact_.end() || !registerUnion->second.bitfields)
                continue;
            source.width = registerUnion->second.width;
            source.widthStated = true;
            // The member says what the union cannot: its access, what it is.
            RegisterSource& known = registerUnion->second;
            if (known.access == FieldAccess::Unspecified)
                known.access = m.access;
            if (known.description.empty())
                known.description = std::string(m.comment);
        }
        merge(m.name, source);
        for (const std::string& stem : stems) {
            merge(stem + "_" + m.name, source);
            if (std::count(stem.begin(), stem.end(), '_') < static_cast<long>(kMaxStemUnderscores))
                loose_.emplace(stem + '\x1f' + withoutUnderscores(m.name), source);
        }
    }
}

// A member names a register some macro declared already (SiLabs'
// _X_CTRL_RESETVALUE): what the member says of it fills in what the macro
// could not.
void RegisterNames::merge(const std::string& name, const RegisterSource& source)
{
    const auto [at, added] = exact_.emplace(name, source);
    if (added)
        return;
    RegisterSource& known = at->second;
    if (known.access == FieldAccess::Unspecified)
        known.access = source.access;
    if (known.description.empty())
        known.description = source.description;
    if (!known.bitfields && known.width == 32) {
        known.width = source.width;
        known.widthStated = known.widthStated || source.widthStated;
    }
}

std::optional<RegisterSource> RegisterNames::exact(const std::string& prefix) const
{
    const auto found = exact_.find(prefix);
    return found != exact_.end() ? std::optional<RegisterSource>(found->second) : std::nullopt;
}

std::optional<RegisterSource> RegisterNames::loose(const std::string& stem, const std::string& member) const
{
    const auto found = loose_.find(stem + '\x1f' + withoutUnderscores(member));
    return found != loose_.end() ? std::optional<RegisterSource>(found->second) : std::nullopt;
}

std::optional<RegisterMatch> RegisterNames::registerOf(const std::string& name) const
{
    if (name.size() > kMaxMacroNameLength)
        return std::nullopt;
    const auto at = underscores(name, kMaxUnderscores);
    for (auto i = at.rbegin(); i != at.rend(); ++i) {
        const std::string prefix = name.substr(0, *i);
        if (auto source = exact(prefix))
            return RegisterMatch{prefix, *source};
        for (std::size_t j = 0; j < at.size() && at[j] < *i && j < kMaxStemUnderscores; ++j)
            if (auto source = loose(name.substr(0, at[j]), name.substr(at[j] + 1, *i - at[j] - 1)))
                return RegisterMatch{prefix, *source};
    }
    return std::nullopt;
}

bool RegisterNames::isRegister(const std::string& name) const
{
    if (name.size() > kMaxMacroNameLength)
        return false;
    if (exact(name))
        return true;
    const auto at = underscores(name, kMaxStemUnderscores);
    return std::any_of(at.begin(), at.end(),
                       [&](std::size_t j) { return loose(name.substr(0, j), name.substr(j + 1)).has_value(); });
}

} // namespace tessarin
