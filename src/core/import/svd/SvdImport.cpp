#include "import/svd/SvdImport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "import/ImportBudget.h"
#include "import/ImportNotes.h"
#include "profile/ProfileWriter.h"
#include "import/SafeFileName.h"
#include "import/svd/SvdDerivation.h"
#include "import/svd/SvdReader.h"

namespace tessarin {

namespace {

using namespace svd;

// SVD's size where no level gives one.
constexpr std::uint64_t kDefaultSize = 32;

std::string hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

// A field or value name must stay one word in a profile: a field's header
// ends at the first "]", an Enum line's name at the first blank.
std::string oneWord(const std::string& name)
{
    std::string word;
    for (const char c : name)
        word += static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == ']' ? '_' : c;
    return word;
}

// Address arithmetic that says so when it would wrap instead of wrapping.
std::optional<std::uint64_t> plus(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    std::uint64_t sum = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &sum))
        return std::nullopt;
    return sum;
}

std::optional<std::uint64_t> element(std::optional<std::uint64_t> first, std::size_t index,
                                     std::optional<std::uint64_t> increment)
{
    if (index == 0)
        return first;
    std::uint64_t step = 0;
    if (!increment || __builtin_mul_overflow(*increment, static_cast<std::uint64_t>(index), &step))
        return std::nullopt;
    return plus(first, step);
}

// What a field made for a profile holds, for the budget.
std::uint64_t heldBytes(const FieldDescription& field)
{
    std::uint64_t bytes = sizeof field + field.name.size() + field.description.size() +
                          field.modifiedWriteValues.size() + field.readAction.size();
    for (const EnumeratedValue& value : field.enums)
        bytes += sizeof value + value.name.size() + value.description.size();
    return bytes;
}

// The profile's width: 8, 16, 32 or 64 bits, the least that holds SIZE
// (64 for anything wider, which keeps its low 64).
int profileWidth(std::uint64_t size)
{
    return size <= 8 ? 8 : size <= 16 ? 16 : size <= 32 ? 32 : kMaxRegisterBits;
}

// Bits 0..SIZE-1, all 64 for a register of 64 bits or more.
std::uint64_t bitsOfSize(std::uint64_t size)
{
    return size >= 64 ? UINT64_MAX : (std::uint64_t{1} << size) - 1;
}

class Importer
{
public:
    Importer(const Device& device, ImportNotes& notes, ImportBudget& budget, const ProfileStream* stream)
        : device_(device), notes_(notes), budget_(budget), derivations_(device, notes, budget), stream_(stream)
    {
    }

    std::vector<ImportedProfile> run()
    {
        // Counted first, so the profiles are made in place: tens of
        // thousands of them, moved again on every growth, cost both time and
        // twice their memory at the moment of each move.
        pass_ = Pass::Count;
        walk();
        const std::size_t count = std::min(counted_, kMaxImportedProfiles);
        written_.reserve(count);
        if (stream_) {
            // Where each goes, settled before the first is made: the
            // profiles themselves then go one at a time.
            places_.reserve(count);
            pass_ = Pass::Plan;
            stopped_ = false;
            if (!budget_.spent())
                walk();
            stream_->plan(places_);
            places_ = {};
            written_ = {}; // settled: ownPlace_ says it from here on
        } else {
            profiles_.reserve(count);
        }
        pass_ = Pass::Make;
        stopped_ = false;
        made_ = 0;
        if (!budget_.spent())
            walk();
        if (budget_.spent())
            notes_.add(0, budget_.stopNote(), true);
        return std::move(profiles_);
    }

private:
    void walk()
    {
        Properties deviceProperties = device_.properties;
        if (!deviceProperties.size)
            deviceProperties.size = kDefaultSize;
        for (const Block& peripheral : device_.peripherals) {
            const BlockView* view = derivations_.block(peripheral);
            if (!view)
                continue;
            const Properties properties = view->properties.over(deviceProperties);
            for (std::size_t i = 0; i < elementCount(peripheral) && !stopped_; ++i) {
                const std::string& name = elementName(peripheral, i);
                const Place place{name, safeFileName(name), "", "",
                                  element(peripheral.address, i, peripheral.dim.increment)};
                addBlock(*view, place, properties);
            }
            if (stopped_)
                break;
        }
    }

