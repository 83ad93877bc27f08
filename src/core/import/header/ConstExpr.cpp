/*
 * Works out integer constant expressions as C headers write them, in unsigned arithmetic 32 or 64
 * bits wide. A Parser reads one text; a macro named in it goes back to the evaluator, where expand
 * handles object-like macros and call handles function-like ones, and each parses the resulting
 * text with a new Parser. Results, failures included, are kept per macro in slots and per call in
 * calls_, so shared macros are not worked out again. An empty value means the text is not a
 * constant this code reads. Limits on nesting, expansion height, active parses and expanded text
 * bound the work a header can cause.
 */
#include "import/header/ConstExpr.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "text/Digits.h"

namespace tessarin {

namespace {

// The longest text one call may expand to: a body that repeats a parameter multiplies the length
// of its argument.
constexpr std::size_t kMaxCallText = 64 * 1024;

// A mask of the low BITS bits: 8 gives 0xFF. 64 is handled apart because shifting a 64-bit value
// by its full width is undefined in C++.
std::uint64_t ones(int bits)
{
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// The result of an operator on A and B, as wide as the wider of them and wrapped to that width:
// 0xFFFFFFFF + 1 is 0 at 32 bits but 0x100000000 once either side has 64. The mark of a plain long
// survives only at 32 bits, where a later shift may still widen it.
ConstValue made(std::uint64_t value, const ConstValue& a, const ConstValue& b)
{
    const int bits = std::max(a.bits, b.bits);
    return {value & ones(bits), bits, a.shifted || b.shifted, bits == 32 && (a.isLong || b.isLong)};
}

struct Suffix {
    int bits = 32;
    bool isLong = false;
};

// u, l, ul, lu, ll, ull, llu in any case; an 'l' pair makes it 64 bits. A
// plain long is taken as the 32 bits it has on the targets these describe,
// unless a shift asks for more.
std::optional<Suffix> suffixBits(std::string_view suffix)
{
    int us = 0;
    int ls = 0;
    for (const char c : suffix) {
        if (c == 'u' || c == 'U')
            ++us;
        else if (c == 'l' || c == 'L')
            ++ls;
        else
            return std::nullopt;
    }
    // No suffix at all passes: a bare number is 32 bits wide and not a long.
    if (us > 1 || ls > 2)
        return std::nullopt;
    return Suffix{ls == 2 ? 64 : 32, ls == 1};
}

std::optional<ConstValue> literal(std::string_view word)
{
    // Neither letter is a hex digit, so the suffix can be split off before the base is known:
    // "0x3FUL" becomes "0x3F" and "UL".
    std::size_t end = word.size();
    while (end > 0 && (word[end - 1] == 'u' || word[end - 1] == 'U' || word[end - 1] == 'l' || word[end - 1] == 'L'))
        --end;
    const auto suffix = suffixBits(word.substr(end));
    if (!suffix)
        return std::nullopt;
    std::string_view digits = word.substr(0, end);
    unsigned base = 10;
    // A prefix counts only with something after it. "010" is read in base 8 and gives 8, while a
    // lone "0" stays in base 10.
    if (const auto prefixed = radixPrefix(digits); prefixed && digits.size() > 2) {
        base = *prefixed;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        digits.remove_prefix(1);
    }
    const auto value = digitsValue(digits, base);
    if (!value)
        return std::nullopt;
    // A number too large for 32 bits is 64 bits wide whatever its suffix, and is then no longer
    // marked as a long, since there is nothing left to widen.
    const bool wide = *value > 0xFFFFFFFFu;
    return ConstValue{*value, wide ? 64 : suffix->bits, false, !wide && suffix->isLong};
}

// The width a cast to these words gives (-1 for a long: 32 bits that a
// shift may widen), or nothing when they do not name an unsigned integer
// type (a signed or pointer cast is not read).
std::optional<int> castBits(const std::vector<std::string>& words)
{
    static const std::map<std::string, int> fixed = {
        {"uint8_t", 8}, {"uint16_t", 16}, {"uint32_t", 32}, {"uint64_t", 64}};
    if (words.size() == 1 && fixed.count(words[0]))
        return fixed.at(words[0]);
    if (words.empty() || words[0] != "unsigned")
        return std::nullopt;
    int longs = 0;
    int bits = 32;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "char")
            bits = 8;
        else if (words[i] == "short")
            bits = 16;
        else if (words[i] == "long")
            ++longs;
        else if (words[i] != "int")
            return std::nullopt;
    }
    // The longs decide before the other words: "unsigned long long int" gives 64, "unsigned long"
    // gives -1, and a bare "unsigned" keeps the 32 it started with.
    return longs >= 2 ? 64 : longs == 1 ? -1 : bits;
}

// Accepts signed types too, although castBits refuses them: "(int)" has to be recognised as a cast
// to be refused as one. Taken for a parenthesised name, it would read as 0 in an #if when nothing
// defines it.
bool isTypeWord(const std::string& word)
{
    return word == "unsigned" || word == "signed" || word == "int" || word == "long" || word == "short" ||
           word == "char" || word == "const" || word == "volatile" ||
           (word.size() > 2 && word.compare(word.size() - 2, 2, "_t") == 0 &&
            (word.compare(0, 4, "uint") == 0 || word.compare(0, 3, "int") == 0));
}

} // namespace

