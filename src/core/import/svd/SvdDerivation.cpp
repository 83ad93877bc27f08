/*
 * Follows the derivedFrom links between peripherals, clusters, registers, fields and sets of
 * enumerated values, and builds the merged results. block(), reg() and field() first let
 * basesFirst() settle the chain of bases, then derive() runs the merge and remembers its outcome,
 * failures included; enumSet() goes to derive() directly. The searches for a base call back into
 * block(), reg() and field(), so a path also reaches inherited members. A failure leaves a note
 * and gives nullptr. Results point into the device or into the memos, so both must outlive their
 * use.
 */
#include "import/svd/SvdDerivation.h"

#include <algorithm>
#include <type_traits>
#include <optional>
#include <unordered_set>
#include <utility>

namespace tessarin::svd {

namespace {

// "TIM1.CH0.CR" gives three names and an empty path gives one empty name, so callers may take
// names.back() without a check.
std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;) {
        const auto dot = path.find('.', start);
        // After the last dot the count is npos less start, which substr() cuts down to what is
        // left.
        names.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return names;
        start = dot + 1;
    }
}

// Climbs the parents and joins the names on the way back, as in "TIM1.CH0"; no block at all gives
// "?".
std::string pathOf(const Block* block)
{
    return block ? (block->parent ? pathOf(block->parent) + "." : std::string()) + block->name : std::string("?");
}

std::string pathOf(const Register& reg)
{
    return pathOf(reg.parent) + "." + reg.name;
}

std::string pathOf(const Field& field)
{
    return (field.parent ? pathOf(*field.parent) : std::string("?")) + "." + field.name;
}

// An array's name split around its placeholder: "CH" and "" for "CH[%s]",
// "OUT" and "_EN" for "OUT%s_EN". Nothing for a name without one.
std::optional<std::pair<std::string_view, std::string_view>> aroundPlaceholder(const std::string& pattern)
{
    // "[%s]" has to be tried first: "%s" is also found inside it and would split "CH[%s]" into
    // "CH[" and "]".
    for (const std::string_view placeholder : {std::string_view("[%s]"), std::string_view("%s")}) {
        const auto at = pattern.find(placeholder);
        // Both parts are views into PATTERN, which must live as long as they are used.
        if (at != std::string::npos)
            return std::pair(std::string_view(pattern).substr(0, at),
                             std::string_view(pattern).substr(at + placeholder.size()));
    }
    return std::nullopt;
}

// An array answers to its name as written ("CH[%s]"), to that name without
// the placeholder ("CH"), which is how descriptions name it in a path, and
// to each element's name ("CH0"), whose layout is the same.
template <typename Node>
bool answersTo(const Node& node, std::string_view name)
{
    if (node.name == name)
        return true;
    if (node.dim.names.empty())
        return false;
    // The lengths must add up to the whole name, so front and back cannot overlap: for "OUT%s_EN"
    // only a name of 3 + 3 characters, "OUT_EN", can match.
    if (const auto parts = aroundPlaceholder(node.name);
        parts && name.size() == parts->first.size() + parts->second.size() &&
        name.substr(0, parts->first.size()) == parts->first && name.substr(parts->first.size()) == parts->second)
        return true;
    return std::find(node.dim.names.begin(), node.dim.names.end(), name) != node.dim.names.end();
}

// Only the exact name counts for a set; the overload lets named() search sets as it does the other
// nodes.
bool answersTo(const EnumSet& set, std::string_view name)
{
    return set.name == name;
}

// Together with the overload for pointers, lets one search run both over the model's lists, which
// hold nodes, and over a BlockView's, which hold pointers to them.
template <typename Node>
const Node* pointer(const Node& node)
{
    return &node;
}

template <typename Node>
const Node* pointer(const Node* node)
{
    return node;
}

// The first of NODES that answers to NAME.
template <typename List>
auto named(const List& nodes, std::string_view name)
    -> const std::remove_cv_t<std::remove_pointer_t<typename List::value_type>>*
{
    for (const auto& node : nodes)
        if (answersTo(*pointer(node), name))
            return pointer(node);
    return nullptr;
}