    // Where a register sits: its peripheral, the clusters around it (as a
    // file name prefix and as an SVD path), and their address.
    struct Place {
        std::string peripheral;
        std::string folder; // the peripheral's, as a safe file name
        std::string prefix; // "CH0_" in a cluster CH0
        std::string path;   // "CH0." in the same
        std::optional<std::uint64_t> address;
    };

    void addBlock(const BlockView& view, const Place& place, const Properties& properties)
    {
        for (const Register* node : view.registers) {
            if (budget_.spent()) {
                stopped_ = true;
                return;
            }
            const Register* reg = derivations_.reg(*node);
            if (!reg)
                continue;
            const Properties own = reg->properties.over(properties);
            for (std::size_t i = 0; i < elementCount(*reg) && !stopped_; ++i) {
                addProfile(*reg, place, elementName(*reg, i), own,
                           element(plus(place.address, reg->addressOffset), i, reg->dim.increment));
            }
        }
        for (const Block* node : view.clusters) {
            const BlockView* cluster = derivations_.block(*node);
            if (!cluster)
                continue;
            const Properties own = cluster->properties.over(properties);
            for (std::size_t i = 0; i < elementCount(*node) && !stopped_; ++i) {
                const std::string& name = elementName(*node, i);
                const Place inner{place.peripheral, place.folder, place.prefix + name + "_", place.path + name + ".",
                                  element(plus(place.address, node->address), i, node->dim.increment)};
                addBlock(*cluster, inner, own);
            }
        }
    }

    // REGISTER_ACCESS: the register's own, which a field that gives none has.
    std::vector<FieldDescription> fields(const Register& reg, const std::string& what, std::uint64_t size,
                                         std::uint64_t usable, std::optional<FieldAccess> registerAccess)
    {
        std::vector<FieldDescription> made;
        std::size_t elements = 0;
        for (const Field& node : reg.fields)
            elements += elementCount(node);
        made.reserve(elements);
        std::array<const std::string*, kMaxRegisterBits> owner{};
        for (const Field& node : reg.fields) {
            if (budget_.spent())
                break;
            const Field* field = derivations_.field(node);
            if (!field)
                continue;
            if (!field->lsb) {
                notes_.add(field->line, "field " + what + "." + field->name +
                                            ": no readable bit position (bitOffset/bitWidth, bitRange or lsb/msb)");
                continue;
            }
            const std::uint64_t width = field->width.value_or(1);
            const std::uint64_t step = field->dim.increment.value_or(width);
            const std::size_t count = elementCount(*field);
            for (std::size_t i = 0; i < count && !budget_.spent(); ++i) {
                const std::string& name = elementName(*field, i);
                const std::uint64_t lsb = *field->lsb + i * step;
                const std::uint64_t msb = lsb + width - 1;
                if (msb >= usable && lsb < usable && usable < size && msb < size) {
                    // A register wider than a profile: what lies below bit 64 of
                    // the field is still the field, so it is kept, and the note
                    // names exactly the bits that were not.
                    notes_.add(field->line, "field " + what + "." + name + ": bits " + std::to_string(usable) +
                                                ".." + std::to_string(msb) + " lie beyond the " +
                                                std::to_string(kMaxRegisterBits) + " bits a profile holds; bits " +
                                                std::to_string(lsb) + ".." + std::to_string(usable - 1) + " are kept");
                    claim(owner, *field, what, name, lsb, usable - 1);
                    made.push_back(description(reg, *field, name, static_cast<int>(lsb),
                                               static_cast<int>(usable - lsb), what, registerAccess));
                    continue;
                }
                if (msb >= usable) {
                    // Elements only climb from here: one note for all that are left.
                    const std::size_t last = count - 1;
                    const std::uint64_t lastMsb = *field->lsb + last * step + width - 1;
                    notes_.add(field->line,
                               "field " + what + "." + name + (i < last ? ".." + elementName(*field, last) : "") +
                                   ": bits " +
                                   std::to_string(lsb) + ".." + std::to_string(lastMsb) +
                                   (usable < size ? " lie beyond the " + std::to_string(kMaxRegisterBits) +
                                                        " bits a profile holds"
                                                  : " lie beyond the " + std::to_string(size) + "-bit register"));
                    break;
                }
                claim(owner, *field, what, name, lsb, msb);
                made.push_back(description(reg, *field, name, static_cast<int>(lsb), static_cast<int>(width), what,
                                           registerAccess));
            }
        }
        return made;
    }