// Recursive descent over one text, with a method per precedence level from conditional down to
// primary, each leaving "at" behind what it read. An empty value ends the whole parse, which is
// why the early returns need not restore nesting.
struct ConstExprEvaluator::Parser {
    ConstExprEvaluator& owner;
    const std::string& text;
    int calls;            // function-like macros this text is inside of
    std::size_t at = 0;
    // Recursion within this text, held to kMaxNesting so that a long run of '(' or '~' cannot
    // exhaust the stack.
    int nesting = 0;
    // The tallest chain of expansions below any macro met in this text; expand and call add one
    // for their own level.
    int height = 0;
    bool overShift = false;

    void skipBlanks()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    }

    char peek()
    {
        skipBlanks();
        return at < text.size() ? text[at] : '\0';
    }

    // Looks at the very next character, so it must follow a peek, which has moved "at" past the
    // blanks.
    char peekAfter() const { return at + 1 < text.size() ? text[at + 1] : '\0'; }

    // The operator OP here, and not the start of a longer one: '<' is not
    // "<<" or "<=", '|' is not "||", "<<" is not "<<=".
    bool take(std::string_view op)
    {
        skipBlanks();
        if (text.compare(at, op.size(), op) != 0)
            return false;
        const char after = at + op.size() < text.size() ? text[at + op.size()] : '\0';
        // Refusing here leaves "at" untouched and the longer operator whole for another take, so
        // relational may try its operators in any order.
        if (after == '=' && op != "=" && op != "!" && op.back() != '=')
            return false;
        if (op.size() == 1 && after == op[0] && std::string_view("<>|&+-").find(op[0]) != std::string_view::npos)
            return false;
        at += op.size();
        return true;
    }

    static ConstValue truth(bool value) { return {value ? 1u : 0u, 32, false}; }

    // a ? b : c, as #if conditions and a few headers' masks write it.
    std::optional<ConstValue> conditional()
    {
        auto value = logicalOr();
        if (!value || !take("?"))
            return value;
        if (++nesting > kMaxNesting)
            return std::nullopt;
        // Both arms are read before one is picked, since the text has to be consumed to its end.
        // An arm without a value therefore leaves the whole without one, chosen or not.
        const auto chosen = conditional();
        if (!chosen || !take(":"))
            return std::nullopt;
        const auto other = conditional();
        --nesting;
        if (!other)
            return std::nullopt;
        return value->value ? chosen : other;
    }

    std::optional<ConstValue> logicalOr()
    {
        auto value = logicalAnd();
        while (value && take("||")) {
            // Read even when the left side already decides the answer, because "at" has to move
            // past it.
            const auto right = logicalAnd();
            if (!right)
                return std::nullopt;
            value = truth(value->value || right->value);
        }
        return value;
    }

    std::optional<ConstValue> logicalAnd()
    {
        auto value = orExpression();
        while (value && take("&&")) {
            const auto right = orExpression();
            if (!right)
                return std::nullopt;
            value = truth(value->value && right->value);
        }
        return value;
    }

    std::optional<ConstValue> orExpression()
    {
        auto value = xorExpression();
        while (value && take("|")) {
            const auto right = xorExpression();
            if (!right)
                return std::nullopt;
            value = made(value->value | right->value, *value, *right);
        }
        return value;
    }

    std::optional<ConstValue> xorExpression()
    {
        auto value = andExpression();
        while (value && take("^")) {
            const auto right = andExpression();
            if (!right)
                return std::nullopt;
            value = made(value->value ^ right->value, *value, *right);
        }
        return value;
    }

    std::optional<ConstValue> andExpression()
    {
        auto value = equality();
        while (value && take("&")) {
            const auto right = equality();
            if (!right)
                return std::nullopt;
            value = made(value->value & right->value, *value, *right);
        }
        return value;
    }

    std::optional<ConstValue> equality()
    {
        auto value = relational();
        while (value) {
            const bool equal = take("==");
            if (!equal && !take("!="))
                break;
            const auto right = relational();
            if (!right)
                return std::nullopt;
            // One comparison serves both operators: for 3 != 3, equal is false and (3 == 3) ==
            // false gives 0.
            value = truth((value->value == right->value) == equal);
        }
        return value;
    }

    std::optional<ConstValue> relational()
    {
        auto value = shiftExpression();
        while (value) {
            int op = take("<=") ? 0 : take(">=") ? 1 : take("<") ? 2 : take(">") ? 3 : -1;
            if (op < 0)
                break;
            const auto right = shiftExpression();
            if (!right)
                return std::nullopt;
            // The stored values are compared as unsigned numbers, whatever widths the two sides
            // have.
            const std::uint64_t a = value->value;
            const std::uint64_t b = right->value;
            value = truth(op == 0 ? a <= b : op == 1 ? a >= b : op == 2 ? a < b : a > b);
        }
        return value;
    }

    std::optional<ConstValue> shiftExpression()
    {
        auto value = additive();
        while (value) {
            const bool left = take("<<");
            if (!left && !take(">>"))
                break;
            const auto amount = additive();
            if (!amount)
                return std::nullopt;
            // A long shifted this far is a 64-bit target's.
            if (left && value->isLong && amount->value >= 32 && amount->value < 64) {
                // 1UL << 40 becomes the 64-bit value 0x10000000000. An amount of 64 or more does
                // not widen the long and fails the next check.
                value->bits = 64;
                value->isLong = false;
            }
            // As wide as the type or wider is undefined in C: not a value.
            if (amount->value >= static_cast<std::uint64_t>(value->bits)) {
                overShift = true;
                return std::nullopt;
            }
            const auto shift = static_cast<int>(amount->value);
            // The amount is below the width here, so the C++ shift is defined too. The mask drops
            // the bits that leave a 32-bit type: 0x80000001 << 1 gives 2.
            value->value = (left ? value->value << shift : value->value >> shift) & ones(value->bits);
            // Set by a left shift or inherited from either operand; a right shift alone does not
            // set it.
            value->shifted = value->shifted || left || amount->shifted;
        }
        return value;
    }

    std::optional<ConstValue> additive()
    {
        auto value = multiplicative();
        while (value) {
            const bool plus = take("+");
            if (!plus && !take("-"))
                break;
            const auto right = multiplicative();
            if (!right)
                return std::nullopt;
            // The subtraction may wrap at 64 bits; made then cuts it to the operands' width, so 0
            // - 1 is 0xFFFFFFFF at 32 bits.
            value = made(plus ? value->value + right->value : value->value - right->value, *value, *right);
        }
        return value;
    }

    std::optional<ConstValue> multiplicative()
    {
        auto value = unary();
        while (value) {
            const char op = take("*") ? '*' : take("/") ? '/' : take("%") ? '%' : '\0';
            if (!op)
                break;
            const auto right = unary();
            // Dividing by zero has no value in C, and carrying it out here would be undefined as
            // well.
            if (!right || (op != '*' && right->value == 0))
                return std::nullopt;
            const std::uint64_t a = value->value;
            const std::uint64_t b = right->value;
            value = made(op == '*' ? a * b : op == '/' ? a / b : a % b, *value, *right);
        }
        return value;
    }

    std::optional<ConstValue> unary()
    {
        const char c = peek();
        // "--" and "++" are single operators in C, so they are not read as two signs; they fall
        // through to primary, which finds no operand there. "!!" and "~~" are two operators in a
        // row and recurse once for each.
        if ((c == '~' || c == '-' || c == '+' || c == '!') && (peekAfter() != c || c == '!' || c == '~') &&
            !(c == '!' && peekAfter() == '=')) {
            ++at;
            if (++nesting > kMaxNesting)
                return std::nullopt;
            auto value = unary();
            --nesting;
            if (value && c == '!')
                return truth(value->value == 0);
            // At 32 bits ~0xF is 0xFFFFFFF0 and -1 is 0xFFFFFFFF; without the mask the upper half
            // of the 64-bit storage would be set too.
            if (value && c != '+')
                value->value = (c == '~' ? ~value->value : 0 - value->value) & ones(value->bits);
            return value;
        }
        if (c == '(') {
            if (const auto cast = castAhead()) {
                if (++nesting > kMaxNesting)
                    return std::nullopt;
                auto value = unary();
                --nesting;
                if (!value || !*cast)
                    return std::nullopt;
                // (uint8_t)0x1FF is cut to 0xFF and then counts as 32 bits wide, so a '~' before
                // it gives 0xFFFFFF00. A plain long is cut to 32 bits but stays marked for a shift
                // to widen.
                const int bits = **cast < 0 ? 32 : **cast;
                value->value &= ones(bits);
                value->bits = bits == 64 ? 64 : 32; // narrower types promote to int
                value->isLong = **cast < 0;
                return value;
            }
        }
        return primary();
    }

    // A parenthesised type name at this point: its width (nothing inside
    // when it names no unsigned integer type). Nothing when it is not one.
    std::optional<std::optional<int>> castAhead()
    {
        std::size_t i = at + 1;
        std::vector<std::string> words;
        while (true) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            if (i >= text.size())
                return std::nullopt;
            if (text[i] == ')')
                break;
            const std::size_t start = i;
            while (i < text.size() && isIdentifierChar(text[i]))
                ++i;
            if (i == start || !isIdentifierStart(text[start]))
                return std::nullopt;
            std::string word = text.substr(start, i - start);
            if (!isTypeWord(word))
                return std::nullopt;
            if (word != "const" && word != "volatile")
                words.push_back(std::move(word));
        }
        if (words.empty())
            return std::nullopt;
        // "at" moves only once the parentheses are known to hold a type. After the empty returns
        // above it still stands on the '(', which primary then reads as a group; a pointer cast
        // goes that way because of its '*'.
        at = i + 1;
        return std::optional<std::optional<int>>(castBits(words));
    }

    std::optional<ConstValue> primary()
    {
        if (peek() == '(') {
            ++at;
            if (++nesting > kMaxNesting)
                return std::nullopt;
            const auto value = conditional();
            --nesting;
            if (!value || peek() != ')')
                return std::nullopt;
            ++at;
            return value;
        }
        const std::size_t start = at;
        while (at < text.size() && isIdentifierChar(text[at]))
            ++at;
        if (at == start)
            return std::nullopt;
        const std::string word = text.substr(start, at - start);
        if (!isIdentifierStart(word[0]))
            return literal(word);
        // Caught before the look-up, because the operand of "defined" is asked for by name and
        // must not be expanded.
        if (owner.condition_ && word == "defined")
            return definedName();
        const Macro* found = owner.macros_.find(word);
        if (!found) {
            // In an #if, a name nothing defines is 0, as the compiler reads it.
            if (owner.condition_ && peek() != '(')
                return truth(false);
            return std::nullopt;
        }
        const Macro* macro = found;
        Expansion expansion;
        if (macro->functionLike) {
            const auto arguments = argumentList();
            if (!arguments)
                return std::nullopt;
            expansion = owner.call(macro, *arguments, calls);
        } else if (owner.state(macro) != State::Unknown) {
            // Worked out already, or met while being worked out (a cycle).
            expansion = owner.known(macro);
        } else {
            expansion = owner.expand(macro);
        }
        height = std::max(height, expansion.height);
        overShift = overShift || expansion.overShift;
        return expansion.value;
    }

    // "defined NAME" or "defined(NAME)" in an #if.
    std::optional<ConstValue> definedName()
    {
        const bool parenthesised = peek() == '(';
        if (parenthesised)
            ++at;
        skipBlanks();
        const std::size_t start = at;
        while (at < text.size() && isIdentifierChar(text[at]))
            ++at;
        const std::string name = text.substr(start, at - start);
        if (name.empty() || !isIdentifierStart(name[0]) || (parenthesised && !take(")")))
            return std::nullopt;
        return truth(owner.macros_.contains(name));
    }

    // "( a, (b, c) )": the arguments as written, split at the commas outside
    // inner parentheses, without the blanks around them, which are not part
    // of them ("_AC(0x3F, UL)" pastes "0x3FUL").
    std::optional<std::vector<std::string>> argumentList()
    {
        auto trimmed = [](std::string& argument) {
            const auto last = argument.find_last_not_of(" \t");
            argument.erase(last == std::string::npos ? 0 : last + 1);
            argument.erase(0, argument.find_first_not_of(" \t"));
        };
        if (peek() != '(')
            return std::nullopt;
        ++at;
        std::vector<std::string> arguments;
        std::string current;
        int depth = 0;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '(' && ++depth > kMaxNesting)
                return std::nullopt;
            // For "(a, (b, c))" the inner parenthesis raises depth to 1, so its comma is kept as
            // text and its ')' lowers depth again. The last ')' meets depth 0 and ends the list
            // with "a" and "(b, c)".
            if (c == ')' && depth-- == 0) {
                ++at;
                trimmed(current);
                arguments.push_back(std::move(current));
                // "F()" and "F( )" pass no argument rather than one empty one, which matters when
                // call compares the count with the parameters.
                if (arguments.size() == 1 && arguments[0].empty())
                    arguments.clear();
                return arguments;
            }
            if (c == ',' && depth == 0) {
                trimmed(current);
                arguments.push_back(std::move(current));
                current.clear();
            } else {
                current += c;
            }
        }
        return std::nullopt;
    }
};

