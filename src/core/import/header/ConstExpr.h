#pragma once
// The constant expressions of register headers, worked out the way the C
// compiler of a 32-bit target would, save that a long shifted by 32 bits or
// more is taken as the 64-bit long of the target such a header is written
// for (BIT(40) in a Linux arm64 header): integer literals with their suffixes,
// parentheses, unary ~ - + !, the binary operators of C and ?:, casts to
// unsigned types, and
// the header's own macros, function-like ones (_U_(x), _u(x)) included.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/header/HeaderMacros.h"

namespace tessarin {

struct ConstValue {
    std::uint64_t value = 0;
    int bits = 32;        // the type's width: 32, or 64 for long long and wider literals
    bool shifted = false; // a << went into it: (1u << 5), or a macro made so
    bool isLong = false;  // a 32-bit long, which a shift of 32 or more widens to 64 bits
};

class ConstExprEvaluator
{
public:
    // Macros that name macros: real headers go two or three levels deep.
    static constexpr int kMaxExpansion = 16;
    // Parentheses in one expression; each level is a few stack frames.
    static constexpr int kMaxNesting = 64;
    // Text made by function-like macros, over the whole header: bounded, so
    // a crafted header cannot make a few lines grow into gigabytes.
    static constexpr std::size_t kExpansionBudget = std::size_t{32} << 20;

    // DENSE: the macros MACROS names, when they lie in one vector; what is
    // known of each is then kept in a slot by its place, not a hash node.
    explicit ConstExprEvaluator(const MacroTable& macros, const std::vector<Macro>* dense = nullptr)
        : macros_(macros), dense_(dense)
    {
        if (dense_)
            slots_.resize(dense_->size());
    }

    // Nothing when the text is not a whole constant expression this reads,
    // names an unknown or self-naming macro, shifts by the type's width or
    // more, or goes deeper than the limits above.
    std::optional<ConstValue> evaluate(const std::string& expression);

    // Why a macro has no value, for a note quoting it: a shift by its
    // type's width or more (which C leaves undefined) is told apart.
    std::string refusal(const Macro& macro);

    // An #if condition: names nothing defines are 0 and "defined NAME" is
    // whether the table has NAME. Nothing when it cannot be read.
    std::optional<bool> condition(const std::string& expression);

    // The usual definitions (Macro::builtin) that an expression needed.
    const std::set<std::string>& defaultsUsed() const { return defaultsUsed_; }

    // An object-like macro's value, worked out once however often it is named.
    std::optional<ConstValue> valueOf(const Macro& macro);

    // Lets go of what it knows of every macro of the vector it was given,
    // once few of them are still to be asked for: a header of a million
    // macros holds a slot for each until then. Those asked for again are
    // worked out again and kept as the rest are.
    void releaseSlots()
    {
        dense_ = nullptr;
        std::vector<Slot>().swap(slots_);
    }

private:
    struct Expansion {
        std::optional<ConstValue> value;
        int height = 0;         // the longest chain of macros it took
        bool overShift = false; // no value, as some shift in it went the type's width or further
    };
    struct Parser;

    // What is known of a macro's value, in 12 bytes (a slot for each of a
    // header's million macros): nothing yet, being worked out (met again,
    // it names itself), or worked out.
    enum class State : std::uint8_t { Unknown, Pending, Done };
    struct Slot {
        Slot() : bits(32), shifted(0), isLong(0), overShift(0), has(0), height(0), state(0) {}
        std::uint64_t value() const { return std::uint64_t{high} << 32 | low; }

        std::uint32_t low = 0; // the value in halves, so that a slot aligns to 4 bytes
        std::uint32_t high = 0;
        std::uint32_t bits : 7; // 1..64
        std::uint32_t shifted : 1;
        std::uint32_t isLong : 1;
        std::uint32_t overShift : 1;
        std::uint32_t has : 1;
        std::uint32_t height : 5; // at most kMaxExpansion + 1
        std::uint32_t state : 2;  // a State
    };
    static_assert(kMaxExpansion + 1 < 32, "a slot's height holds five bits");
    Slot& slot(const Macro* macro);
    State state(const Macro* macro) { return static_cast<State>(slot(macro).state); }
    Expansion known(const Macro* macro);
    void store(const Macro* macro, const Expansion& expansion, State state);

    Expansion parse(const std::string& expression, int calls);
    Expansion expand(const Macro* macro);
    Expansion call(const Macro* macro, const std::vector<std::string>& arguments, int calls);
    void addNamed(std::string_view code, std::vector<const Macro*>& named, bool throughCalls) const;

    const MacroTable& macros_;
    const std::vector<Macro>* dense_;
    std::vector<Slot> slots_;                         // by place in *dense_
    std::unordered_map<const Macro*, Slot> others_;   // the rest
    std::unordered_map<std::string, Expansion> calls_;
    std::size_t budget_ = kExpansionBudget;
    static constexpr int kMaxActive = 4 * kMaxExpansion;
    int active_ = 0; // expressions being read, one inside another
    bool condition_ = false;
    std::set<std::string> defaultsUsed_;

};

} // namespace tessarin
