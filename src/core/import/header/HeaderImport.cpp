#include "import/header/HeaderImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/header/ConstExpr.h"
#include "files/FileBytes.h"
#include "import/header/HeaderFieldValues.h"
#include "import/header/HeaderFields.h"
#include "import/header/HeaderMacros.h"
#include "import/header/HeaderNotes.h"
#include "import/header/HeaderRegisterNames.h"
#include "import/header/HeaderSource.h"
#include "import/header/HeaderTypes.h"
#include "profile/ProfileWriter.h"
#include "import/SafeFileName.h"

namespace tessarin {

namespace {

// Underscores looked at when a macro is tested for a field's name in front
// of it: far more than real names have.
constexpr std::size_t kMaxUnderscores = 24;

// What a register's own name carries, not one of its fields.
const char* const kRegisterEndings[] = {"_REG_OFST",  "_OFFSET", "_OFST", "_RESETVALUE", "_RESET_VALUE",
                                        "_RST_VALUE", "_RESET",  "_BITS", "_MASK"};
const char* const kResetEndings[] = {"_RESETVALUE", "_RESET_VALUE", "_RST_VALUE", "_RESET"};

const char* const kNotBits = "not a bit position, mask or shifted bit";

// "#define __IO volatile": a qualifier, no value to place.
bool onlyKeywords(std::string_view body)
{
    static const std::unordered_set<std::string> keywords = {
        "volatile", "const", "static", "inline", "extern", "register", "restrict",     "unsigned", "signed",
        "int",      "long",  "short",  "char",   "void",   "__inline", "__volatile__", "__const"};
    std::size_t letters = 0;
    for (const std::string& word : identifiersIn(body)) {
        if (!keywords.count(word))
            return false;
        letters += word.size();
    }
    return std::count_if(body.begin(), body.end(), [](char c) { return c != ' ' && c != '\t'; }) ==
           static_cast<long>(letters);
}

// "bit:  2.. 3  Timer Counter Mode": the words after the bit numbers.
std::string bitfieldComment(const std::string& comment)
{
    const std::string text = descriptionText(comment);
    if (text.compare(0, 4, "bit:") != 0)
        return text;
    const auto words = text.find_first_not_of("0123456789. ", 4);
    return words == std::string::npos ? std::string() : text.substr(words);
}

// "Control, offset: 0x10" or "Status register, Address offset: 0x08": the
// words without the note of where the register sits, which the profile
// has no use for.
std::string withoutOffsetNote(std::string text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    auto at = lower.rfind("offset");
    if (at == std::string::npos)
        return text;
    auto rest = lower.find_first_not_of(" ", at + 6);
    if (rest == std::string::npos || lower[rest] != ':')
        return text;
    rest = lower.find_first_not_of(" ", rest + 1);
    if (rest == std::string::npos || lower.compare(rest, 2, "0x") != 0 ||
        lower.find_first_not_of("0123456789abcdef", rest + 2) != std::string::npos)
        return text;
    if (at >= 8 && lower.compare(at - 8, 8, "address ") == 0)
        at -= 8;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == ',' || text[at - 1] == ';' || text[at - 1] == '-'))
        --at;
    return at == 0 ? text : text.substr(0, at);
}

// The description beside the field's own name (the macro NAMED as the
// field); else beside its POSITION, unless that only says it is the
// position of the field; else its bitfield's.
std::string descriptionOf(const HeaderField& field, const Macro* named, const Macro* position)
{
    if (named)
        if (const std::string_view own = descriptionView(named->comment()); !own.empty())
            return std::string(own);
    if (position)
        if (const std::string_view text = descriptionView(position->comment());
            !text.empty() && text.find(field.shortName() + " field") == std::string_view::npos)
            return std::string(text);
    return field.bitfield() ? bitfieldComment(field.bitfield()->comment) : std::string();
}

// Which of the header's macros are in a set, a bit each: a header of a
// million macros would otherwise spend tens of megabytes on hash nodes.
class MacroSet
{
public:
    explicit MacroSet(const std::vector<Macro>& all) : first_(all.data()), bits_(all.size()) {}

    std::size_t count(const Macro* m) const { return bits_[index(m)] ? 1 : 0; }
    // Whether it was not in the set before.
    bool insert(const Macro* m)
    {
        auto bit = bits_[index(m)];
        if (bit)
            return false;
        bit = true;
        return true;
    }
    template <typename Iterator>
    void insert(Iterator from, Iterator to)
    {
        for (; from != to; ++from)
            insert(*from);
    }
    void erase(const Macro* m) { bits_[index(m)] = false; }

private:
    std::size_t index(const Macro* m) const { return static_cast<std::size_t>(m - first_); }

    const Macro* first_;
    std::vector<bool> bits_;
};

// Fields where they stay, a block at a time, in the order added: a deque
// would spend a quarter more on a field of this size.
class FieldStore
{
public:
    HeaderField& add(HeaderField field)
    {
        if (size_ % kBlock == 0)
            blocks_.push_back(std::make_unique<HeaderField[]>(kBlock));
        HeaderField& added = blocks_.back()[size_++ % kBlock];
        added = std::move(field);
        return added;
    }