std::optional<ConstValue> ConstExprEvaluator::evaluate(const std::string& expression)
{
    const Expansion expansion = parse(expression, 0);
    if (expansion.height > kMaxExpansion)
        return std::nullopt;
    return expansion.value;
}

std::optional<bool> ConstExprEvaluator::condition(const std::string& expression)
{
    // While this is set, primary understands "defined" and reads unknown names as 0. It has to be
    // cleared again before an ordinary value is asked for, where an unknown name leaves the
    // expression without one.
    condition_ = true;
    const auto value = evaluate(expression);
    condition_ = false;
    return value ? std::optional<bool>(value->value != 0) : std::nullopt;
}

std::optional<ConstValue> ConstExprEvaluator::valueOf(const Macro& macro)
{
    if (macro.functionLike)
        return std::nullopt;
    return state(&macro) == State::Done ? known(&macro).value : expand(&macro).value;
}

std::string ConstExprEvaluator::refusal(const Macro& macro)
{
    // The order of the tests matters: valueOf works the macro out and so fills the slot whose
    // overShift is read next. A function-like macro stops at the first test, as its value depends
    // on its arguments.
    const bool overShift = !macro.functionLike && !valueOf(macro) && slot(&macro).overShift;
    return (overShift ? "value shifts by its type's width or more, which C leaves undefined: "
                      : "value is not a constant this import reads: ") +
           shownValue(macro);
}