// Own entries replace the base's of the same name, in the base's place;
// the others follow.
template <typename Node>
void mergeByName(std::vector<const Node*>& merged, const std::vector<Node>& own)
{
    // Each name's place in MERGED. Base registers CR, SR, DR with own SR and BRR give CR, the own
    // SR, DR, BRR. Of two own entries with one name the later stays. Names are compared as
    // written, so an own "CH" does not replace the base's "CH[%s]".
    std::unordered_map<std::string_view, std::size_t> at;
    for (std::size_t i = 0; i < merged.size(); ++i)
        at.emplace(merged[i]->name, i);
    for (const Node& node : own) {
        const auto [found, added] = at.emplace(node.name, merged.size());
        if (added)
            merged.push_back(&node);
        else
            merged[found->second] = &node;
    }
}

// What a copy of a model part holds, for the budget.
std::uint64_t heldBytes(const EnumSet& set)
{
    // An estimate from the structures and the lengths of their strings; what the allocator adds is
    // not counted.
    std::uint64_t bytes = sizeof set + set.name.size() + set.derivedFrom.size();
    for (const EnumValue& value : set.values)
        bytes += sizeof value + value.name.size() + value.description.size();
    return bytes;
}

std::uint64_t heldBytes(const Field& field)
{
    std::uint64_t bytes = sizeof field + field.name.size() + field.description.size() + field.derivedFrom.size();
    for (const std::string& name : field.dim.names)
        bytes += sizeof name + name.size();
    for (const EnumSet& set : field.enumSets)
        bytes += heldBytes(set);
    return bytes;
}

} // namespace

template <typename List>
const Derivations::NodeOf<List>* Derivations::find(const List& nodes, const std::string& name)
{
    using Node = NodeOf<List>;
    // A short list is read through; a long one is indexed the first time, so
    // thousands of siblings each naming another cost no more than reading.
    constexpr std::size_t kIndexedFrom = 16;
    if (nodes.size() < kIndexedFrom)
        return named(nodes, name);
    // The index is kept under the list's address and built once, so a list searched here must
    // neither move nor change afterwards.
    NameIndex& index = indexes_[static_cast<const void*>(&nodes)];
    if (!index.built) {
        index.built = true;
        for (const auto& entry : nodes) {
            const auto* node = pointer(entry);
            // emplace() keeps the first node of a name, as reading the list from its front would.
            index.exact.emplace(node->name, node);
            if (node->dim.names.empty())
                continue;
            if (const auto parts = aroundPlaceholder(node->name)) {
                // The joined name, "OUT_EN" for "OUT%s_EN", stands nowhere in the model, so the
                // index has to hold the string itself.
                index.exact.emplace(index.joined.emplace_back(std::string(parts->first) + std::string(parts->second)),
                                    node);
                index.byFront[parts->first].push_back(node);
            }
        }
    }
    if (const auto found = index.exact.find(name); found != index.exact.end())
        return static_cast<const Node*>(found->second);
    // An element's name starts with what its array's name has before %s.
    for (std::size_t length = 0; length <= name.size(); ++length) {
        // For "CH1" this asks for "", "C", "CH" and "CH1". The empty front is needed for arrays
        // whose name begins with the placeholder.
        const auto found = index.byFront.find(std::string_view(name).substr(0, length));
        if (found == index.byFront.end())
            continue;
        // Arrays can share a front, as "CH%s_A" and "CH%s_B" do, so answersTo() still checks the
        // whole name.
        for (const void* candidate : found->second)
            if (answersTo(*static_cast<const Node*>(candidate), name))
                return static_cast<const Node*>(candidate);
    }
    return nullptr;
}

Derivations::Derivations(const Device& device, ImportNotes& notes, ImportBudget& budget)
    : device_(device), notes_(notes), budget_(budget)
{
}

Derivations::~Derivations() = default;