    class Iterator
    {
    public:
        Iterator(FieldStore& store, std::size_t at) : store_(&store), at_(at) {}
        HeaderField& operator*() const { return store_->blocks_[at_ / kBlock][at_ % kBlock]; }
        HeaderField* operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        FieldStore* store_;
        std::size_t at_;
    };
    Iterator begin() { return {*this, 0}; }
    Iterator end() { return {*this, size_}; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    HeaderField& operator[](std::uint32_t at) const { return blocks_[at / kBlock][at % kBlock]; }

private:
    static constexpr std::size_t kBlock = 1024;
    std::vector<std::unique_ptr<HeaderField[]>> blocks_;
    std::size_t size_ = 0;
};

class Importer
{
public:
    Importer(PreprocessedHeader header, const std::string& fileName, const ProfileStream* stream)
        : stream_(stream),
          text_(std::move(header.text)),
          fileName_(fileName),
          lines_(std::move(header.lines)),
          defineLines_(std::move(header.defineLines)),
          macros_(std::move(header.macros)),
          table_(macroTable(macros_)),
          types_(typesOf(lines_)),
          names_(lines_, macros_, table_, types_),
          evaluator_(table_, &macros_),
          notes_(fileName),
          labelled_(labelledDescriptions(lines_, defineLines_))
    {
        for (auto& [line, text] : header.notes)
            notes_.add(text, line);
    }

    ImportResult run()
    {
        auto object = [this](const Macro& m) {
            return !m.functionLike && !m.included && !m.body().empty() && table_.find(m.name()) == &m &&
                   !onlyKeywords(m.body());
        };
        for (const Macro& m : macros_) {
            if (!object(m))
                continue;
            objects_.insert(&m);
            ++objectCount_;
            if (names_.isStructural(&m))
                placed_.insert(&m);
        }

        readFamilies();
        readOtherMacros();
        // Every field is read; what is asked for from here on is a value
        // for each register at most (its offset, its reset), and fields by
        // name only for the notes of macros left over: the index is let go
        // of meanwhile (the profiles are planned while the import holds the
        // most) and made again only for those.
        evaluator_.releaseSlots();
        fieldByName_.clear();
        fieldsByName_ = false;
        placeFields();
        buildRegisters();
        placeReferenced();
        noteLeftovers();
        if (const auto& defaults = evaluator_.defaultsUsed(); !defaults.empty())
            notes_.add(defaultsNote({defaults.begin(), defaults.end()}));
        if (made_ == 0)
            notes_.add(nothingImportedReason());
        result_.notes = notes_.take();
        return std::move(result_);
    }

private:
    struct Register {
        // Its name: the key it is kept under in registers_, not a copy.
        const std::string& name() const { return *name_; }
        std::vector<std::uint32_t> fields; // by place in fields_: half a pointer each
        std::size_t line = 0;
        std::uint32_t id = 0; // its place in registerList_

        // What declares it; most found by the shape of names have nothing
        // but the defaults, and hold no copy of them.
        const RegisterSource& source() const { return source_ ? *source_ : kNoSource; }
        void setSource(const RegisterSource& source)
        {
            if (!source.saysNothing())
                source_ = std::make_unique<RegisterSource>(source);
        }

    private:
        friend class Importer;
        static inline const RegisterSource kNoSource{};
        const std::string* name_ = nullptr;
        std::unique_ptr<RegisterSource> source_;
    };

    // A macro no field or register took, and why: its reason is written
    // out when it is noted, not held as text by each of tens of thousands.
    struct Leftover {
        enum class Why : std::uint8_t { NoValue, NotBits, NotOneRun, UnplacedAlias };
        const Macro* macro;
        Why why;
        bool shifted = false; // its value, when it has one, as read then

        // A plain number: a register's offset or attribute, by its name.
        bool plain() const { return why != Why::NoValue && why != Why::UnplacedAlias && !shifted; }
    };

    std::string reasonOf(const Leftover& leftover)
    {
        switch (leftover.why) {
        case Leftover::Why::NoValue:
            return evaluator_.refusal(*leftover.macro);
        case Leftover::Why::NotBits:
            return kNotBits;
        case Leftover::Why::NotOneRun:
            return "mask is not one run of bits within 64";
        case Leftover::Why::UnplacedAlias:
            return "names " + std::string(aliasTarget(leftover.macro)->name()) + ", which is not placed";
        }
        return {};
    }

    // The leftovers TAKE accepts leave the list; the rest stay, in order.
    template <typename Take>
    void takeLeftovers(Take take)
    {
        std::size_t kept = 0;
        for (const Leftover& leftover : leftovers_)
            if (!take(leftover))
                leftovers_[kept++] = leftover;
        leftovers_.resize(kept);
    }

    bool isPlaced(const Macro* m) const { return placed_.count(m) != 0; }

    void refuse(const std::string& family, const Macro* m, const std::string& reason)
    {
        notes_.add(family, m->line, std::string(m->name()), reason);
        placed_.erase(m);
        noted_.insert(m);
    }

    // A field that is not imported after all: its note speaks for all its
    // macros.
    void dropField(const HeaderField& field, const std::string& reason)
    {
        notes_.add(std::string(field.base()), field.line(), std::string(field.base()), reason);
        for (const Macro* m : macrosOf(field)) {
            placed_.erase(m);
            noted_.insert(m);
        }
        for (const FieldChild& child : field.children())
            noted_.insert(child.macro);
    }

    // The field whose name, and a "_", NAME starts with.
    HeaderField* fieldBefore(const std::string& name) const
    {
        if (name.size() > kMaxMacroNameLength)
            return nullptr;
        std::size_t count = 0;
        for (std::size_t i = name.size() - 1; i-- > 1 && count < kMaxUnderscores;) {
            if (name[i] != '_')
                continue;
            ++count;
            if (HeaderField* found = fieldByName_.find(std::string_view(name).substr(0, i)))
                return found;
        }
        return nullptr;
    }