// Where a macro's result is kept. A macro inside the dense_ array uses its index there to find its
// entry in slots_, which must be at least as long; one stored elsewhere is looked up by address.
// Both ways rely on macros staying where they are in memory.
ConstExprEvaluator::Slot& ConstExprEvaluator::slot(const Macro* macro)
{
    if (dense_ && !dense_->empty() && macro >= dense_->data() && macro < dense_->data() + dense_->size())
        return slots_[static_cast<std::size_t>(macro - dense_->data())];
    return others_[macro];
}

ConstExprEvaluator::Expansion ConstExprEvaluator::known(const Macro* macro)
{
    const Slot& s = slot(macro);
    Expansion expansion;
    if (s.has)
        expansion.value = ConstValue{s.value(), static_cast<int>(s.bits), s.shifted != 0, s.isLong != 0};
    expansion.height = static_cast<int>(s.height);
    expansion.overShift = s.overShift != 0;
    return expansion;
}

void ConstExprEvaluator::store(const Macro* macro, const Expansion& expansion, State state)
{
    Slot& s = slot(macro);
    s.has = expansion.value.has_value();
    if (s.has) {
        // The value is kept as two 32-bit halves, which known joins again: 0x100000002 is stored
        // as high 1 and low 2.
        s.low = static_cast<std::uint32_t>(expansion.value->value);
        s.high = static_cast<std::uint32_t>(expansion.value->value >> 32);
        s.bits = static_cast<std::uint32_t>(expansion.value->bits);
        s.shifted = expansion.value->shifted;
        s.isLong = expansion.value->isLong;
    }
    s.overShift = expansion.overShift;
    // Heights past the limit all mean "too deep", so one step past it is enough to keep.
    s.height = static_cast<std::uint32_t>(std::min(expansion.height, kMaxExpansion + 1));
    s.state = static_cast<std::uint32_t>(state);
}

