#pragma once
// derivedFrom worked out: a peripheral, cluster, register, field or set of
// enumerated values that names a base takes the base's parts wherever it
// gives none of its own. Each is worked out once; a base that cannot be
// found, a circle, or a chain too deep is noted once, where it is written.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "import/ImportBudget.h"
#include "import/ImportNotes.h"
#include "import/svd/SvdModel.h"

namespace tessarin::svd {

// Real descriptions derive one or two levels deep. Chains are worked out
// from their far end, so this bounds only the nesting of one derivation
// inside another's lookup, and finds circles longer than the memo sees.
constexpr int kMaxDerivation = 16;

// A peripheral or cluster with its base's registers and clusters under its
// own: one of its own replaces the base's of the same name.
struct BlockView {
    const Block* node = nullptr;
    Properties properties;
    const std::string* description = nullptr;
    std::vector<const Register*> registers;
    std::vector<const Block*> clusters;
};

class Derivations
{
public:
    // Every copy a derivation makes is charged to BUDGET.
    Derivations(const Device& device, ImportNotes& notes, ImportBudget& budget);
    ~Derivations();
    Derivations(const Derivations&) = delete;
    Derivations& operator=(const Derivations&) = delete;

    // Nothing when the base cannot be used (noted). What derives from
    // nothing comes back as it is.
    const BlockView* block(const Block& block);
    const Register* reg(const Register& reg);
    const Field* field(const Field& field);
    // OWNER: the field the set is written in, where a bare name is looked
    // up first.
    const EnumSet* enumSet(const EnumSet& set, const Field& owner);

private:
    enum class State { Working, Failed, InCircle, Done };
    template <typename Node, typename Made>
    struct Memo {
        struct Entry {
            State state = State::Working;
            const Made* made = nullptr;
        };
        std::unordered_map<const Node*, Entry> entries;
        std::deque<Made> store;
        bool ordering = false; // a chain is being worked out from its far end
    };

    const Block* peripheral(const std::string& name);
    const Register* findRegister(const std::string& path, const Block* scope);
    const Block* findCluster(const std::string& path, const Block* scope);
    const Field* findField(const std::string& path, const Register* scope);
    const EnumSet* findEnumSet(const std::string& path, const Field& owner, const std::string& what,
                               std::size_t line);
    const Block* walk(const Block* from, const std::vector<std::string>& names, std::size_t count);

    void indexSets();

    // Where in a list of siblings a name is found: by the name as written
    // and without an array's placeholder, and arrays by what precedes it.
    struct NameIndex {
        bool built = false;
        std::unordered_map<std::string_view, const void*> exact;
        std::unordered_map<std::string_view, std::vector<const void*>> byFront;
        std::deque<std::string> joined; // the names without placeholder the keys point into
    };
    // The first of NODES (a list of model nodes or of pointers to them) that
    // answers to NAME.
    template <typename List>
    using NodeOf = std::remove_cv_t<std::remove_pointer_t<typename List::value_type>>;
    template <typename List>
    const NodeOf<List>* find(const List& nodes, const std::string& name);

    // Works a node with a base out once: MAKE returns it merged with its
    // base, or nothing (noted by MAKE). A node met again while it is being
    // worked out closes a circle.
    template <typename Node, typename Made, typename MakeMerged>
    const Made* derive(Memo<Node, Made>& memo, const Node& node, MakeMerged make);
    // Works out the bases of NODE's chain from its far end, so that each
    // derivation finds its base done and none recurses deeper than one
    // level, whatever order the file lists the chain in. BASE gives a
    // node's base as written (nothing at the end); DERIVE works one out;
    // WHAT names one in a note. A circle is noted at each of its nodes.
    template <typename Node, typename Made, typename Base, typename Derive, typename What>
    void basesFirst(Memo<Node, Made>& memo, const Node& node, Base base, Derive derive, What what);
    // The note for a node whose base was found but could not be used.
    void baseFailed(std::size_t line, const std::string& what, const std::string& base, const char* kind);
    // The derived-from node FOUND for NODE, as RESOLVE works it out, or
    // null with a note when NODE names itself or its base failed.
    template <typename Node, typename Resolve>
    auto resolvedBase(const Node& node, const Node& found, Resolve resolve, const std::string& what, const char* kind)
        -> decltype(resolve(found));

    const Device& device_;
    ImportNotes& notes_;
    ImportBudget& budget_;
    int depth_ = 0;
    bool circle_ = false;  // the failure being unwound is a circle
    bool tooDeep_ = false; // ... or a chain past kMaxDerivation
    Memo<Block, BlockView> blocks_;
    Memo<Register, Register> registers_;
    Memo<Field, Field> fields_;
    Memo<EnumSet, EnumSet> sets_;
    std::unordered_map<std::string_view, const Block*> peripheralsByName_;
    std::unordered_map<const void*, NameIndex> indexes_; // by the list they index
    // Every named set of enumerated values, for a derivedFrom that names one
    // by a name unique in the whole description. Made when first needed.
    std::unique_ptr<std::unordered_map<std::string_view, std::vector<const EnumSet*>>> setsByName_;
};

} // namespace tessarin::svd