// Runs MAKE at most once for a node and keeps the result or the failure in MEMO. The entry goes in
// before MAKE runs, so a chain that comes back to the node meets that entry instead of recursing
// without end, and circle_ tells the callers on the way out why they got nothing.
template <typename Node, typename Made, typename MakeMerged>
const Made* Derivations::derive(Memo<Node, Made>& memo, const Node& node, MakeMerged make)
{
    if (const auto found = memo.entries.find(&node); found != memo.entries.end()) {
        if (found->second.state == State::Working || found->second.state == State::InCircle)
            circle_ = true;
        return found->second.made;
    }
    // No entry is made here, so the same node can still be worked out later when it is asked for
    // at a smaller depth.
    if (depth_ >= kMaxDerivation) {
        tooDeep_ = true;
        return nullptr;
    }
    memo.entries.emplace(&node, typename Memo<Node, Made>::Entry{});
    ++depth_;
    std::optional<Made> merged = make();
    --depth_;
    // Looked up afresh, since MAKE may have derived other nodes and added their entries to the
    // same memo.
    auto& entry = memo.entries.at(&node);
    if (merged) {
        memo.store.push_back(std::move(*merged));
        // This address is handed out and kept, so the store must leave its elements in place as it
        // grows.
        entry.made = &memo.store.back();
        entry.state = State::Done;
    } else {
        entry.state = State::Failed;
    }
    // Cleared only when the outermost derivation ends, because the ones around a failed base still
    // read the flags in baseFailed().
    if (depth_ == 0)
        circle_ = tooDeep_ = false;
    return entry.made;
}

// Settles the bases of NODE from the farthest to the nearest, so that a long chain does not nest
// one derive() in another and run into the depth limit. With A from B, B from C and C from a plain
// D, the chain is A, B, C: C is derived first, then B, and A is left to the caller. B and A each
// find their base in the memo.
template <typename Node, typename Made, typename Base, typename Derive, typename What>
void Derivations::basesFirst(Memo<Node, Made>& memo, const Node& node, Base base, Derive derive, What what)
{
    // The derive calls below come through here again; while ordering is set they must not collect
    // chains of their own.
    if (memo.ordering || memo.entries.count(&node))
        return;
    std::vector<const Node*> chain{&node};
    std::unordered_set<const Node*> seen{&node};
    const Node* at = base(node);
    for (; at && !at->derivedFrom.empty() && !memo.entries.count(at) && seen.insert(at).second; at = base(*at))
        chain.push_back(at);
    // A plain base, a missing one or one already in the memo ends the walk normally; a node met
    // before means a circle. With A from B, B from C and C from B the walk stops at B: B and C are
    // marked, and A stays in the chain.
    if (at && seen.count(at) && !memo.entries.count(at)) {
        // Back where it went round: each node of the circle is noted once,
        // and what leads into it finds its base failed.
        const auto first = std::find(chain.begin(), chain.end(), at);
        for (auto in = first; in != chain.end(); ++in) {
            memo.entries.emplace(*in, typename Memo<Node, Made>::Entry{State::InCircle, nullptr});
            notes_.add((*in)->line, what(**in) + ": derivedFrom goes round in a circle");
        }
        // If NODE itself is in the circle, the chain ends up empty, and the caller's derive()
        // finds the InCircle entry and returns nullptr.
        chain.erase(first, chain.end());
    }
    if (!chain.empty())
        chain.erase(chain.begin()); // NODE itself is the caller's to work out
    memo.ordering = true;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        derive(**at);
    memo.ordering = false;
}

// A node naming itself is a circle of one; a base that failed was noted
// where it failed, and the node says why it has no base.
template <typename Node, typename Resolve>
auto Derivations::resolvedBase(const Node& node, const Node& found, Resolve resolve, const std::string& what,
                               const char* kind) -> decltype(resolve(found))
{
    // Sets of enumerated values come here without basesFirst(), so one naming itself is met at
    // this point. circle_ is raised by hand below because no resolve runs to raise it.
    const bool self = &found == &node;
    const auto base = self ? nullptr : resolve(found);
    if (!base) {
        circle_ = circle_ || self;
        baseFailed(node.line, what, node.derivedFrom, kind);
    }
    return base;
}