    // A plain number under a register's name and one of a register's own
    // endings (X_CTRL_OFFSET, X_CTRL_RESET); a shifted bit so named is a
    // field called OFFSET or RESET.
    bool isRegisterAttribute(const Macro* m)
    {
        if (!namesRegisterAttribute(m))
            return false;
        const auto value = evaluator_.valueOf(*m);
        return !value || !value->shifted;
    }
    bool namesRegisterAttribute(const Macro* m) const
    {
        const std::string name = importName(m->name());
        for (const char* ending : kRegisterEndings) {
            if (!endsWith(name, ending))
                continue;
            const std::string reg = name.substr(0, name.size() - std::string(ending).size());
            if (names_.isRegister(reg) || registers_.count(reg))
                return true;
        }
        return false;
    }

    // "#define SPIX_CTRL 0x00" over SPIX_CTRL_EN and its kin: the
    // register's offset (Linux drivers write them so).
    bool namesRegister(const Macro* m) const { return registers_.count(importName(m->name())) != 0; }

    // A field's macros, from the one list of every field's.
    class MacroRange
    {
    public:
        class Iterator
        {
        public:
            Iterator(const Macro* all, const std::uint32_t* at) : all_(all), at_(at) {}
            const Macro* operator*() const { return all_ + *at_; }
            Iterator& operator++()
            {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            const Macro* all_;
            const std::uint32_t* at_;
        };
        MacroRange(const Macro* all, const std::uint32_t* first, const std::uint32_t* last)
            : all_(all), first_(first), last_(last)
        {
        }
        Iterator begin() const { return {all_, first_}; }
        Iterator end() const { return {all_, last_}; }

    private:
        const Macro* all_;
        const std::uint32_t* first_;
        const std::uint32_t* last_;
    };
    MacroRange macrosOf(const HeaderField& field) const
    {
        const std::uint32_t* at = fieldMacros_.data() + field.macrosAt;
        return {macros_.data(), at, at + field.macroCount};
    }

    // The field's macro at AT in its list (HeaderField::namedBy, positionedBy).
    const Macro* fieldMacro(const HeaderField& field, std::uint8_t at) const
    {
        return at < field.macroCount ? &macros_[fieldMacros_[field.macrosAt + at]] : nullptr;
    }

    // The field's place in fields_.
    std::uint32_t addField(HeaderField field, const std::vector<const Macro*>& macros = {})
    {
        field.macrosAt = static_cast<std::uint32_t>(fieldMacros_.size());
        field.macroCount = static_cast<std::uint16_t>(macros.size());
        for (const Macro* m : macros)
            fieldMacros_.push_back(static_cast<std::uint32_t>(m - macros_.data()));
        const auto id = static_cast<std::uint32_t>(fields_.size());
        fields_.add(std::move(field));
        if (fieldsByName_)
            fieldByName_.set(id);
        return id;
    }

    void readFamilies()
    {
        // Every field's macros are among these, each in one field at most.
        fieldMacros_.reserve(objectCount_);
        const RegisterLookup lookup{[this](const std::string& name) { return names_.isRegister(name); },
                                    [this](const std::string& name) { return names_.registerOf(name).has_value(); }};
        auto read = [&](std::string_view shared, const FieldFamily& family) {
            const std::string base(shared);
            const auto members = family.members();
            familyMember_.insert(members.begin(), members.end());
            FamilyReading reading = readFamily(shared, family, evaluator_);
            for (const FamilyRefusal& refused : reading.refused)
                refuse(base, refused.macro, refused.reason);
            if (!reading.field) {
                noted_.insert(members.begin(), members.end());
                return;
            }
            for (const Macro* m : members)
                if (!noted_.count(m))
                    placed_.insert(m);
            addField(std::move(*reading.field), reading.macros);
        };
        forEachFieldFamily(
            macros_, [this](const Macro& m) { return objects_.count(&m) && !isPlaced(&m); }, table_, evaluator_, lookup,
            read);
    }

    // Every macro outside a field family: a register's own attribute, a
    // field's bit or value, an alias, bits other macros name already, or a
    // field written as a mask or a shifted bit.
    void readOtherMacros()
    {
        // Their values are asked for again, worked out already: a header of
        // one-line fields (Linux) has a candidate in nearly every macro.
        std::vector<std::uint32_t> candidates; // by place in macros_
        for (const Macro& object : macros_) {
            const Macro* m = &object;
            if (!objects_.count(m) || isPlaced(m) || familyMember_.count(m) || noted_.count(m))
                continue;
            if (isRegisterAttribute(m)) {
                placed_.insert(m);
                continue;
            }
            if (HeaderField* field = fieldBefore(importName(m->name())); field && !outsideOf(*field, m)) {
                addChild(*field, m);
                continue;
            }
            if (aliasTarget(m)) {
                aliases_.push_back(m);
                continue;
            }
            const auto value = evaluator_.valueOf(*m);
            if (!value) {
                leftovers_.push_back({m, Leftover::Why::NoValue});
                continue;
            }
            if (restatesBits(m, *value)) {
                placed_.insert(m);
                continue;
            }
            // Under a register the header declares, a plain mask is a field;
            // elsewhere only a shifted bit is, as a mask could be anything.
            if (!value->shifted && !names_.registerOf(importName(m->name()))) {
                leftovers_.push_back({m, Leftover::Why::NotBits});
                continue;
            }
            if (!contiguousBits(value->value)) {
                const bool nothing = value->value == 0 && !value->shifted;
                leftovers_.push_back(
                    {m, nothing ? Leftover::Why::NotBits : Leftover::Why::NotOneRun, value->shifted});
                continue;
            }
            candidates.push_back(static_cast<std::uint32_t>(m - macros_.data()));
        }
        // By name, so that a mask comes before the NAME_0, NAME_1 and value
        // macros written under it.
        std::sort(candidates.begin(), candidates.end(), [this](std::uint32_t a, std::uint32_t b) {
            return importNameView(macros_[a].name()) < importNameView(macros_[b].name());
        });
        for (const std::uint32_t candidate : candidates) {
            const Macro* m = &macros_[candidate];
            if (HeaderField* field = fieldBefore(importName(m->name())); field && !outsideOf(*field, m)) {
                addChild(*field, m);
                continue;
            }
            const auto bits = contiguousBits(evaluator_.valueOf(*m)->value);
            HeaderField field;
            field.nameFrom(m, importNameView(m->name()).size());
            field.lsb = static_cast<std::uint8_t>(bits->first);
            field.width = static_cast<std::uint8_t>(bits->second);
            field.namedBy = 0;
            placed_.insert(m);
            addField(std::move(field), {m});
        }
        // Values of 0 and the like, under a field that is only a mask.
        takeLeftovers([this](const Leftover& leftover) {
            HeaderField* field = fieldBefore(importName(leftover.macro->name()));
            if (field)
                addChild(*field, leftover.macro);
            return field != nullptr;
        });
    }