    // Every field is kept; the captions follow fieldCaptions.
    void claim(std::array<const std::string*, kMaxRegisterBits>& owner, const Field& field, const std::string& what,
               const std::string& name, std::uint64_t lsb, std::uint64_t msb)
    {
        for (std::uint64_t bit = lsb; bit <= msb; ++bit) {
            if (owner[bit]) {
                notes_.add(field.line, "field " + what + "." + name + ": overlaps field " + *owner[bit]);
                break;
            }
        }
        for (std::uint64_t bit = lsb; bit <= msb; ++bit)
            if (!owner[bit])
                owner[bit] = &name;
    }

    // WHAT: the register, "P.R", for notes.
    FieldDescription description(const Register& reg, const Field& field, const std::string& name, int lsb,
                                 int width, const std::string& what, std::optional<FieldAccess> registerAccess)
    {
        FieldDescription made;
        made.name = oneWord(name);
        if (made.name != name)
            notes_.add(field.line, "field " + what + "." + name + ": name written as " + made.name);
        made.lsb = lsb;
        made.width = width;
        made.access = field.access.value_or(FieldAccess::Unspecified);
        // A register's side effects are those of every field that states none.
        made.modifiedWriteValues =
            field.modifiedWriteValues.empty() ? reg.modifiedWriteValues : field.modifiedWriteValues;
        made.readAction = field.readAction.empty() ? reg.readAction : field.readAction;
        made.description = field.description;
        const std::uint64_t largest = width >= 64 ? UINT64_MAX : (std::uint64_t{1} << width) - 1;
        // A field that cannot be read has values for writes only, whatever
        // usage its list claims: read back as meanings they would make its
        // reset value (never listed) look like a fault.
        const FieldAccess access = field.access ? *field.access : registerAccess.value_or(FieldAccess::Unspecified);
        const bool writeOnly = access == FieldAccess::WriteOnly || access == FieldAccess::WriteOnce;
        for (const EnumSet& node : field.enumSets) {
            const EnumSet* set = derivations_.enumSet(node, field);
            if (!set)
                continue;
            for (const EnumValue& value : set->values) {
                if (!value.isDefault && value.value > largest) {
                    notes_.add(value.line, "enumerated value " + value.name + " of field " + what + "." + name + ": " +
                                               std::to_string(value.value) + " does not fit the " +
                                               std::to_string(width) + "-bit field; left out");
                    continue;
                }
                EnumeratedValue kept;
                kept.value = value.value;
                kept.isDefault = value.isDefault;
                kept.name = oneWord(value.name);
                if (kept.name != value.name)
                    notes_.add(value.line, "enumerated value \"" + value.name + "\" of field " + what + "." + name +
                                               ": name written as " + kept.name);
                kept.description = value.description;
                kept.usage = writeOnly ? EnumUsage::Write : set->usage.value_or(EnumUsage::ReadWrite);
                made.enums.push_back(std::move(kept));
            }
        }
        budget_.take(heldBytes(made), [&] { return "field " + what + "." + name; });
        return made;
    }