// The flags raised further down the chain choose the wording, a circle before the depth limit.
// With neither raised, the base was found but could not be worked out itself.
void Derivations::baseFailed(std::size_t line, const std::string& what, const std::string& base, const char* kind)
{
    if (circle_)
        notes_.add(line, what + ": derivedFrom goes round in a circle");
    else if (tooDeep_)
        notes_.add(line, what + ": derivedFrom goes more than " + std::to_string(kMaxDerivation) + " levels deep");
    else
        notes_.add(line, what + ": derivedFrom \"" + base + "\" names a " + kind + " that is not imported");
}

const BlockView* Derivations::block(const Block& block)
{
    if (block.derivedFrom.empty()) {
        const auto found = blocks_.entries.find(&block);
        if (found != blocks_.entries.end())
            return found->second.made;
        // Callers expect a view with lists of pointers, so a block without a base needs one too.
        // It goes into the memo without derive(), as there is no base that could fail or lead back
        // here.
        BlockView view;
        view.node = &block;
        view.properties = block.properties;
        view.description = &block.description;
        for (const Register& reg : block.registers)
            view.registers.push_back(&reg);
        for (const Block& cluster : block.clusters)
            view.clusters.push_back(&cluster);
        blocks_.store.push_back(std::move(view));
        blocks_.entries.emplace(&block, Memo<Block, BlockView>::Entry{State::Done, &blocks_.store.back()});
        return &blocks_.store.back();
    }
    // Having a parent is what tells a cluster from a peripheral: a cluster's base is searched from
    // its parent block, a peripheral's among the device's peripherals.
    basesFirst(
        blocks_, block,
        [&](const Block& b) { return b.parent ? findCluster(b.derivedFrom, b.parent) : peripheral(b.derivedFrom); },
        [&](const Block& b) { this->block(b); },
        [&](const Block& b) { return std::string(b.parent ? "cluster " : "peripheral ") + pathOf(&b); });
    const char* kind = block.parent ? "cluster" : "peripheral";
    const std::string what = std::string(kind) + " " + pathOf(&block);
    return derive(blocks_, block, [&]() -> std::optional<BlockView> {
        const Block* base = block.parent ? findCluster(block.derivedFrom, block.parent) : peripheral(block.derivedFrom);
        if (!base) {
            notes_.add(block.line, what + ": derivedFrom names no " + kind + " \"" + block.derivedFrom + "\"");
            return std::nullopt;
        }
        const BlockView* baseView = resolvedBase(block, *base, [&](const Block& b) { return this->block(b); }, what, kind);
        if (!baseView)
            return std::nullopt;
        // The copy takes over the base's lists of pointers, not the registers and clusters behind
        // them, so blocks derived from one base share its nodes. That is why the budget is charged
        // per pointer and not per register.
        BlockView view = *baseView;
        view.node = &block;
        view.properties = block.properties.over(baseView->properties);
        if (!block.description.empty())
            view.description = &block.description;
        mergeByName(view.registers, block.registers);
        mergeByName(view.clusters, block.clusters);
        budget_.take(sizeof view + sizeof(void*) * (view.registers.size() + view.clusters.size()),
                     [&] { return what; });
        return view;
    });
}