ConstExprEvaluator::Expansion ConstExprEvaluator::parse(const std::string& expression, int calls)
{
    // A macro reached only through the body of a macro called from a body
    // is worked out where it is met, one level deeper each time.
    if (active_ >= kMaxActive)
        return {std::nullopt, kMaxExpansion + 1};
    // Counts parses in progress through expand and call together. The calls argument cannot bound
    // this recursion by itself, because expand starts again at 0 for the body of an object-like
    // macro.
    ++active_;
    Parser parser{*this, expression, calls};
    auto value = parser.conditional();
    parser.skipBlanks();
    // Text left over, as in "1 2", means this was not one whole expression.
    if (parser.at != expression.size())
        value.reset();
    --active_;
    // The mark goes up only when there is no value, and primary passes it on, so refusal can give
    // this reason for a macro that merely names the one with the shift.
    return {value, parser.height, !value && parser.overShift};
}

// The object-like macros a text names, and (one level down) those named in
// the bodies of the function-like macros it calls.
void ConstExprEvaluator::addNamed(std::string_view code, std::vector<const Macro*>& named, bool throughCalls) const
{
    for (const std::string& word : identifiersIn(code)) {
        const Macro* found = macros_.find(word);
        if (!found)
            continue;
        if (!found->functionLike)
            named.push_back(found);
        else if (throughCalls)
            addNamed(found->body(), named, false);
    }
}

