/*
 * Turns the XML of a device description, fed in pieces, into a Device tree of plain values. The
 * parser reports elements and text to Handler, which keeps a stack of what is open, collects the
 * text of leaf elements in one Texts per level, and converts it when the enclosing element closes,
 * so children are finished before their parent. Finished nodes wait in gathering vectors until the
 * parent takes them over. Problems with one element become notes, while the first fatal error ends
 * the reading. Feed everything up to the last piece, then call take() once: it writes the
 * collected notes and sets the parent pointers.
 */
#include "import/svd/SvdReader.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "profile/DescriptionWords.h"
#include "import/svd/SvdElements.h"
#include "import/svd/SvdValues.h"
#include "import/svd/XmlStream.h"

namespace tessarin::svd {

namespace {

// Passed as the limit for reset values and masks, base addresses and enumerated values, which may
// use all 64 bits; other numbers get the default limit kMaxOffset.
constexpr std::uint64_t kAnyValue = UINT64_MAX;

// Elements are gathered in a vector kept for reuse, then handed over at
// their exact count: growing each register's own vector one element at a
// time cost more than the parse itself, and left a third of it unused.
template <typename T>
std::vector<T> handOver(std::vector<T>& gathered)
{
    // The elements are moved, not copied, and clear() keeps the capacity of the gathering vector,
    // so the next register or field gathers into storage that is already there.
    std::vector<T> exact;
    exact.reserve(gathered.size());
    std::move(gathered.begin(), gathered.end(), std::back_inserter(exact));
    gathered.clear();
    return exact;
}

// The gathering vector for nesting level DEPTH, emptied.
template <typename T>
std::vector<T>& gatherAt(std::vector<std::vector<T>>& levels, std::size_t depth)
{
    // Growing the outer vector can move the inner ones, so a reference from an earlier call must
    // not be kept. Handler indexes the levels afresh each time.
    if (levels.size() <= depth)
        levels.resize(depth + 1);
    // Something may be left here: a block dropped for want of a name never hands over its
    // registers, and without this they would turn up in the next block at the same depth.
    levels[depth].clear();
    return levels[depth];
}

} // namespace

// Blocks nest, so they and their texts are kept per depth. Registers, fields and enumerated sets
// do not, so one working object of each is enough, reset when the next one opens.
class Reader::Handler : public XmlStreamHandler
{
public:
    // Both references must outlive the handler. The stream gets a reference to a handler still
    // under construction, so no event may arrive before the first feed().
    Handler(ImportNotes& notes, ImportBudget& budget) : notes_(notes), budget_(budget), stream_(*this) {}