const Register* Derivations::reg(const Register& reg)
{
    // A plain register is its own result; a derived one comes back as a merged copy in the memo,
    // at another address than REG.
    if (reg.derivedFrom.empty())
        return &reg;
    basesFirst(
        registers_, reg, [&](const Register& r) { return findRegister(r.derivedFrom, r.parent); },
        [&](const Register& r) { this->reg(r); }, [&](const Register& r) { return "register " + pathOf(r); });
    const std::string what = "register " + pathOf(reg);
    return derive(registers_, reg, [&]() -> std::optional<Register> {
        const Register* found = findRegister(reg.derivedFrom, reg.parent);
        if (!found) {
            notes_.add(reg.line, what + ": derivedFrom names no register \"" + reg.derivedFrom + "\"");
            return std::nullopt;
        }
        const Register* base =
            resolvedBase(reg, *found, [&](const Register& r) { return this->reg(r); }, what, "register");
        if (!base)
            return std::nullopt;
        // Name, dimension, line and parent are always the register's own, so a register derived
        // from an array does not become an array itself. The other values fall back to the base's
        // where the register gives none.
        Register merged;
        merged.name = reg.name;
        merged.dim = reg.dim;
        merged.derivedFrom = reg.derivedFrom;
        merged.addressOffset = reg.addressOffset ? reg.addressOffset : base->addressOffset;
        merged.properties = reg.properties.over(base->properties);
        merged.description = reg.description.empty() ? base->description : reg.description;
        merged.alternateRegister = reg.alternateRegister.empty() ? base->alternateRegister : reg.alternateRegister;
        merged.alternateGroup = reg.alternateGroup.empty() ? base->alternateGroup : reg.alternateGroup;
        merged.modifiedWriteValues =
            reg.modifiedWriteValues.empty() ? base->modifiedWriteValues : reg.modifiedWriteValues;
        merged.readAction = reg.readAction.empty() ? base->readAction : reg.readAction;
        // Its own <fields> replace the base's whole.
        merged.hasFields = reg.hasFields || base->hasFields;
        // hasFields decides, not whether the list is empty: a register with an empty list of its
        // own ends up with no fields. Copied fields keep the parent they had, so the bare
        // derivedFrom of an inherited field is still looked up in the register it came from.
        merged.fields = reg.hasFields ? reg.fields : base->fields;
        std::uint64_t bytes = sizeof merged;
        for (const Field& field : merged.fields)
            bytes += heldBytes(field);
        budget_.take(bytes, [&] { return what; });
        merged.line = reg.line;
        merged.parent = reg.parent;
        return merged;
    });
}

const Field* Derivations::field(const Field& field)
{
    if (field.derivedFrom.empty())
        return &field;
    basesFirst(
        fields_, field,
        [&](const Field& f) { return f.parent ? findField(f.derivedFrom, f.parent) : nullptr; },
        [&](const Field& f) { this->field(f); }, [&](const Field& f) { return "field " + pathOf(f); });
    const std::string what = "field " + pathOf(field);
    return derive(fields_, field, [&]() -> std::optional<Field> {
        // Without a register around it a field has no scope to search from, and its derivedFrom
        // counts as naming nothing.
        const Field* found = field.parent ? findField(field.derivedFrom, field.parent) : nullptr;
        if (!found) {
            notes_.add(field.line, what + ": derivedFrom names no field \"" + field.derivedFrom + "\"");
            return std::nullopt;
        }
        const Field* base = resolvedBase(field, *found, [&](const Field& f) { return this->field(f); }, what, "field");
        if (!base)
            return std::nullopt;
        Field merged;
        merged.name = field.name;
        merged.dim = field.dim;
        merged.derivedFrom = field.derivedFrom;
        merged.lsb = field.lsb ? field.lsb : base->lsb;
        merged.width = field.width ? field.width : base->width;
        merged.access = field.access ? field.access : base->access;
        merged.modifiedWriteValues =
            field.modifiedWriteValues.empty() ? base->modifiedWriteValues : field.modifiedWriteValues;
        merged.readAction = field.readAction.empty() ? base->readAction : field.readAction;
        merged.description = field.description.empty() ? base->description : field.description;
        // One set of its own is enough to drop all of the base's sets; they are not merged by name
        // as a block's registers are.
        merged.enumSets = field.enumSets.empty() ? base->enumSets : field.enumSets;
        budget_.take(heldBytes(merged), [&] { return what; });
        merged.line = field.line;
        merged.parent = field.parent;
        return merged;
    });
}