// Each macro is worked out once, and only after every macro it names:
// macros that each name the one before a few times would otherwise take
// time exponential in their number, and a chain written from its far end
// would recurse once per macro. A work list instead of recursion keeps the
// stack flat however long the chain.
ConstExprEvaluator::Expansion ConstExprEvaluator::expand(const Macro* macro)
{
    std::vector<const Macro*> work{macro};
    std::vector<const Macro*> named;
    // A macro is handled in two visits: the first marks it Pending and pushes what it names, the
    // second parses its body. With A as "B + 1" and B as "2", A is visited, then B is finished
    // with value 2 and height 1, then A with 3 and height 2.
    while (!work.empty()) {
        const Macro* current = work.back();
        if (state(current) == State::Done) {
            work.pop_back();
            continue;
        }
        if (state(current) == State::Unknown) {
            // Met again while still being worked out: it names itself.
            store(current, {std::nullopt, kMaxExpansion + 1}, State::Pending);
            named.clear();
            addNamed(current->body(), named, true);
            // A macro named twice may be pushed twice; the later visit finds it Done and drops it.
            // Pending ones are left out, or a cycle would keep the list growing.
            for (const Macro* next : named)
                if (state(next) == State::Unknown)
                    work.push_back(next);
            continue;
        }
        Expansion expansion = parse(std::string(current->body()), 0);
        ++expansion.height;
        // A chain longer than the limit loses its value here, and so do the macros built on it.
        if (expansion.height > kMaxExpansion)
            expansion.value.reset();
        store(current, expansion, State::Done);
        work.pop_back();
    }
    return known(macro);
}

