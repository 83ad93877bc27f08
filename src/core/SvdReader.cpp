#include "SvdReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "DescriptionWords.h"
#include "Digits.h"
#include "XmlStream.h"

namespace tessarin::svd {

namespace {

// Offsets, widths and counts stay well inside 64 bits, so they can be added
// and multiplied by an array's length without wrapping.
constexpr std::uint64_t kMaxOffset = std::uint64_t{1} << 40;
constexpr std::uint64_t kAnyValue = UINT64_MAX;

// The elements with text that the importer reads.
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

std::optional<Leaf> leafNamed(std::string_view name)
{
    for (const auto& [spelled, leaf] : kLeafNames)
        if (spelled == name)
            return leaf;
    return std::nullopt;
}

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
    Text,  // an element whose text is read
    Skip,  // an element passed over, with all it holds
};

constexpr std::uint32_t bit(Leaf leaf)
{
    return std::uint32_t{1} << static_cast<unsigned>(leaf);
}

constexpr std::uint32_t kProperties =
    bit(Leaf::Size) | bit(Leaf::Access) | bit(Leaf::ResetValue) | bit(Leaf::ResetMask);
constexpr std::uint32_t kDimGroup = bit(Leaf::Dim) | bit(Leaf::DimIncrement) | bit(Leaf::DimIndex);

std::uint32_t leavesRead(Context context)
{
    switch (context) {
    case Context::Device:
        return bit(Leaf::Name) | kProperties;
    case Context::Peripheral:
        return bit(Leaf::Name) | bit(Leaf::Description) | bit(Leaf::BaseAddress) | kProperties | kDimGroup;
    case Context::Cluster:
        return bit(Leaf::Name) | bit(Leaf::Description) | bit(Leaf::AddressOffset) | kProperties | kDimGroup;
    case Context::Register:
        return bit(Leaf::Name) | bit(Leaf::Description) | bit(Leaf::AddressOffset) | kProperties | kDimGroup |
               bit(Leaf::ModifiedWriteValues) | bit(Leaf::ReadAction) | bit(Leaf::AlternateRegister) |
               bit(Leaf::AlternateGroup);
    case Context::Field:
        return bit(Leaf::Name) | bit(Leaf::Description) | bit(Leaf::Access) | kDimGroup | bit(Leaf::BitOffset) |
               bit(Leaf::BitWidth) | bit(Leaf::Lsb) | bit(Leaf::Msb) | bit(Leaf::BitRange) |
               bit(Leaf::ModifiedWriteValues) | bit(Leaf::ReadAction);
    case Context::EnumSet:
        return bit(Leaf::Name) | bit(Leaf::Usage);
    case Context::EnumValue:
        return bit(Leaf::Name) | bit(Leaf::Description) | bit(Leaf::Value) | bit(Leaf::IsDefault);
    default:
        return 0;
    }
}

// Elements that describe no register's bits (the processor, interrupts,
// address blocks, names for generated C headers): passed over on purpose,
// as tspr(1) lists them.
bool passedOver(Context context, std::string_view name)
{
    auto among = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    switch (context) {
    case Context::Device:
        return among({"vendor", "vendorID", "series", "version", "description", "licenseText", "cpu",
                      "headerSystemFilename", "headerDefinitionsPrefix", "addressUnitBits", "width"});
    case Context::Peripheral:
        return among({"version", "alternatePeripheral", "groupName", "prependToName", "appendToName",
                      "headerStructName", "disableCondition", "addressBlock", "interrupt", "dimName",
                      "dimArrayIndex"});
    case Context::Cluster:
        return among({"alternateCluster", "headerStructName", "dimName", "dimArrayIndex"});
    case Context::Register:
        return among({"displayName", "dataType", "dimName", "dimArrayIndex"});
    case Context::Field:
        return among({"dimName", "dimArrayIndex"});
    case Context::EnumSet:
        return among({"headerEnumName"});
    default:
        return false;
    }
}

// Elements the format has no place for, though they say something about
// registers: each kind is noted.
bool notKept(Context context, std::string_view name)
{
    if (name == "protection")
        return context == Context::Device || context == Context::Peripheral || context == Context::Cluster ||
               context == Context::Register;
    if (name == "writeConstraint")
        return context == Context::Register || context == Context::Field;
    return name == "vendorExtensions" && context == Context::Device;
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
    default:
        return std::nullopt;
    }
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Descriptions are wrapped and indented in the file; a profile keeps them
// on one line.
std::string folded(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !line.empty();
            continue;
        }
        if (blank)
            line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

// The text of each element read, for the element being built. Absent:
// the element is not there; the first of two is the one kept.
struct Texts {
    std::array<std::optional<std::string>, kLeafCount> of;
    std::string derivedFrom;
    std::size_t line = 0;