const EnumSet* Derivations::enumSet(const EnumSet& set, const Field& owner)
{
    if (set.derivedFrom.empty())
        return &set;
    const std::string what =
        "enumerated values " + (set.name.empty() ? std::string() : set.name + " ") + "of field " + pathOf(owner);
    // There is no basesFirst() for sets, so each link of a chain nests one more derive(), and
    // kMaxDerivation bounds how far that goes.
    return derive(sets_, set, [&]() -> std::optional<EnumSet> {
        const EnumSet* found = findEnumSet(set.derivedFrom, owner, what, set.line);
        if (!found)
            return std::nullopt; // noted by the search
        const EnumSet* base = resolvedBase(
            set, *found, [&](const EnumSet& s) { return enumSet(s, owner); }, what, "set of enumerated values");
        if (!base)
            return std::nullopt;
        // A copy: SVD allows no changes to the values, only its own name
        // and the side of the access they describe.
        EnumSet merged = *base;
        if (!set.name.empty())
            merged.name = set.name;
        if (set.usage)
            merged.usage = set.usage;
        // The copy brought along the base's derivedFrom and line; both must be the set's own
        // again, so that notes point to the right place.
        merged.derivedFrom = set.derivedFrom;
        merged.line = set.line;
        budget_.take(heldBytes(merged), [&] { return what; });
        return merged;
    });
}

const Block* Derivations::peripheral(const std::string& name)
{
    // Filled on the first call. Of two peripherals with one name the first stays.
    if (peripheralsByName_.empty())
        for (const Block& p : device_.peripherals)
            peripheralsByName_.emplace(p.name, &p);
    const auto found = peripheralsByName_.find(name);
    // The map knows names only as written, so "TIM2" as an element of "TIM%s" is left to find().
    return found != peripheralsByName_.end() ? found->second : find(device_.peripherals, name);
}

// FROM's cluster NAMES[0], its cluster NAMES[1], ... up to COUNT names;
// from the device (a peripheral first) when FROM is none.
const Block* Derivations::walk(const Block* from, const std::vector<std::string>& names, std::size_t count)
{
    // A COUNT of zero gives FROM back unchanged, and nullptr when there is none.
    const Block* at = from;
    for (std::size_t i = 0; i < count; ++i) {
        if (!at) {
            at = peripheral(names[i]);
        } else {
            // The view also shows clusters inherited from a base. A block whose derivation failed
            // has no view, and the clusters written in it are searched instead.
            const BlockView* view = block(*at);
            at = view ? find(view->clusters, names[i]) : find(at->clusters, names[i]);
        }
        if (!at)
            return nullptr;
    }
    return at;
}

// A bare name is a sibling; a dotted path is looked up from the scope, then
// from each enclosing level, then from the device.
const Register* Derivations::findRegister(const std::string& path, const Block* scope)
{
    // The last name is the register, those before it are blocks. "TIM1.CH0.CR" asked for inside
    // TIM2 fails from the scope and each level above it, then finds peripheral TIM1, its cluster
    // CH0 and there CR.
    const auto names = splitPath(path);
    auto in = [&](const Block* block) -> const Register* {
        if (!block)
            return nullptr;
        const BlockView* view = this->block(*block);
        return view ? find(view->registers, names.back()) : find(block->registers, names.back());
    };
    // A bare name stays in its scope: a register of that name in an enclosing block is not
    // considered.
    if (names.size() == 1)
        return in(scope);
    // The innermost level that has the whole path wins, so a nearby block hides one of the same
    // name further out.
    for (const Block* s = scope; s; s = s->parent)
        if (const Register* found = in(walk(s, names, names.size() - 1)))
            return found;
    return in(walk(nullptr, names, names.size() - 1));
}