    // The width a profile can give SIZE bits, the access, and the reset
    // value and mask kept to both, noting what does not fit.
    void sizeAndReset(RegisterDescription& described, const Properties& properties, std::uint64_t size,
                      const std::string& what, std::size_t line)
    {
        described.width = profileWidth(size);
        described.widthGiven = true;
        if (size > static_cast<std::uint64_t>(kMaxRegisterBits))
            notes_.add(line, "register " + what + ": " + std::to_string(size) + " bits; a profile holds its low " +
                                 std::to_string(kMaxRegisterBits));
        else if (size > static_cast<std::uint64_t>(kRegisterBits) && size < static_cast<std::uint64_t>(described.width))
            notes_.add(line, "register " + what + ": " + std::to_string(size) + " bits, kept as a " +
                                 std::to_string(described.width) + "-bit register with bits " + std::to_string(size) +
                                 ".." + std::to_string(described.width - 1) + " hidden");
        else if (size != static_cast<std::uint64_t>(described.width))
            notes_.add(line, "register " + what + ": " + std::to_string(size) + " bits, kept as a " +
                                 std::to_string(described.width) + "-bit register");
        described.access = properties.access.value_or(FieldAccess::Unspecified);
        const std::uint64_t widthMask = bitsOfWidth(described.width);
        if (properties.resetValue) {
            const std::uint64_t sizeMask = bitsOfSize(size);
            if (*properties.resetValue & properties.resetMask.value_or(UINT64_MAX) & ~sizeMask)
                notes_.add(line, "register " + what + ": reset value " + hex(*properties.resetValue) +
                                     " is wider than its " + std::to_string(size) + " bits; kept to them");
            described.resetValue = *properties.resetValue & widthMask & sizeMask;
            if (properties.resetMask) {
                // Vendors give a device of 32-bit registers a mask of all 32
                // bits; a wider register that takes that mask from around it
                // is meant whole, not as its low 32 bits (its own reset value
                // would otherwise describe bits the mask calls undefined).
                const bool defaultMask = size > 32 && properties.maskSize.value_or(size) <= 32 &&
                                         *properties.resetMask == bitsOfSize(32);
                described.resetMask = (defaultMask ? sizeMask : *properties.resetMask) & widthMask & sizeMask;
            }
        }
    }

    // The profile's header: where the register is, what else shares its
    // address, and where it came from.
    void addComments(ImportedProfile& profile, const Register& reg, const Place& place,
                     std::optional<std::uint64_t> address, std::uint64_t size)
    {
        const std::string& fullName = profile.reg.name;
        const RegisterDescription& described = profile.reg;
        profile.comments.push_back(fullName + " of " + place.peripheral +
                                   (device_.name.empty() ? "" : " (" + device_.name + ")") +
                                   (address ? " at " + hex(*address) : std::string()) + ", " + std::to_string(size) +
                                   " bits");
        if (!reg.alternateRegister.empty())
            profile.comments.push_back("Another view of register " + reg.alternateRegister + " at the same address.");
        if (!reg.alternateGroup.empty())
            profile.comments.push_back("One of the alternate group " + reg.alternateGroup + ".");
        profile.comments.push_back("Imported from " + notes_.file() + " by tspr import; " +
                                   (!described.fields.empty() ? "bits no field covers are hidden."
                                    : size < static_cast<std::uint64_t>(described.width)
                                        ? "the register has no fields, so each of its " + std::to_string(size) +
                                              " bits is shown."
                                        : std::string("the register has no fields, so every bit is shown.")));
    }

    void addProfile(const Register& reg, const Place& place, const std::string& name, const Properties& properties,
                    std::optional<std::uint64_t> address)
    {
        if (pass_ == Pass::Count) {
            stopped_ = ++counted_ > kMaxImportedProfiles;
            return;
        }
        if (made_ >= kMaxImportedProfiles) {
            if (!stopped_ && pass_ == Pass::Make)
                notes_.add(reg.line, tooManyRegistersNote(), true);
            stopped_ = true;
            return;
        }
        // Registers of one name in different alternate groups are different
        // views of one address; NAME_GROUP, as vendor headers call them,
        // keeps each its own file.
        const std::string fullName =
            place.prefix + name + (reg.alternateGroup.empty() ? std::string() : "_" + reg.alternateGroup);
        if (pass_ == Pass::Plan) {
            const std::string file = safeFileName(fullName);
            const bool own = written_.insert(place.folder + "/" + file).second;
            ownPlace_.push_back(own);
            if (own) {
                places_.push_back({{place.folder}, file});
                ++made_;
            }
            return;
        }
        const std::string what = place.peripheral + "." + place.path + name;
        const std::uint64_t size = properties.size.value_or(kDefaultSize);
        const std::uint64_t usable = std::min<std::uint64_t>(size, kMaxRegisterBits);

        // Made in place; taken back if its file turns out to be taken.
        ImportedProfile& profile = stream_ ? (current_ = ImportedProfile{}) : profiles_.emplace_back();
        RegisterDescription& described = profile.reg;
        described.name = fullName;
        described.description = reg.description;
        described.address = address;
        sizeAndReset(described, properties, size, what, reg.line);
        described.fields = fields(reg, what, size, usable, properties.access);
        budget_.take(sizeof(ImportedProfile) + fullName.size() + reg.description.size(),
                     [&] { return "register " + what; });
        if (budget_.spent()) {
            if (!stream_)
                profiles_.pop_back();
            stopped_ = true;
            return;
        }
        profile.captions = fieldCaptions(described);
        if (described.fields.empty() && size < static_cast<std::uint64_t>(described.width) &&
            size > static_cast<std::uint64_t>(kRegisterBits)) {
            // A register of no fields shows every bit of its profile unless
            // some bit is named: its own bits are, by their usual captions,
            // so that those above its size are hidden.
            for (std::uint64_t bit = 0; bit < size; ++bit)
                profile.captions[bit] = "1 << " + std::to_string(bit);
        }

        profile.folders = {place.folder};
        profile.name = safeFileName(fullName);
        if (place.folder != place.peripheral)
            notes_.add(reg.line, "peripheral name \"" + place.peripheral + "\" written as folder " + place.folder);
        if (profile.name != fullName)
            notes_.add(reg.line, "register name \"" + fullName + "\" written as file " + profile.name + ".tspr");
        // A file name holds no "/", so the pair is one key; streamed, the
        // plan has settled it already, register by register in this order.
        const bool own = stream_ ? ownPlace_[visited_++] : written_.insert(place.folder + "/" + profile.name).second;
        if (!own) {
            notes_.add(reg.line, "register " + what + " would be written as " + profile.folders.front() + "/" +
                                     profile.name + ".tspr, as a register before it was; left out");
            if (!stream_)
                profiles_.pop_back();
            return;
        }

        addComments(profile, reg, place, address, size);
        ++made_;
        if (stream_)
            stream_->take(profile);
    }