    const std::optional<std::string>& operator[](Leaf leaf) const { return of[static_cast<std::size_t>(leaf)]; }
    bool has(Leaf leaf) const { return (*this)[leaf].has_value(); }
    std::string text(Leaf leaf) const { return trimmed((*this)[leaf].value_or("")); }
};

} // namespace

std::optional<std::uint64_t> svdNumber(std::string_view text, std::uint64_t limit)
{
    const std::string written = trimmed(text);
    std::string_view digits = written;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    unsigned base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) {
        base = 2;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '#') {
        base = 2;
        digits.remove_prefix(1);
    }
    return digitsValue(digits, base, limit);
}

class Reader::Handler : public XmlStreamHandler
{
public:
    explicit Handler(ImportNotes& notes) : notes_(notes), stream_(*this) {}

    bool feed(const char* data, std::size_t size, bool last)
    {
        if (!error_.empty())
            return false;
        if (!stream_.feed(data, size, last)) {
            if (error_.empty())
                error_ = notes_.file() + ": not well-formed XML (" + stream_.error() + ")";
            return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

    Device take()
    {
        if (!device_.hasPeripherals)
            notes_.add(device_.line, "no <peripherals><peripheral> elements");
        for (const std::string& name : order_) {
            const Unread& seen = unread_.at(name);
            notes_.add(seen.line, seen.what + (seen.count > 1 ? "; so are " + std::to_string(seen.count - 1) +
                                                                      " more like it"
                                                                : std::string()));
        }
        for (Block& peripheral : device_.peripherals)
            link(peripheral, nullptr);
        return std::move(device_);
    }

    // Expat may still report an event or two after a stop (the end of an
    // element written <empty/>); they are dropped.
    void startElement(std::string_view name, const char* const* attributes, std::size_t line) override
    {
        if (!error_.empty())
            return;
        if (stack_.size() >= static_cast<std::size_t>(kMaxElementDepth)) {
            fail(notes_.file() + ": elements nested more than " + std::to_string(kMaxElementDepth) +
                 " deep; not a device description");
            return;
        }
        const Context parent = stack_.empty() ? Context::Root : stack_.back();
        if (parent == Context::Text || parent == Context::Skip) {
            if (parent == Context::Text)
                unread(name, line, "<" + std::string(name) + "> inside a text element is not read");
            stack_.push_back(Context::Skip);
            return;
        }
        if (const auto child = childContext(parent, name)) {
            open(*child, attributes, line);
            stack_.push_back(*child);
            return;
        }
        if (parent == Context::Root) {
            fail(notes_.file() + ":" + std::to_string(line) +
                 ": not a CMSIS-SVD description (the root element is not <device>)");
            return;
        }
        const auto leaf = leafNamed(name);
        if (leaf && (leavesRead(parent) & bit(*leaf))) {
            auto& slot = texts(parent).of[static_cast<std::size_t>(*leaf)];
            text_ = slot ? nullptr : &slot.emplace();
            stack_.push_back(Context::Text);
            return;
        }
        if (notKept(parent, name))
            unread(name, line, "<" + std::string(name) + "> of " + where(parent) + " is not kept (a profile has no place for it)");
        else if (!passedOver(parent, name))
            unread(name, line, "<" + std::string(name) + "> in " + where(parent) + " is not read");
        stack_.push_back(Context::Skip);
    }

    void endElement() override
    {
        if (!error_.empty() || stack_.empty())
            return;
        const Context closing = stack_.back();
        stack_.pop_back();
        text_ = nullptr;
        switch (closing) {
        case Context::Device:
            finishDevice();
            break;
        case Context::Peripheral:
        case Context::Cluster:
            finishBlock(closing);
            break;
        case Context::Register:
            finishRegister();
            break;
        case Context::Field:
            finishField();
            break;
        case Context::EnumSet:
            finishEnumSet();
            break;
        case Context::EnumValue:
            finishEnumValue();
            break;
        default:
            break;
        }
    }

    void characters(std::string_view text) override
    {
        if (error_.empty() && text_ && !stack_.empty() && stack_.back() == Context::Text)
            text_->append(text);
    }

    void entityLeftOut(std::string_view name, std::size_t line) override
    {
        if (!error_.empty())
            return;
        const std::string reference = "&" + std::string(name) + ";";
        unread(reference, line,
               "entity " + reference + " is not expanded; the text there is read without it");
    }

private:
    struct Unread {
        std::size_t line;
        std::string what;
        std::size_t count;
    };

    void fail(std::string error)
    {
        error_ = std::move(error);
        stream_.stop();
    }

    // One note per kind of element not read, at its first place, with a
    // count of the others.
    void unread(std::string_view name, std::size_t line, const std::string& what)
    {
        const auto [at, added] = unread_.try_emplace(std::string(name), Unread{line, what, 0});
        if (added)
            order_.push_back(at->first);
        ++at->second.count;
    }

    Texts& texts(Context context)
    {
        switch (context) {
        case Context::Device:
            return deviceTexts_;
        case Context::Peripheral:
        case Context::Cluster:
            return blocks_.back().second;
        case Context::Register:
            return registerTexts_;
        case Context::Field:
            return fieldTexts_;
        case Context::EnumSet:
            return setTexts_;
        default:
            return valueTexts_;
        }
    }

    void open(Context context, const char* const* attributes, std::size_t line)
    {
        std::string derivedFrom;
        for (const char* const* a = attributes; a && a[0]; a += 2)
            if (std::string_view(a[0]) == "derivedFrom")
                derivedFrom = trimmed(a[1]);
        Texts fresh;
        fresh.derivedFrom = std::move(derivedFrom);
        fresh.line = line;
        switch (context) {
        case Context::Device:
            device_.line = line;
            deviceTexts_ = std::move(fresh);
            break;
        case Context::Peripherals:
            device_.hasPeripherals = true;
            break;
        case Context::Peripheral:
        case Context::Cluster:
            blocks_.emplace_back(Block{}, std::move(fresh));
            break;
        case Context::Register:
            register_ = Register{};
            registerTexts_ = std::move(fresh);
            break;
        case Context::Fields:
            register_.hasFields = true;
            break;
        case Context::Field:
            field_ = Field{};
            fieldTexts_ = std::move(fresh);
            break;
        case Context::EnumSet:
            set_ = EnumSet{};
            setTexts_ = std::move(fresh);
            break;
        case Context::EnumValue:
            valueTexts_ = std::move(fresh);
            break;
        default:
            break;
        }
    }

    // "P.CLUSTER.REG" as far as the enclosing elements are named yet.
    std::string path(Context upTo) const
    {
        std::string joined;
        auto add = [&](const Texts& texts) {
            const std::string name = texts.text(Leaf::Name);
            joined += (joined.empty() ? "" : ".") + (name.empty() ? std::string("?") : name);
        };
        for (const auto& block : blocks_)
            add(block.second);
        if (upTo == Context::Register || upTo == Context::Field || upTo == Context::EnumSet ||
            upTo == Context::EnumValue)
            add(registerTexts_);
        if (upTo == Context::Field || upTo == Context::EnumSet || upTo == Context::EnumValue)
            add(fieldTexts_);
        return joined;
    }

    std::string where(Context context) const
    {
        switch (context) {
        case Context::Device:
            return "the device";
        case Context::Peripherals:
            return "<peripherals>";
        case Context::Peripheral:
            return "peripheral " + path(context);
        case Context::Registers:
            return "the registers of peripheral " + path(context);
        case Context::Cluster:
            return "cluster " + path(context);
        case Context::Register:
            return "register " + path(context);
        case Context::Fields:
            return "the fields of register " + path(Context::Register);
        case Context::Field:
            return "field " + path(context);
        case Context::EnumSet:
            return "the enumerated values of field " + path(context);
        default:
            return "an enumerated value of field " + path(context);
        }
    }

    std::optional<std::uint64_t> number(const Texts& texts, Leaf leaf, const char* element, const std::string& what,
                                        std::uint64_t limit = kMaxOffset)
    {
        if (!texts.has(leaf))
            return std::nullopt;
        const auto value = svdNumber(*texts[leaf], limit);
        if (!value)
            notes_.add(texts.line, what + ": " + element + " \"" + texts.text(leaf) + "\" is not a number; left out");
        return value;
    }

    Properties properties(const Texts& texts, const std::string& what)
    {
        Properties read;
        read.size = number(texts, Leaf::Size, "size", what);
        read.access = access(texts, what);
        read.resetValue = number(texts, Leaf::ResetValue, "resetValue", what, kAnyValue);
        read.resetMask = number(texts, Leaf::ResetMask, "resetMask", what, kAnyValue);
        return read;
    }

    std::optional<FieldAccess> access(const Texts& texts, const std::string& what)
    {
        if (!texts.has(Leaf::Access))
            return std::nullopt;
        const std::string word = texts.text(Leaf::Access);
        const auto kind = accessFromWord(word);
        if (!kind)
            notes_.add(texts.line, what + ": access \"" + word + "\" is no access kind; left out");
        return kind;
    }

    std::string sideEffect(const Texts& texts, Leaf leaf, const char* element, bool (*known)(const std::string&),
                           const std::string& what)
    {
        const std::string word = texts.text(leaf);
        if (word.empty() || known(word))
            return word;
        notes_.add(texts.line, what + ": " + element + " \"" + word + "\" is not one SVD defines; left out");
        return {};
    }

    // The names of an array's elements: "NAME[%s]" is an array, "NAME%s" a
    // list; either way each element gets a name of its own with its index
    // in place of %s.
    std::optional<Dim> dim(const Texts& texts, const std::string& name, const std::string& what)
    {
        Dim read;
        if (!texts.has(Leaf::Dim)) {
            if (name.find("%s") != std::string::npos) {
                notes_.add(texts.line, what + ": %s in the name but no dim");
                return std::nullopt;
            }
            read.names.push_back(name);
            return read;
        }
        const auto count = svdNumber(*texts[Leaf::Dim], kMaxOffset);
        if (!count || *count == 0 || *count > kMaxDim) {
            notes_.add(texts.line, what + ": dim is not a count from 1 to " + std::to_string(kMaxDim));
            return std::nullopt;
        }

        std::vector<std::string> indices;
        const std::string written = texts.text(Leaf::DimIndex);
        const auto dash = written.find('-');
        if (written.empty()) {
            for (std::uint64_t i = 0; i < *count; ++i)
                indices.push_back(std::to_string(i));
        } else if (written.find(',') == std::string::npos && dash != std::string::npos) {
            const std::string from = trimmed(std::string_view(written).substr(0, dash));
            const std::string to = trimmed(std::string_view(written).substr(dash + 1));
            const auto first = svdNumber(from, kMaxOffset);
            const auto last = svdNumber(to, kMaxOffset);
            if (first && last && *first <= *last && *last - *first < kMaxDim) {
                for (auto i = *first; i <= *last; ++i)
                    indices.push_back(std::to_string(i));
            } else if (from.size() == 1 && to.size() == 1 && std::isalpha(static_cast<unsigned char>(from[0])) &&
                       from[0] <= to[0]) {
                for (char c = from[0]; c <= to[0]; ++c)
                    indices.push_back(std::string(1, c));
            }
        } else {
            std::string::size_type start = 0;
            for (;;) {
                const auto comma = written.find(',', start);
                indices.push_back(trimmed(std::string_view(written).substr(start, comma - start)));
                if (comma == std::string::npos || indices.size() > kMaxDim)
                    break;
                start = comma + 1;
            }
        }
        if (indices.size() != *count) {
            notes_.add(texts.line,
                       what + ": dimIndex \"" + written + "\" does not give " + std::to_string(*count) + " indices");
            return std::nullopt;
        }

        std::string pattern = name;
        const auto bracketed = pattern.find("[%s]");
        if (bracketed != std::string::npos)
            pattern.replace(bracketed, 4, "%s");
        const auto placeholder = pattern.find("%s");
        if (placeholder == std::string::npos) {
            notes_.add(texts.line, what + ": dim without %s in the name");
            return std::nullopt;
        }
        for (const std::string& index : indices)
            read.names.push_back(std::string(pattern).replace(placeholder, 2, index));
        if (texts.has(Leaf::DimIncrement)) {
            read.increment = svdNumber(*texts[Leaf::DimIncrement], kMaxOffset);
            if (!read.increment) {
                notes_.add(texts.line, what + ": dimIncrement is not a number");
                return std::nullopt;
            }
        }
        return read;
    }

    void finishDevice()
    {
        device_.name = deviceTexts_.text(Leaf::Name);
        device_.properties = properties(deviceTexts_, "device");
    }

    void finishBlock(Context kind)
    {
        auto [block, texts] = std::move(blocks_.back());
        const std::string name = texts.text(Leaf::Name);
        const std::string what = (kind == Context::Peripheral ? "peripheral " : "cluster ") + path(kind);
        blocks_.pop_back();
        if (name.empty()) {
            notes_.add(texts.line, kind == Context::Peripheral ? "peripheral without a name"
                                                                : "cluster of " + path(kind) + " without a name");
            return;
        }
        auto names = dim(texts, name, what);
        if (!names)
            return;
        block.name = name;
        block.dim = std::move(*names);
        block.derivedFrom = texts.derivedFrom;
        block.address = kind == Context::Peripheral ? number(texts, Leaf::BaseAddress, "baseAddress", what, kAnyValue)
                                                    : number(texts, Leaf::AddressOffset, "addressOffset", what);
        block.properties = properties(texts, what);
        block.description = folded(texts[Leaf::Description].value_or(""));
        block.line = texts.line;
        if (kind == Context::Peripheral)
            device_.peripherals.push_back(std::move(block));
        else
            blocks_.back().first.clusters.push_back(std::move(block));
    }

    void finishRegister()
    {
        const Texts& texts = registerTexts_;
        Register& reg = register_;
        const std::string name = texts.text(Leaf::Name);
        if (name.empty()) {
            notes_.add(texts.line, "register of " + path(Context::Peripheral) + " without a name");
            return;
        }
        const std::string what = "register " + path(Context::Register);
        if (texts.has(Leaf::Size)) {
            const auto size = svdNumber(*texts[Leaf::Size], kMaxOffset);
            if (!size || *size == 0) {
                notes_.add(texts.line, what + ": size is not a number of bits");
                return;
            }
        }
        auto names = dim(texts, name, what);
        if (!names)
            return;
        reg.name = name;
        reg.dim = std::move(*names);
        reg.derivedFrom = texts.derivedFrom;
        reg.addressOffset = number(texts, Leaf::AddressOffset, "addressOffset", what);
        reg.properties = properties(texts, what);
        reg.description = folded(texts[Leaf::Description].value_or(""));
        reg.alternateRegister = texts.text(Leaf::AlternateRegister);
        reg.alternateGroup = texts.text(Leaf::AlternateGroup);
        reg.modifiedWriteValues =
            sideEffect(texts, Leaf::ModifiedWriteValues, "modifiedWriteValues", isModifiedWriteValuesWord, what);
        reg.readAction = sideEffect(texts, Leaf::ReadAction, "readAction", isReadActionWord, what);
        reg.line = texts.line;
        blocks_.back().first.registers.push_back(std::move(reg));
    }

    // bitOffset (and bitWidth, 1 when absent), bitRange "[msb:lsb]", or lsb
    // and msb. False when one is given but cannot be read.
    bool position(const Texts& texts, Field& field)
    {
        if (texts.has(Leaf::BitOffset)) {
            const auto offset = svdNumber(*texts[Leaf::BitOffset], kMaxOffset);
            if (!offset)
                return false;
            field.lsb = offset;
            if (texts.has(Leaf::BitWidth)) {
                field.width = svdNumber(*texts[Leaf::BitWidth], kMaxOffset);
                if (!field.width || *field.width == 0)
                    return false;
            } else if (texts.derivedFrom.empty()) {
                field.width = 1; // a derived field keeps its base's width
            }
        } else if (texts.has(Leaf::BitRange)) {
            const std::string range = texts.text(Leaf::BitRange);
            const auto colon = range.find(':');
            if (range.size() < 5 || range.front() != '[' || range.back() != ']' || colon == std::string::npos)
                return false;
            const auto msb = svdNumber(std::string_view(range).substr(1, colon - 1), kMaxOffset);
            const auto lsb = svdNumber(std::string_view(range).substr(colon + 1, range.size() - colon - 2), kMaxOffset);
            if (!msb || !lsb || *msb < *lsb)
                return false;
            field.lsb = lsb;
            field.width = *msb - *lsb + 1;
        } else if (texts.has(Leaf::Lsb) || texts.has(Leaf::Msb)) {
            const auto lsb = svdNumber(texts[Leaf::Lsb].value_or(""), kMaxOffset);
            const auto msb = svdNumber(texts[Leaf::Msb].value_or(""), kMaxOffset);
            if (!lsb || !msb || *msb < *lsb)
                return false;
            field.lsb = lsb;
            field.width = *msb - *lsb + 1;
        }
        return true;
    }

    void finishField()
    {
        const Texts& texts = fieldTexts_;
        Field& field = field_;
        const std::string name = texts.text(Leaf::Name);
        if (name.empty()) {
            notes_.add(texts.line, "field of " + path(Context::Register) + " without a name");
            return;
        }
        const std::string what = "field " + path(Context::Field);
        // A derived field may take its position from its base.
        if (!position(texts, field) || (!field.lsb && texts.derivedFrom.empty())) {
            notes_.add(texts.line, what + ": no readable bit position (bitOffset/bitWidth, bitRange or lsb/msb)");
            return;
        }
        auto names = dim(texts, name, what);
        if (!names)
            return;
        if (names->increment && *names->increment == 0 && names->names.size() > 1) {
            notes_.add(texts.line, what + ": dimIncrement 0 puts every element on the same bits");
            return;
        }
        field.name = name;
        field.dim = std::move(*names);
        field.derivedFrom = texts.derivedFrom;
        field.access = access(texts, what);
        field.modifiedWriteValues =
            sideEffect(texts, Leaf::ModifiedWriteValues, "modifiedWriteValues", isModifiedWriteValuesWord, what);
        field.readAction = sideEffect(texts, Leaf::ReadAction, "readAction", isReadActionWord, what);
        field.description = folded(texts[Leaf::Description].value_or(""));
        field.line = texts.line;
        register_.fields.push_back(std::move(field));
    }

    void finishEnumSet()
    {
        const Texts& texts = setTexts_;
        EnumSet& set = set_;
        const std::string what = "enumerated values of field " + path(Context::Field);
        set.name = texts.text(Leaf::Name);
        set.derivedFrom = texts.derivedFrom;
        const std::string usage = texts.text(Leaf::Usage);
        if (usage == "read")
            set.usage = EnumUsage::Read;
        else if (usage == "write")
            set.usage = EnumUsage::Write;
        else if (usage == "read-write")
            set.usage = EnumUsage::ReadWrite;
        else if (!usage.empty())
            notes_.add(texts.line, what + ": usage \"" + usage + "\" is not read, write or read-write; taken as read-write");
        set.line = texts.line;
        field_.enumSets.push_back(std::move(set));
    }

    void finishEnumValue()
    {
        const Texts& texts = valueTexts_;
        EnumValue value;
        value.name = texts.text(Leaf::Name);
        const std::string what = "enumerated value " + (value.name.empty() ? std::string("?") : value.name) +
                                 " of field " + path(Context::Field);
        if (value.name.empty()) {
            notes_.add(texts.line, what + ": no name; left out");
            return;
        }
        const std::string isDefault = texts.text(Leaf::IsDefault);
        value.isDefault = isDefault == "true" || isDefault == "1";
        if (texts.has(Leaf::Value)) {
            const std::string written = texts.text(Leaf::Value);
            const auto number = svdNumber(written, kAnyValue);
            if (!number) {
                const bool dontCare = written.find_first_of("xX") != std::string::npos &&
                                      (written.front() == '#' || written.rfind("0b", 0) == 0);
                notes_.add(texts.line, what + ": value \"" + written + "\" " +
                                           (dontCare ? "has bits that do not matter, which a profile cannot say"
                                                     : "is not a number") +
                                           "; left out");
                return;
            }
            value.value = *number;
        } else if (!value.isDefault) {
            notes_.add(texts.line, what + ": neither a value nor isDefault; left out");
            return;
        }
        value.description = folded(texts[Leaf::Description].value_or(""));
        value.line = texts.line;
        set_.values.push_back(std::move(value));
    }

    static void link(Block& block, const Block* parent)
    {
        block.parent = parent;
        for (Register& reg : block.registers) {
            reg.parent = &block;
            for (Field& field : reg.fields)
                field.parent = &reg;
        }
        for (Block& cluster : block.clusters)
            link(cluster, &block);
    }

    ImportNotes& notes_;
    XmlStream stream_;
    std::string error_;
    std::vector<Context> stack_;
    std::string* text_ = nullptr;

    Device device_;
    Texts deviceTexts_;
    std::vector<std::pair<Block, Texts>> blocks_; // the peripheral, then the clusters open in it
    Register register_;
    Texts registerTexts_;
    Field field_;
    Texts fieldTexts_;
    EnumSet set_;
    Texts setTexts_;
    Texts valueTexts_;

    std::map<std::string, Unread> unread_;
    std::vector<std::string> order_;
};

Reader::Reader(ImportNotes& notes) : handler_(std::make_unique<Handler>(notes)) {}

Reader::~Reader() = default;

bool Reader::feed(const char* data, std::size_t size, bool last)
{
    return handler_->feed(data, size, last);
}

const std::string& Reader::error() const
{
    return handler_->error();
}

Device Reader::take()
{
    return handler_->take();
}

} // namespace tessarin::svd