    // A shifted bit under a field's name but clear of its bits is a field
    // of its own (TMR_VAL_OVF beside TMR_VAL), not one of its values.
    bool outsideOf(const HeaderField& field, const Macro* m)
    {
        const auto value = evaluator_.valueOf(*m);
        return value && value->shifted && contiguousBits(value->value) && (value->value & field.mask()) == 0;
    }

    // "#define X_ALL (X_A | X_B)": bits other macros name already.
    bool restatesBits(const Macro* m, const ConstValue& value)
    {
        std::uint64_t named = 0;
        for (const std::string& word : identifiersIn(m->body())) {
            const Macro* found = table_.find(word);
            if (!found || found->functionLike)
                continue;
            if (const auto bits = evaluator_.valueOf(*found); bits && bits->shifted)
                named |= bits->value;
        }
        return named != 0 && (value.value & ~named) == 0;
    }

    // "#define NAME OTHER": what it names, if that is all it is.
    const Macro* aliasTarget(const Macro* m) const
    {
        std::string body(m->body());
        while (body.size() > 2 && body.front() == '(' && body.back() == ')')
            body = body.substr(1, body.size() - 2);
        if (body.empty() || !isIdentifierStart(body[0]) || !std::all_of(body.begin(), body.end(), isIdentifierChar))
            return nullptr;
        const Macro* found = table_.find(body);
        return found && !found->functionLike && found != m ? found : nullptr;
    }

    void addChild(HeaderField& field, const Macro* m)
    {
        const auto value = evaluator_.valueOf(*m);
        if (!value) {
            refuse(std::string(field.base()), m, evaluator_.refusal(*m));
            return;
        }
        field.addChild({m, importName(m->name()).substr(field.base().size() + 1), *value});
    }

    void placeFields()
    {
        // Ids, not copies: a header of dense one-line fields (Linux) may
        // leave them all to be placed by the shape of their names.
        std::vector<std::uint32_t> unplaced;
        for (std::uint32_t id = 0; id < fields_.size(); ++id) {
            HeaderField& field = fields_[id];
            const std::string base(field.base());
            if (names_.isRegister(base) && names_.registerOf(base + "_X")) {
                // pico: a register of one field gives its _LSB, _MSB and
                // _ACCESS under its own name; the field is named as it is.
                const auto peripheral = base.find('_');
                field.ownFrom = peripheral == std::string::npos ? 0 : static_cast<std::uint32_t>(peripheral + 1);
                placeIn(field, registerFor(base, names_.registerOf(base + "_X")->source));
                continue;
            }
            if (const auto reg = names_.registerByPlace(field.line())) {
                // Named without the peripheral part the register's name and
                // the field's share: UARTX_CLKDIV_FRAG is CLKDIV_FRAG.
                const auto peripheral = reg->find('_');
                const bool shared =
                    peripheral != std::string::npos && base.compare(0, peripheral + 1, *reg, 0, peripheral + 1) == 0;
                field.ownFrom = shared ? static_cast<std::uint32_t>(peripheral + 1) : 0;
                placeIn(field, registerFor(*reg, RegisterSource{}));
                continue;
            }
            if (const auto match = names_.registerOf(base))
                placeIn(field, registerFor(match->name, match->source));
            else
                unplaced.push_back(id);
        }
        const auto names = registersByShape(unplaced.size(), [this, &unplaced](std::size_t i) {
            const HeaderField& field = fields_[unplaced[i]];
            return NamedBits{field.base(), field.mask()};
        });
        for (std::size_t i = 0; i < unplaced.size(); ++i) {
            HeaderField& field = fields_[unplaced[i]];
            if (names[i] == 0)
                dropField(field, "no register name in front of the field");
            else
                placeIn(field, registerFor(std::string(field.base().substr(0, names[i])), RegisterSource{}));
        }
    }

    // FIELD is in REG, and its own name follows the register's and "_"
    // unless already known to start elsewhere.
    static void placeIn(HeaderField& field, const Register& reg)
    {
        field.registerId = reg.id;
        if (field.ownFrom >= field.base().size())
            field.ownFrom = static_cast<std::uint32_t>(reg.name().size() + 1);
    }

    Register& registerFor(const std::string& name, const RegisterSource& source)
    {
        auto [at, added] = registers_.try_emplace(name);
        if (added) {
            at->second.name_ = &at->first;
            at->second.setSource(source);
            at->second.line = source.line;
            at->second.id = static_cast<std::uint32_t>(registerList_.size());
            registerList_.push_back(&at->second);
        }
        return at->second;
    }