    bool feed(const char* data, std::size_t size, bool last)
    {
        // A failure is final: later pieces are refused and the first error message stays.
        if (!error_.empty())
            return false;
        if (!stream_.feed(data, size, last)) {
            // The parser also stops when fail() asked it to; then error_ already holds the real
            // reason and must not be replaced by one about malformed XML.
            if (error_.empty())
                error_ = notes_.file() + ": not well-formed XML (" + stream_.error() + ")";
            return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

    // Moves the device out, so it can be called once, after the last piece was read without error.
    // The parent pointers survive the move because moving a vector keeps its elements where they
    // are.
    Device take()
    {
        // The flag is set when a peripheral opens, so one that was later dropped with a note of
        // its own does not bring up this note as well.
        if (!peripheralsSeen_)
            notes_.add(device_.line, "no <peripherals><peripheral> elements");
        // unread_ is sorted by name; unreadOrder_ gives the notes in order of first appearance. An
        // element met 3 times yields its first wording plus "; so are 2 more like it".
        for (const std::string& name : unreadOrder_) {
            const Unread& seen = unread_.at(name);
            notes_.add(seen.line, seen.what + (seen.count > 1 ? "; so are " + std::to_string(seen.count - 1) +
                                                                      " more like it"
                                                                : std::string()));
        }
        // Must come before link(): shrinking may move the peripherals to new storage, and the
        // parent pointers of their registers and clusters would then point to the old one.
        device_.peripherals.shrink_to_fit();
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
        // Checked before the push, so the stack never holds more than kMaxElementDepth entries,
        // skipped elements included. This also bounds the recursion in link().
        if (stack_.size() >= static_cast<std::size_t>(kMaxElementDepth)) {
            fail(notes_.file() + ": elements nested more than " + std::to_string(kMaxElementDepth) +
                 " deep; not a device description");
            return;
        }
        const Context parent = stack_.empty() ? Context::Root : stack_.back();
        // Nothing inside a skipped element is reported, since the outermost one has already been
        // dealt with. An element inside a text leaf is reported, then skipped with all it holds.
        if (parent == Context::Text || parent == Context::Skip) {
            if (parent == Context::Text)
                unread(name, line, [&] { return "<" + std::string(name) + "> inside a text element is not read"; });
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
        // A leaf counts only where its parent reads it; the same element name under another parent
        // falls through to the notes below.
        const auto leaf = leafNamed(name);
        if (leaf && readsLeaf(parent, *leaf)) {
            // Points into the Texts of the parent, which stay in place while the leaf is open
            // because no block can open inside it.
            text_ = texts(parent).open(*leaf);
            stack_.push_back(Context::Text);
            return;
        }
        // Three outcomes: known but without a place in a profile, passed over without a word, or
        // simply not read. The notes are counted by element name alone, so the wording of the
        // first place stands for later ones under other parents.
        if (notKept(parent, name))
            unread(name, line, [&] {
                return "<" + std::string(name) + "> of " + where(parent) +
                       " is not kept (a profile has no place for it)";
            });
        else if (!passedOver(parent, name))
            unread(name, line, [&] { return "<" + std::string(name) + "> in " + where(parent) + " is not read"; });
        // Pushed even for elements that are ignored, so that each end tag pops the entry of its
        // own start tag.
        stack_.push_back(Context::Skip);
    }

    void endElement() override
    {
        if (!error_.empty() || stack_.empty())
            return;
        // Popped before the finishing call, but blocks_ still holds a closing block; finishBlock()
        // removes it, and path() needs it there until then.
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

    // One run of text can arrive in several calls, hence append rather than assign. Text between
    // elements, or inside skipped ones, has nowhere to go and is dropped.
    void characters(std::string_view text) override
    {
        if (text_ && error_.empty() && !stack_.empty() && stack_.back() == Context::Text)
            text_->append(text);
    }

    void entityLeftOut(std::string_view name, std::size_t line) override
    {
        if (!error_.empty())
            return;
        // The "&" and ";" keep entities apart from elements in unread_, as no element name can
        // contain them.
        const std::string reference = "&" + std::string(name) + ";";
        unread(reference, line,
               [&] { return "entity " + reference + " is not expanded; the text there is read without it"; });
    }

private:
    struct Unread {
        std::size_t line;
        std::string what;
        // Includes the first occurrence.
        std::size_t count;
    };

    // The error is set before the stop so that events still arriving are dropped. It returns
    // normally, so the caller must leave by itself.
    void fail(std::string error)
    {
        error_ = std::move(error);
        stream_.stop();
    }

    // One note per kind of element not read, at its first place, with a
    // count of the others; WHAT is worded only for the first.
    template <typename What>
    void unread(std::string_view name, std::size_t line, What what)
    {
        // Asking for the wording only when the name is new saves building a path for each repeat,
        // which counts in a file with thousands of the same unread element.
        const auto found = unread_.find(std::string(name));
        if (found != unread_.end()) {
            ++found->second.count;
            return;
        }
        unread_.emplace(std::string(name), Unread{line, what(), 1});
        unreadOrder_.emplace_back(name);
    }

    // Peripherals and clusters share the texts of the innermost open block, so one must be open.
    // Contexts not named here get those of the enumerated value, so ask only for a context that
    // has text of its own.
    Texts& texts(Context context)
    {
        switch (context) {
        case Context::Device:
            return deviceTexts_;
        case Context::Peripheral:
        case Context::Cluster:
            return blockTexts_[blocks_.size() - 1];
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

    // Prepares the working object and texts for an element just opened, before its context goes on
    // the stack. What an earlier element left behind, finished or dropped, is cleared here.
    void open(Context context, const char* const* attributes, std::size_t line)
    {
        Texts* fresh = nullptr;
        switch (context) {
        case Context::Device:
            device_.line = line;
            fresh = &deviceTexts_;
            break;
        case Context::Peripheral:
        case Context::Cluster:
            peripheralsSeen_ = peripheralsSeen_ || context == Context::Peripheral;
            blocks_.emplace_back();
            // Depth grows by one at a time, so one more Texts is enough. The pointer is taken
            // after the growth, which may move the existing ones.
            if (blockTexts_.size() < blocks_.size())
                blockTexts_.emplace_back();
            fresh = &blockTexts_[blocks_.size() - 1];
            gatherAt(registersGathered_, blocks_.size() - 1);
            gatherAt(clustersGathered_, blocks_.size() - 1);
            break;
        case Context::Register:
            // The old object was either moved from or abandoned halfway when its register was
            // dropped; the same goes for the fields gathered for it.
            register_ = Register{};
            fieldsGathered_.clear();
            fresh = &registerTexts_;
            break;
        case Context::Fields:
            // Tells a register with an empty <fields/> from one without the element, which the
            // field list alone cannot show.
            register_.hasFields = true;
            break;
        case Context::Field:
            field_ = Field{};
            setsGathered_.clear();
            fresh = &fieldTexts_;
            break;
        case Context::EnumSet:
            set_ = EnumSet{};
            valuesGathered_.clear();
            fresh = &setTexts_;
            break;
        case Context::EnumValue:
            fresh = &valueTexts_;
            break;
        default:
            break;
        }
        // Contexts that merely group others, such as <fields>, have no texts to reset.
        if (!fresh)
            return;
        fresh->reset(line);
        // The attributes are a flat list of name and value in turn, ended by a null name. Any but
        // derivedFrom are ignored.
        for (const char* const* a = attributes; a && a[0]; a += 2)
            if (std::string_view(a[0]) == "derivedFrom")
                fresh->derivedFrom = trimmed(a[1]);
    }

    // "P.CLUSTER.REG" as far as the enclosing elements are named yet.
    std::string path(Context upTo) const
    {
        std::string joined;
        auto add = [&](const Texts& texts) {
            const std::string_view name = texts[Leaf::Name];
            joined += (joined.empty() ? "" : ".") + (name.empty() ? std::string("?") : std::string(name));
        };
        // Counts blocks_ and not blockTexts_, which still holds the texts of deeper clusters
        // closed earlier.
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            add(blockTexts_[i]);
        // Peripheral and Cluster both give the whole chain of open blocks, so
        // path(Context::Peripheral) inside a cluster names the cluster too.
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
        // Sets and values add no part of their own to the path; they are placed by the field they
        // belong to.
        case Context::EnumSet:
            return "the enumerated values of field " + path(context);
        default:
            return "an enumerated value of field " + path(context);
        }
    }

    // The line is that of the element the texts belong to, not of the leaf with the problem.
    void note(const Texts& texts, Context context, const std::string& problem)
    {
        notes_.add(texts.line, where(context) + ": " + problem);
    }

    // Empty both when the element is absent and when it cannot be read; just the second leaves a
    // note. The caller then treats the value as not given, so it can still be inherited.
    std::optional<std::uint64_t> number(const Texts& texts, Context context, Leaf leaf, const char* element,
                                        std::uint64_t limit = kMaxOffset)
    {
        if (!texts.has(leaf))
            return std::nullopt;
        const auto value = svdNumber(texts[leaf], limit);
        if (!value)
            note(texts, context,
                 std::string(element) + " \"" + std::string(texts[leaf]) + "\" is not a number; left out");
        return value;
    }

    // Holds what this level itself gives and inherits nothing. maskSize stays unset here;
    // Properties::over() works it out when levels are merged.
    Properties properties(const Texts& texts, Context context)
    {
        Properties read;
        read.size = number(texts, context, Leaf::Size, "size");
        read.access = access(texts, context);
        read.resetValue = number(texts, context, Leaf::ResetValue, "resetValue", kAnyValue);
        read.resetMask = number(texts, context, Leaf::ResetMask, "resetMask", kAnyValue);
        return read;
    }

    std::optional<FieldAccess> access(const Texts& texts, Context context)
    {
        if (!texts.has(Leaf::Access))
            return std::nullopt;
        const std::string word(texts[Leaf::Access]);
        const auto kind = svdAccess(word);
        if (!kind)
            note(texts, context, "access \"" + word + "\" is no access kind; left out");
        return kind;
    }

    // An empty result means no side effect was given, or one that KNOWN rejects, which is noted.
    // The word is kept as written.
    std::string sideEffect(const Texts& texts, Context context, Leaf leaf, const char* element,
                           bool (*known)(const std::string&))
    {
        std::string word(texts[leaf]);
        if (word.empty() || known(word))
            return word;
        note(texts, context, std::string(element) + " \"" + word + "\" is not one SVD defines; left out");
        return {};
    }

    // No value means the caller must drop its element: either the array is unusable, which is
    // noted, or the budget ran out and the whole reading has failed. What is not an array gives a
    // Dim without names.
    std::optional<Dim> dim(const Texts& texts, Context context, const std::string& name)
    {
        std::string problem;
        // A name repeated for each element: a long one is the one thing
        // here that grows faster than the file. Charged before it is made.
        const std::uint64_t count = texts.has(Leaf::Dim) ? svdNumber(texts[Leaf::Dim], kMaxDim).value_or(0) : 0;
        // A dim of 100 on a name of 20 characters is charged 100 * (sizeof(std::string) + 20)
        // bytes. Without a readable dim the count is 0 and nothing is charged.
        if (!budget_.take(count * (sizeof(std::string) + name.size()),
                          [&] { return where(context) + " (line " + std::to_string(texts.line) + ")"; })) {
            fail(notes_.file() + ": " + budget_.stopNote());
            return std::nullopt;
        }
        auto read = readDim(texts, name, problem);
        if (!read)
            note(texts, context, problem);
        return read;
    }

    // Runs after the peripherals are finished, which does no harm: they hold just their own
    // properties, and the device's are merged in later.
    void finishDevice()
    {
        device_.name = deviceTexts_[Leaf::Name];
        device_.properties = properties(deviceTexts_, Context::Device);
    }

    void finishBlock(Context kind)
    {
        const Texts& texts = blockTexts_[blocks_.size() - 1];
        std::string name(texts[Leaf::Name]);
        if (name.empty()) {
            notes_.add(texts.line,
                       kind == Context::Peripheral ? "peripheral without a name" : "cluster without a name");
            // The block goes with all it holds. Its registers and clusters stay in the gathering
            // vectors until the next block at this depth clears them.
            blocks_.pop_back();
            return;
        }
        auto names = dim(texts, kind, name);
        if (!names) {
            blocks_.pop_back();
            return;
        }
        Block& block = blocks_.back();
        block.name = std::move(name);
        block.dim = std::move(*names);
        block.derivedFrom = texts.derivedFrom;
        // A base address may use all 64 bits, while a cluster's offset is held to kMaxOffset.
        block.address = kind == Context::Peripheral ? number(texts, kind, Leaf::BaseAddress, "baseAddress", kAnyValue)
                                                    : number(texts, kind, Leaf::AddressOffset, "addressOffset");
        block.properties = properties(texts, kind);
        block.description = foldedDescription(texts[Leaf::Description]);
        block.line = texts.line;
        block.registers = handOver(registersGathered_[blocks_.size() - 1]);
        block.clusters = handOver(clustersGathered_[blocks_.size() - 1]);
        // Moved out first, because block refers into blocks_ and is gone after the pop. From then
        // on blocks_.size() - 1 is the parent's level: a cluster directly in a peripheral is
        // gathered at level 1 and goes to clustersGathered_[0]. A cluster therefore needs an
        // enclosing block.
        Block done = std::move(block);
        blocks_.pop_back();
        if (kind == Context::Peripheral)
            device_.peripherals.push_back(std::move(done));
        else
            clustersGathered_[blocks_.size() - 1].push_back(std::move(done));
    }

    void finishRegister()
    {
        const Texts& texts = registerTexts_;
        Register& reg = register_;
        std::string name(texts[Leaf::Name]);
        if (name.empty()) {
            notes_.add(texts.line, "register of " + path(Context::Peripheral) + " without a name");
            return;
        }
        // Checked ahead of properties(), which would merely leave a bad size out; the register
        // would then quietly take the size of an outer level. An unreadable or zero size drops the
        // register instead.
        if (texts.has(Leaf::Size)) {
            const auto size = svdNumber(texts[Leaf::Size], kMaxOffset);
            if (!size || *size == 0) {
                note(texts, Context::Register, "size is not a number of bits");
                return;
            }
        }
        auto names = dim(texts, Context::Register, name);
        // dim() has already reported the reason.
        if (!names)
            return;
        reg.name = std::move(name);
        reg.dim = std::move(*names);
        reg.derivedFrom = texts.derivedFrom;
        reg.addressOffset = number(texts, Context::Register, Leaf::AddressOffset, "addressOffset");
        reg.properties = properties(texts, Context::Register);
        reg.description = foldedDescription(texts[Leaf::Description]);
        reg.alternateRegister = texts[Leaf::AlternateRegister];
        reg.alternateGroup = texts[Leaf::AlternateGroup];
        reg.modifiedWriteValues = sideEffect(texts, Context::Register, Leaf::ModifiedWriteValues,
                                             "modifiedWriteValues", isModifiedWriteValuesWord);
        reg.readAction = sideEffect(texts, Context::Register, Leaf::ReadAction, "readAction", isReadActionWord);
        reg.line = texts.line;
        reg.fields = handOver(fieldsGathered_);
        // The last level is the innermost open block, so a register in a cluster goes to the
        // cluster and not to the peripheral around it.
        registersGathered_[blocks_.size() - 1].push_back(std::move(reg));
    }

    void finishField()
    {
        const Texts& texts = fieldTexts_;
        Field& field = field_;
        std::string name(texts[Leaf::Name]);
        if (name.empty()) {
            notes_.add(texts.line, "field of " + path(Context::Register) + " without a name");
            return;
        }
        // A derived field may take its position from its base.
        if (!readPosition(texts, field) || (!field.lsb && texts.derivedFrom.empty())) {
            // A derivedFrom excuses a missing position, but not one that readPosition() refuses.
            note(texts, Context::Field, "no readable bit position (bitOffset/bitWidth, bitRange or lsb/msb)");
            return;
        }
        auto names = dim(texts, Context::Field, name);
        if (!names)
            return;
        // An increment of 0 is harmless for an array of one, and a missing one passes here.
        if (names->increment && *names->increment == 0 && names->names.size() > 1) {
            note(texts, Context::Field, "dimIncrement 0 puts every element on the same bits");
            return;
        }
        field.name = std::move(name);
        field.dim = std::move(*names);
        field.derivedFrom = texts.derivedFrom;
        field.access = access(texts, Context::Field);
        field.modifiedWriteValues = sideEffect(texts, Context::Field, Leaf::ModifiedWriteValues,
                                               "modifiedWriteValues", isModifiedWriteValuesWord);
        field.readAction = sideEffect(texts, Context::Field, Leaf::ReadAction, "readAction", isReadActionWord);
        field.description = foldedDescription(texts[Leaf::Description]);
        field.line = texts.line;
        field.enumSets = handOver(setsGathered_);
        fieldsGathered_.push_back(std::move(field));
    }

    // Unlike a register or field, a set needs no name, and one without values is kept too. When no
    // usage is given it stays unset, so that a derived set can take that of its base.
    void finishEnumSet()
    {
        const Texts& texts = setTexts_;
        EnumSet& set = set_;
        set.name = texts[Leaf::Name];
        set.derivedFrom = texts.derivedFrom;
        const std::string_view usage = texts[Leaf::Usage];
        if (sameWord(usage, "read"))
            set.usage = EnumUsage::Read;
        else if (sameWord(usage, "write"))
            set.usage = EnumUsage::Write;
        else if (sameWord(usage, "read-write"))
            set.usage = EnumUsage::ReadWrite;
        else if (!usage.empty())
            notes_.add(texts.line, "enumerated values of field " + path(Context::Field) + ": usage \"" +
                                       std::string(usage) + "\" is not read, write or read-write; taken as read-write");
        set.line = texts.line;
        set.values = handOver(valuesGathered_);
        setsGathered_.push_back(std::move(set));
    }

    void finishEnumValue()
    {
        const Texts& texts = valueTexts_;
        EnumValue value;
        value.name = texts[Leaf::Name];
        // Called just when a note is needed, so the path is not built for good values.
        auto what = [&] {
            return "enumerated value " + (value.name.empty() ? std::string("?") : value.name) + " of field " +
                   path(Context::Field);
        };
        if (value.name.empty()) {
            notes_.add(texts.line, what() + ": no name; left out");
            return;
        }
        const std::string_view isDefault = texts[Leaf::IsDefault];
        value.isDefault = isDefault == "true" || isDefault == "1";
        // A default may carry a value as well, and an unreadable one drops the entry even then.
        if (texts.has(Leaf::Value)) {
            const std::string_view written = texts[Leaf::Value];
            const auto number = svdNumber(written, kAnyValue);
            if (!number) {
                // "#10x" counts as a pattern with free bits, while "0x1G" does not: its x belongs
                // to the prefix, so it is just not a number. Looking for the x first also ensures
                // that front() is not called on empty text.
                const bool dontCare = written.find_first_of("xX") != std::string_view::npos &&
                                      (written.front() == '#' || written.substr(0, 2) == "0b");
                notes_.add(texts.line, what() + ": value \"" + std::string(written) + "\" " +
                                           (dontCare ? "has bits that do not matter, which a profile cannot say"
                                                     : "is not a number") +
                                           "; left out");
                return;
            }
            value.value = *number;
        } else if (!value.isDefault) {
            // A default without a value passes and keeps value 0, so look at isDefault before
            // trusting that number.
            notes_.add(texts.line, what() + ": neither a value nor isDefault; left out");
            return;
        }
        value.description = foldedDescription(texts[Leaf::Description]);
        value.line = texts.line;
        valuesGathered_.push_back(std::move(value));
    }

    // Stores addresses of vector elements, so it must run when the tree is complete: adding to or
    // copying any of these vectors afterwards would leave the pointers at the wrong objects.
    // During the parse nodes still move from vector to vector.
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
    ImportBudget& budget_;
    XmlStream stream_;
    // Not empty means the reading has failed; feed() and the event methods check it first.
    std::string error_;
    // One entry per open element, text leaves and skipped ones included.
    std::vector<Context> stack_;
    bool peripheralsSeen_ = false;
    // Where characters() appends; null unless a text leaf is open.
    std::string* text_ = nullptr;

    Device device_;
    Texts deviceTexts_;
    std::vector<Block> blocks_;      // the peripheral, then the clusters open in it
    std::vector<Texts> blockTexts_;  // theirs, kept for reuse as deep as they went
    Register register_;
    Texts registerTexts_;
    Field field_;
    Texts fieldTexts_;
    EnumSet set_;
    Texts setTexts_;
    Texts valueTexts_;
    // What each level holds so far, see handOver.
    std::vector<std::vector<Register>> registersGathered_;
    // Indexed by depth like registersGathered_: [0] holds the clusters of the peripheral, [1]
    // those of a cluster in it.
    std::vector<std::vector<Block>> clustersGathered_;
    std::vector<Field> fieldsGathered_;
    std::vector<EnumSet> setsGathered_;
    std::vector<EnumValue> valuesGathered_;

    // Keyed by element name, or by "&name;" for an entity.
    std::map<std::string, Unread> unread_;
    std::vector<std::string> unreadOrder_;
};

// The handler lives on the heap at a fixed address, which its stream relies on, having been given
// a reference to it.
Reader::Reader(ImportNotes& notes, ImportBudget& budget) : handler_(std::make_unique<Handler>(notes, budget)) {}

// Defined here because destroying the unique_ptr needs the complete Handler, which is known only
// in this source file.
Reader::~Reader() = default;

// After false, error() has the reason and further calls are refused.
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