    const Device& device_;
    ImportNotes& notes_;
    ImportBudget& budget_;
    Derivations derivations_;
    // Counted, then (streamed) planned, then made: the walks meet the
    // registers in one order, so each pass can rely on the one before.
    enum class Pass { Count, Plan, Make };

    const ProfileStream* stream_;
    std::vector<ImportedProfile> profiles_; // unless streamed
    ImportedProfile current_;               // streamed: the one being made
    std::vector<ProfilePlace> places_;      // streamed: the plan
    std::vector<bool> ownPlace_;            // streamed: per register planned, whether its file was its own
    std::size_t visited_ = 0;               // ... and how many of them the making has reached
    std::unordered_set<std::string> written_; // "FOLDER/NAME" of every profile made (streamed: planned)
    bool stopped_ = false; // at the register limit or the budget: nothing more is made
    Pass pass_ = Pass::Count;
    std::size_t counted_ = 0;
    std::size_t made_ = 0; // in this pass: planned, or made and kept
};

} // namespace

namespace {

// The device read by READER, made into profiles, or why it could not be.
ImportResult finish(svd::Reader& reader, bool read, ImportNotes& notes, ImportBudget& budget,
                    const ProfileStream* stream)
{
    ImportResult result;
    if (!read) {
        result.error = reader.error();
        return result;
    }
    {
        const Device device = reader.take();
        result.profiles = Importer(device, notes, budget, stream).run();
    }
    result.notes = notes.take();
    return result;
}

} // namespace

ImportResult importSvdText(const std::string& xml, const std::string& fileName, const ProfileStream* stream)
{
    ImportNotes notes(fileName);
    ImportBudget budget;
    svd::Reader reader(notes, budget);
    const bool read = reader.feed(xml.data(), xml.size(), true);
    return finish(reader, read, notes, budget, stream);
}

ImportResult importSvdFile(const wxString& path, const ProfileStream* stream)
{
    // Parsed as it is read: the file is never held whole.
    ImportNotes notes(path.utf8_string());
    ImportBudget budget;
    svd::Reader reader(notes, budget);
    bool read = true;
    const ReadFailure failure = readFileChunks(path, limits::kSvdBytes, [&](const char* data, std::size_t size) {
        read = reader.feed(data, size, false);
        return read;
    });
    if (failure != ReadFailure::None && read) {
        ImportResult result;
        result.error = describeReadFailure(path, failure, limits::kSvdBytes).utf8_string();
        return result;
    }
    if (read)
        read = reader.feed(nullptr, 0, true);
    return finish(reader, read, notes, budget, stream);
}

} // namespace tessarin