    void buildRegisters()
    {
        for (const RegisterMatch& declared : names_.declared())
            registerFor(declared.name, declared.source);
        for (std::uint32_t id = 0; id < fields_.size(); ++id) {
            const HeaderField& field = fields_[id];
            if (field.registerId == HeaderField::kNoRegister)
                continue;
            Register& reg = *registerList_[field.registerId];
            reg.fields.push_back(id);
            if (!reg.line || field.line() < reg.line)
                reg.line = field.line();
        }
        // The attributes of registers found only by the shape of names.
        // Their values were read as they were left over: asked for again,
        // tens of thousands of offsets would each be worked out anew.
        takeLeftovers([this](const Leftover& leftover) {
            const bool attribute =
                namesRegisterAttribute(leftover.macro) && (leftover.why == Leftover::Why::NoValue || leftover.plain());
            if (!attribute && !(leftover.plain() && namesRegister(leftover.macro)))
                return false;
            placed_.insert(leftover.macro);
            return true;
        });
        leftovers_.shrink_to_fit(); // a register's offset each, in a header of offsets

        std::vector<Register*> ordered;
        for (auto& entry : registers_)
            ordered.push_back(&entry.second);
        std::sort(ordered.begin(), ordered.end(), [](const Register* a, const Register* b) {
            return a->line != b->line ? a->line < b->line : a->name() < b->name();
        });
        // Only fields with values say how values are written.
        std::vector<const HeaderField*> valued;
        for (const HeaderField& field : fields_)
            if (field.childrenBegin() != field.childrenEnd())
                valued.push_back(&field);
        const bool inPlace = valuesInPlace(valued);

        std::vector<Register*> made;
        for (Register* reg : ordered) {
            if (reg->fields.empty() && !reg->source().declared)
                continue;
            if (made.size() >= kMaxImportedProfiles) {
                notes_.add(tooManyRegistersNote(), reg->line, true);
                break;
            }
            made.push_back(reg);
        }
        made_ = made.size();
        if (stream_) {
            std::vector<ProfilePlace> places(made.size());
            for (std::size_t i = 0; i < made.size(); ++i)
                places[i].name = safeFileName(made[i]->name());
            stream_->plan(places);
        } else {
            result_.profiles.reserve(made.size());
        }
        // Each profile is handed on as soon as it is made.
        for (Register* reg : made) {
            addUnionFields(*reg);
            ImportedProfile profile = profileOf(*reg, inPlace);
            if (stream_)
                stream_->take(profile);
            else
                result_.profiles.push_back(std::move(profile));
        }
    }

    // The bitfield union's fields that no macro names; the groups its
    // other structures ("vec") give describe bits its fields name already.
    void addUnionFields(Register& reg)
    {
        if (!reg.source().bitfields)
            return;
        std::uint64_t unionBits = 0;
        for (const BitfieldPlace& place : bitfieldPlaces(reg.source().bitfields->members)) {
            const TypeMember& member = *place.member;
            const std::string base = reg.name() + "_" + member.name;
            if (place.lsb + member.bitfield > kMaxRegisterBits) {
                notes_.add(base, member.line, member.name,
                           "the bitfield is bits " + std::to_string(place.lsb) + ".." +
                               std::to_string(place.lsb + member.bitfield - 1) + ", past any register");
                continue;
            }
            unionBits |= maskOf(place.lsb, member.bitfield);
            const auto known = std::find_if(reg.fields.begin(), reg.fields.end(),
                                            [&](std::uint32_t f) { return fields_[f].base() == base; });
            if (known != reg.fields.end()) {
                HeaderField& field = fields_[*known];
                field.setBitfield(&member);
                if (field.lsb != place.lsb || field.width != member.bitfield)
                    notes_.add(base, member.line, member.name,
                               "the bitfield is bits " + std::to_string(place.lsb) + ".." +
                                   std::to_string(place.lsb + member.bitfield - 1) + " but its macros say " +
                                   std::to_string(field.lsb) + ".." + std::to_string(field.lsb + field.width - 1) +
                                   "; the macros are kept");
                continue;
            }
            HeaderField field;
            field.nameAs(text_->keep(base), static_cast<std::uint32_t>(member.line));
            field.lsb = static_cast<std::uint8_t>(place.lsb);
            field.width = static_cast<std::uint8_t>(member.bitfield);
            field.setBitfield(&member);
            placeIn(field, reg);
            reg.fields.push_back(addField(std::move(field)));
        }
        const auto& views = reg.source().views;
        reg.fields.erase(std::remove_if(reg.fields.begin(), reg.fields.end(),
                                        [&](std::uint32_t id) {
                                            const HeaderField& f = fields_[id];
                                            return (f.mask() & unionBits) != 0 &&
                                                   std::find(views.begin(), views.end(), f.shortName()) != views.end();
                                        }),
                         reg.fields.end());
    }