// The body with the arguments in place of the parameters and "##" pasted,
// read as an expression of its own. A "#" that makes a string is no number.
ConstExprEvaluator::Expansion ConstExprEvaluator::call(const Macro* macro, const std::vector<std::string>& arguments,
                                                      int calls)
{
    const auto parameters = parameterNames(*macro);
    const bool variadic = !parameters.empty() && parameters.back() == "...";
    const std::size_t named = parameters.size() - (variadic ? 1 : 0);
    // A variadic macro needs at least its named arguments, any other exactly as many as it has
    // parameters.
    if (arguments.size() < named || (!variadic && arguments.size() != named) || calls >= kMaxExpansion)
        return {std::nullopt, kMaxExpansion + 1};

    // Noted before the cache is consulted, so a call answered from there is recorded as well.
    if (macro->builtin)
        defaultsUsed_.insert(std::string(macro->name()));
    // The key is the name and the arguments as written, with a separator between them so that
    // F(1,23) and F(12,3) stay apart.
    std::string key(macro->name());
    for (const std::string& argument : arguments)
        key += '\x1f' + argument;
    if (const auto known = calls_.find(key); known != calls_.end())
        return known->second;
    calls_[key] = {std::nullopt, kMaxExpansion + 1}; // a macro that calls itself

    auto argumentText = [&](const std::string& word) -> std::optional<std::string> {
        for (std::size_t i = 0; i < named; ++i)
            if (parameters[i] == word)
                return arguments[i];
        // With one named parameter, the arguments 1, 2, 3 make __VA_ARGS__ "2,3"; with none left
        // over it is empty.
        if (variadic && word == "__VA_ARGS__") {
            std::string rest;
            for (std::size_t i = named; i < arguments.size(); ++i)
                rest += (i > named ? "," : "") + arguments[i];
            return rest;
        }
        return std::nullopt;
    };

    // Arguments go in as text without added parentheses, as the preprocessor does it: a body "x*x"
    // called with "1+2" becomes "1+2*1+2", which is 5.
    const std::string_view body = macro->body();
    std::string text;
    bool failed = false;
    for (std::size_t i = 0; i < body.size() && !failed;) {
        const char c = body[i];
        if (c == '#' && i + 1 < body.size() && body[i + 1] == '#') {
            // Blanks on both sides of "##" go, so that the neighbours join into one word: "a ## b"
            // with 0x3F and UL gives "0x3FUL", which literal then reads as a single number.
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
                text.pop_back();
            i = body.find_first_not_of(" \t", i + 2);
            if (i == std::string::npos)
                i = body.size();
            continue;
        }
        if (c == '#' || c == '"' || c == '\'') {
            failed = true;
            continue;
        }
        // Words are taken whole, and one that starts with a digit is never replaced: the x in
        // "0x10" must not be mistaken for a parameter x.
        if (isIdentifierChar(c)) {
            std::size_t end = i;
            while (end < body.size() && isIdentifierChar(body[end]))
                ++end;
            const std::string word(body.substr(i, end - i));
            const auto argument = isIdentifierStart(c) ? argumentText(word) : std::nullopt;
            text += argument ? *argument : word;
            i = end;
        } else {
            text += c;
            ++i;
        }
        if (text.size() > kMaxCallText)
            failed = true;
    }
    // The placeholder stored above is returned and stays in calls_, so the same call is refused at
    // once next time.
    if (failed || text.size() > budget_)
        return calls_[key];
    // Shared by all calls that get this far, so many medium-sized expansions are bounded as well
    // as a single large one.
    budget_ -= text.size();

    Expansion expansion = parse(text, calls + 1);
    ++expansion.height;
    if (expansion.height > kMaxExpansion)
        expansion.value.reset();
    // Replaces the placeholder, which any call to the same macro with the same arguments met
    // during the parse has seen instead of recursing.
    calls_[key] = expansion;
    return expansion;
}

} // namespace tessarin