const Block* Derivations::findCluster(const std::string& path, const Block* scope)
{
    const auto names = splitPath(path);
    if (names.size() == 1) {
        if (!scope)
            return nullptr;
        // Searching the view lets a cluster derive from one that its parent block only inherits.
        const BlockView* view = block(*scope);
        return view ? find(view->clusters, names.back()) : find(scope->clusters, names.back());
    }
    for (const Block* s = scope; s; s = s->parent)
        if (const Block* found = walk(s, names, names.size()))
            return found;
    // From the device the first name must be a peripheral.
    return walk(nullptr, names, names.size());
}

const Field* Derivations::findField(const std::string& path, const Register* scope)
{
    // What stands before the last dot is the register's path, looked up from the block around
    // SCOPE: "CR1.EN" is field EN of the sibling register CR1, while "EN" alone is a field of
    // SCOPE itself.
    const auto dot = path.rfind('.');
    const Register* owner = scope;
    if (dot != std::string::npos)
        owner = scope ? findRegister(path.substr(0, dot), scope->parent) : nullptr;
    if (!owner)
        return nullptr;
    // The derived register is searched so that inherited fields are found too; if it failed, the
    // fields as written have to do.
    const Register* resolved = reg(*owner);
    const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
    return find(resolved ? resolved->fields : owner->fields, name);
}

const EnumSet* Derivations::findEnumSet(const std::string& path, const Field& owner, const std::string& what,
                                        std::size_t line)
{
    const auto dot = path.rfind('.');
    if (dot != std::string::npos) {
        // The last dot parts the set from its field: "EN.Mode" is set Mode of field EN in the same
        // register, and "CR1.EN.Mode" goes through register CR1. The field is resolved first, so a
        // set it inherits can be named as well.
        const Field* field = findField(path.substr(0, dot), owner.parent);
        const Field* resolved = field ? this->field(*field) : nullptr;
        const EnumSet* found = resolved ? named(resolved->enumSets, path.substr(dot + 1)) : nullptr;
        if (!found)
            notes_.add(line, what + ": derivedFrom names no set of enumerated values \"" + path + "\"");
        return found;
    }
    // A bare name: the field's own sets, its register's, then the one set
    // of that name in the whole description.
    if (const EnumSet* own = named(owner.enumSets, path))
        return own;
    // These are the register's fields as written; sets that a sibling only inherits are not looked
    // at.
    if (owner.parent)
        for (const Field& sibling : owner.parent->fields)
            if (const EnumSet* found = named(sibling.enumSets, path))
                return found;
    if (!setsByName_) {
        // Built at the first bare name that neither the field nor its register answers, so a
        // description without such names never pays for the walk.
        setsByName_ = std::make_unique<std::unordered_map<std::string_view, std::vector<const EnumSet*>>>();
        indexSets();
    }
    const auto found = setsByName_->find(path);
    if (found == setsByName_->end()) {
        notes_.add(line, what + ": derivedFrom names no set of enumerated values \"" + path + "\"");
        return nullptr;
    }
    // Picking one of several would be a guess, since the name alone does not say which is meant;
    // the note asks for a path and the set stays without a base.
    if (found->second.size() > 1) {
        notes_.add(line, what + ": derivedFrom \"" + path + "\" names " + std::to_string(found->second.size()) +
                             " sets of enumerated values; a path (REGISTER.FIELD." + path + ") says which");
        return nullptr;
    }
    return found->second.front();
}

void Derivations::indexSets()
{
    // A list of blocks still to visit takes the place of recursion, so deeply nested clusters need
    // no deep call stack. The walk goes over the device as written and not over the views: a set
    // that several blocks inherit is counted once and its name stays unique.
    std::vector<const Block*> blocks;
    for (const Block& p : device_.peripherals)
        blocks.push_back(&p);
    while (!blocks.empty()) {
        const Block* block = blocks.back();
        blocks.pop_back();
        for (const Block& cluster : block->clusters)
            blocks.push_back(&cluster);
        for (const Register& reg : block->registers)
            for (const Field& field : reg.fields)
                for (const EnumSet& set : field.enumSets)
                    if (!set.name.empty())
                        (*setsByName_)[set.name].push_back(&set);
    }
}

} // namespace tessarin::svd