    ImportedProfile profileOf(Register& reg, bool inPlace)
    {
        ImportedProfile profile;
        RegisterDescription& out = profile.reg;
        out.name = reg.name();
        out.width = widthOf(reg);
        out.widthGiven = out.width != kRegisterBits;
        out.access = reg.source().access;
        out.description = withoutOffsetNote(descriptionText(reg.source().description));
        if (out.description.empty())
            out.description = labelledDescription(reg.name());

        std::sort(reg.fields.begin(), reg.fields.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return fields_[a].line() < fields_[b].line(); });
        std::array<const HeaderField*, kMaxRegisterBits> owner{}; // the field that names each bit
        std::uint64_t fieldResets = 0;
        std::uint64_t fieldResetMask = 0;
        for (const std::uint32_t id : reg.fields) {
            HeaderField* field = &fields_[id];
            if (field->lsb + field->width > out.width) {
                dropField(*field, "bits " + std::to_string(field->lsb) + ".." +
                                      std::to_string(field->lsb + field->width - 1) + " are past the " +
                                      std::to_string(out.width) + "-bit register " + reg.name());
                continue;
            }
            // Kept, as the header says it; the captions follow fieldCaptions.
            const auto first = owner.begin() + field->lsb;
            const auto other = std::find_if(first, first + field->width, [](const HeaderField* f) { return f; });
            if (other != first + field->width)
                notes_.add(std::string(field->base()), field->line(), std::string(field->base()),
                           "overlaps " + std::string((*other)->base()));
            for (auto bit = first; bit != first + field->width; ++bit)
                if (!*bit)
                    *bit = field;

            FieldDescription f;
            f.name = field->shortName();
            f.lsb = field->lsb;
            f.width = field->width;
            f.access = field->access;
            f.modifiedWriteValues = field->modifiedWriteValues();
            std::optional<std::uint64_t> reset = field->reset();
            readFieldNotes(*field, f, reset);
            if (f.description.empty())
                f.description = descriptionOf(*field, fieldMacro(*field, field->namedBy),
                                              fieldMacro(*field, field->positionedBy));
            if (f.description.empty())
                f.description = labelledDescription(std::string(field->base()));
            for (const ChildReading& child : readFieldValues(*field, inPlace, f.enums)) {
                if (child.refusal.empty())
                    placed_.insert(child.macro);
                else
                    refuse(std::string(field->base()), child.macro, child.refusal);
            }
            addCommentValues(*field, f);
            if (reset) {
                fieldResets |= *reset << field->lsb;
                fieldResetMask |= field->mask();
            }
            out.fields.push_back(std::move(f));
        }
        readReset(reg, out, fieldResets, fieldResetMask);

        profile.captions = fieldCaptions(out);
        profile.name = safeFileName(reg.name());
        if (profile.name != reg.name())
            notes_.add("register name \"" + reg.name() + "\" written as file " + profile.name + ".tspr", reg.line);
        profile.comments.push_back(reg.name());
        profile.comments.push_back("Imported from " + fileName_ + " by tspr import; bits no macro names are hidden.");
        return profile;
    }

    // The comment-only line just above LINE (a line kept or a #define),
    // if there is one.
    const SourceLine* commentAbove(std::size_t line) const
    {
        const auto at = std::lower_bound(lines_.begin(), lines_.end(), line,
                                         [](const SourceLine& l, std::size_t n) { return l.number < n; });
        const auto mark = std::lower_bound(defineLines_.begin(), defineLines_.end(), line);
        const bool known = (at != lines_.end() && at->number == line) || (mark != defineLines_.end() && *mark == line);
        if (!known || at == lines_.begin())
            return nullptr;
        const SourceLine& above = *std::prev(at);
        if (mark != defineLines_.begin() && *std::prev(mark) > above.number)
            return nullptr; // a #define stands between
        return !above.comment.empty() && above.code.find_first_not_of(" \t") == std::string::npos ? &above : nullptr;
    }

    // Espressif writes above a field's macros what it is, in two comments:
    // "NAME : R/W ;bitpos:[11:0] ;default: 12'h2b6 ;" and "description: ...".
    // Its access, RESET value and description, where the macros give none.
    void readFieldNotes(const HeaderField& field, FieldDescription& f, std::optional<std::uint64_t>& reset) const
    {
        std::size_t line = field.line();
        for (int above = 0; above < 3; ++above) {
            const SourceLine* comment = commentAbove(line);
            if (!comment)
                return;
            line = comment->number;
            const std::string text = descriptionText(comment->comment);
            if (text.compare(0, 12, "description:") == 0) {
                f.description = descriptionText(text.substr(12));
                continue;
            }
            const auto bitpos = text.find(";bitpos:");
            const auto colon = text.find(" : ");
            if (bitpos == std::string::npos || colon == std::string::npos || colon > bitpos)
                continue;
            std::string access = text.substr(colon + 3, bitpos - colon - 3);
            while (!access.empty() && access.back() == ' ')
                access.pop_back();
            if (f.access == FieldAccess::Unspecified) {
                f.access = access == "RO" ? FieldAccess::ReadOnly
                           : access == "WO" ? FieldAccess::WriteOnly
                           : access.compare(0, 3, "R/W") == 0 ? FieldAccess::ReadWrite
                                                               : FieldAccess::Unspecified;
                if (access.find("WTC") != std::string::npos || access.find("W1TC") != std::string::npos)
                    f.modifiedWriteValues = "oneToClear";
            }
            if (const auto value = verilogValue(text, ";default:");
                value && !reset && *value <= bitsOfWidth(field.width))
                reset = value;
        }
    }

    // "default: 12'h2b6": the number after LABEL, written as Verilog does.
    static std::optional<std::uint64_t> verilogValue(const std::string& text, const std::string& label)
    {
        const auto at = text.find(label);
        if (at == std::string::npos)
            return std::nullopt;
        const auto tick = text.find('\'', at);
        const auto end = text.find(';', at + label.size());
        if (tick == std::string::npos || tick + 2 >= text.size() || (end != std::string::npos && tick > end))
            return std::nullopt;
        const char radix = static_cast<char>(std::tolower(static_cast<unsigned char>(text[tick + 1])));
        const int base = radix == 'h' ? 16 : radix == 'b' ? 2 : radix == 'd' ? 10 : radix == 'o' ? 8 : 0;
        if (!base)
            return std::nullopt;
        std::uint64_t value = 0;
        std::size_t i = tick + 2;
        for (; i < text.size() && text[i] != ' ' && text[i] != ';'; ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
            if (c == '_')
                continue;
            if (digit >= base || value > (~std::uint64_t{0} >> 4))
                return std::nullopt;
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        }
        return i > tick + 2 ? std::optional<std::uint64_t>(value) : std::nullopt;
    }

    // NXP writes a field's values in the comment above its setter macro:
    // "MEN - Module Enable 0b0..Module is disabled 0b1..Module is enabled".
    // Each becomes a named value (FIELD_n, as NXP's own descriptions name
    // them) with its meaning; the words before them describe the field.
    void addCommentValues(const HeaderField& field, FieldDescription& f) const
    {
        std::vector<std::size_t> lines;
        for (const Macro* m : macrosOf(field))
            lines.push_back(m->line);
        if (const Macro* setter = table_.find(field.base()); setter && setter->functionLike)
            lines.push_back(setter->line);
        for (const std::size_t line : lines) {
            const SourceLine* above = commentAbove(line);
            if (!above)
                continue;
            const std::string text = descriptionText(above->comment);
            std::vector<std::pair<std::size_t, std::size_t>> marks; // start of "0b", start of its meaning
            for (auto at = text.find("0b"); at != std::string::npos; at = text.find("0b", at + 2)) {
                auto end = text.find_first_not_of("01", at + 2);
                if (end == at + 2 || end == std::string::npos || text.compare(end, 2, "..") != 0 ||
                    (at > 0 && isIdentifierChar(text[at - 1])))
                    continue;
                marks.emplace_back(at, end + 2);
            }
            if (marks.empty())
                continue;
            const std::string prefix = f.name + " - ";
            if (f.description.empty() && text.compare(0, prefix.size(), prefix) == 0)
                f.description = descriptionText(text.substr(prefix.size(), marks[0].first - prefix.size()));
            for (std::size_t i = 0; i < marks.size(); ++i) {
                const std::size_t from = marks[i].first + 2;
                const std::string digits = text.substr(from, marks[i].second - 2 - from);
                if (digits.size() > static_cast<std::size_t>(field.width))
                    continue;
                const std::uint64_t value = std::stoull(digits, nullptr, 2);
                const std::size_t until = i + 1 < marks.size() ? marks[i + 1].first : text.size();
                const std::string name = f.name + "_" + std::to_string(value);
                if (std::any_of(f.enums.begin(), f.enums.end(),
                                [&](const EnumeratedValue& e) { return e.value == value || e.name == name; }))
                    continue;
                EnumeratedValue e;
                e.value = value;
                e.name = name;
                e.description = descriptionText(text.substr(marks[i].second, until - marks[i].second));
                f.enums.push_back(std::move(e));
            }
            return;
        }
    }

    std::string labelledDescription(const std::string& name) const
    {
        const auto found = labelled_.find(name);
        return found != labelled_.end() ? found->second : std::string();
    }

    // The register's own reset macro under one of the reset endings, if
    // it has one.
    const Macro* resetMacro(const Register& reg, const std::string& ending) const
    {
        const Macro* found = table_.find(reg.name() + ending);
        if (!found)
            found = table_.find("_" + reg.name() + ending);
        if (!found || found->functionLike || found->body().empty() || familyMember_.count(found))
            return nullptr;
        return found;
    }

    // The width the header gives the register: its declaration's 8, 16 or
    // 64 bits; else 32, unless nothing declares it 32 bits wide and its
    // fields or reset value reach past bit 31 (a 64-bit register of a
    // header that gives its offsets alone).
    int widthOf(const Register& reg)
    {
        const int declared = reg.source().width;
        if (declared == 8 || declared == 16 || declared == kMaxRegisterBits)
            return declared;
        if (reg.source().widthStated)
            return kRegisterBits;
        for (const std::uint32_t id : reg.fields)
            if (fields_[id].lsb + fields_[id].width > kRegisterBits)
                return kMaxRegisterBits;
        for (const char* ending : kResetEndings)
            if (const Macro* m = resetMacro(reg, ending))
                if (const auto value = evaluator_.valueOf(*m); value && value->value > bitsOfWidth(kRegisterBits))
                    return kMaxRegisterBits;
        return kRegisterBits;
    }

    // The register's own reset macro; else what its fields' resets add up to.
    void readReset(const Register& reg, RegisterDescription& out, std::uint64_t fieldResets, std::uint64_t fieldMask)
    {
        for (const char* ending : kResetEndings) {
            const Macro* m = resetMacro(reg, ending);
            if (!m)
                continue;
            const auto value = evaluator_.valueOf(*m);
            if (!value || value->value > bitsOfWidth(out.width)) {
                refuse(reg.name(), m, "reset value " + shownValue(*m) + " is not a value of the " +
                                        std::to_string(out.width) + "-bit register");
                continue;
            }
            out.resetValue = value->value;
            return;
        }
        if (fieldMask) {
            out.resetValue = fieldResets;
            if (fieldMask != bitsOfWidth(out.width))
                out.resetMask = fieldMask;
        }
    }

    // What a placed macro names took part too (the base addresses behind an
    // instance, the position a mask is shifted by), and an alias is placed
    // when what it names is, however long the chain.
    void placeReferenced()
    {
        std::unordered_map<const Macro*, std::vector<const Macro*>> aliasesOf;
        for (const Macro* m : aliases_)
            aliasesOf[aliasTarget(m)].push_back(m);
        // One pass in file order; what it places behind where it stands is
        // gone through at once, what lies ahead when the pass gets there.
        const Macro* at = nullptr;
        std::vector<const Macro*> work;
        auto place = [&](const Macro* m) {
            if (!noted_.count(m) && placed_.insert(m) && m < at)
                work.push_back(m);
        };
        auto follow = [&](const Macro* m) {
            if (const auto named = aliasesOf.find(m); named != aliasesOf.end())
                for (const Macro* alias : named->second)
                    place(alias);
            for (const std::string& word : identifiersIn(m->body())) {
                const Macro* found = table_.find(word);
                if (found && !found->functionLike)
                    place(found);
            }
        };
        for (const Macro& m : macros_) {
            if (!isPlaced(&m))
                continue;
            at = &m;
            follow(&m);
            while (!work.empty()) {
                const Macro* behind = work.back();
                work.pop_back();
                follow(behind);
            }
        }
        for (const Macro* m : aliases_)
            if (!isPlaced(m))
                leftovers_.push_back({m, Leftover::Why::UnplacedAlias});
    }

    void noteLeftovers()
    {
        if (std::all_of(leftovers_.begin(), leftovers_.end(), [this](const Leftover& l) { return isPlaced(l.macro); }))
            return;
        // The fields by name again, for the names the notes go under.
        fieldByName_.reserve(fields_.size());
        for (std::uint32_t id = 0; id < fields_.size(); ++id)
            fieldByName_.set(id);
        fieldsByName_ = true;
        std::sort(leftovers_.begin(), leftovers_.end(),
                  [](const Leftover& a, const Leftover& b) { return a.macro->line < b.macro->line; });
        for (const Leftover& leftover : leftovers_)
            if (!isPlaced(leftover.macro))
                notes_.add(familyOf(std::string(leftover.macro->name())), leftover.macro->line,
                           std::string(leftover.macro->name()), reasonOf(leftover));
    }

    // The longest name a leftover is written under: a field's, a
    // register's, or its own.
    std::string familyOf(const std::string& name) const
    {
        if (name.size() > kMaxMacroNameLength)
            return name;
        std::size_t count = 0;
        for (std::size_t i = name.size(); i-- > 1 && count < kMaxUnderscores;) {
            if (name[i] != '_')
                continue;
            ++count;
            const std::string prefix = name.substr(0, i);
            if (fieldByName_.contains(prefix) || registers_.count(prefix))
                return prefix;
        }
        return name;
    }

    std::string nothingImportedReason() const
    {
        if (objectCount_ == 0)
            return "nothing imported: the header defines no macro with a value and declares no register";
        if (!fields_.empty())
            return "nothing imported: no field macro could be placed in a register";
        return "nothing imported: none of its macros describes a register's bits (NAME_Pos with NAME_Msk, "
               "NAME_LSB with NAME_BITS, NAME_SHIFT with NAME_MASK, or (1u << n)), and it declares no register";
    }

    const ProfileStream* stream_;
    std::size_t made_ = 0; // profiles made
    const std::unique_ptr<TextArena> text_; // what the macros view
    const std::string fileName_;
    const std::vector<SourceLine> lines_;
    const std::vector<std::uint32_t> defineLines_; // between lines_, by number
    const std::vector<Macro> macros_;
    const MacroTable table_;
    const HeaderTypes types_;
    const RegisterNames names_;
    ConstExprEvaluator evaluator_;
    HeaderNotes notes_;
    const std::unordered_map<std::string, std::string> labelled_; // "Register : NAME" blocks
    ImportResult result_;

    MacroSet objects_{macros_}; // object-like, with a value, as last defined
    std::size_t objectCount_ = 0;
    MacroSet placed_{macros_};
    MacroSet noted_{macros_};
    MacroSet familyMember_{macros_};
    FieldStore fields_; // fieldByName_ and the registers point into it
    std::vector<std::uint32_t> fieldMacros_; // each field's in turn, by place in macros_; no macro is in two
    NameIndex<FieldStore> fieldByName_{&fields_};
    bool fieldsByName_ = true; // fieldByName_ is kept as fields are added
    std::map<std::string, Register, std::less<>> registers_; // never moved: registerList_ points into it
    std::vector<Register*> registerList_;                    // by HeaderField::registerId
    std::vector<const Macro*> aliases_;
    std::vector<Leftover> leftovers_;
};

} // namespace

ImportResult importHeaderText(std::string text, const std::string& fileName, const HeaderPlace& place,
                              const ProfileStream* stream)
{
    return Importer(preprocessHeader(std::move(text), place), fileName, stream).run();
}

ImportResult importHeaderFile(const wxString& path, const std::vector<std::string>& includeDirs,
                              const ProfileStream* stream)
{
    HeaderPlace place;
    place.file = path.utf8_string();
    place.directory = std::filesystem::u8path(place.file).parent_path().u8string();
    if (place.directory.empty())
        place.directory = ".";
    place.includeDirs = includeDirs;
    // Read a piece at a time, never held whole.
    ReadFailure failure = ReadFailure::None;
    const auto read = [&](const std::function<void(std::string_view)>& sink) {
        failure = readFileChunks(path, limits::kHeaderBytes, [&sink](const char* data, std::size_t size) {
            sink({data, size});
            return true;
        });
        return failure == ReadFailure::None;
    };
    std::optional<PreprocessedHeader> header = preprocessHeaderPieces(read, place);
    if (!header) {
        ImportResult result;
        result.error = failure != ReadFailure::None
                           ? describeReadFailure(path, failure, limits::kHeaderBytes).utf8_string()
                           : place.file + ": changed while it was read";
        return result;
    }
    return Importer(std::move(*header), place.file, stream).run();
}

} // namespace tessarin
