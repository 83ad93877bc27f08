// Constant expressions of register headers: one table of what reads and
// what does not, against a few macros of the kinds headers define.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "import/header/ConstExpr.h"
#include "import/header/HeaderMacros.h"
#include "import/header/HeaderSource.h"

namespace {

const char* const kMacros = R"(
#define _U_(x)      x ## U
#define _u(x)       x ## u
#define _UINT32_(x) ((uint32_t)(x))
#define BIT(n)      (1UL << (n))
#define FIRST(a, ...) (a)
#define STR(x)      #x
#define X_Pos       (4U)
#define X_Msk       (_U_(0x3) << X_Pos)
#define SELF        (SELF + 1)
#define LOOP_A      LOOP_B
#define LOOP_B      LOOP_A
#define CALLS(x)    CALLS(x)
#define PASTE(x, y) (x ## y)
#define ISS2_SHIFT  (32)
)";

struct ExprCase {
    const char* expression;
    std::optional<std::uint64_t> value; // nothing: not read
    bool shifted = false;
};

class ConstExprTable : public ::testing::TestWithParam<ExprCase>
{
};

TEST_P(ConstExprTable, ReadsAsTheTargetsCompilerWould)
{
    tessarin::TextArena arena;
    const auto lines = tessarin::sourceLines(kMacros, arena);
    const auto macros = tessarin::macrosOf(lines, arena);
    const auto table = tessarin::macroTable(macros);
    tessarin::ConstExprEvaluator evaluator(table);
    const ExprCase& c = GetParam();
    const auto value = evaluator.evaluate(c.expression);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.expression;
    if (value) {
        EXPECT_EQ(value->value, *c.value) << c.expression;
        EXPECT_EQ(value->shifted, c.shifted) << c.expression;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstExprTable,
    ::testing::Values(
        // Literals and their suffixes.
        ExprCase{"0x1F", 0x1F}, ExprCase{"017", 15}, ExprCase{"0b101", 5}, ExprCase{"0", 0},
        ExprCase{"10UL", 10}, ExprCase{"10ull", 10}, ExprCase{"10lu", 10}, ExprCase{"10uu", std::nullopt},
        ExprCase{"0x", std::nullopt}, ExprCase{"08", std::nullopt}, ExprCase{"1.5", std::nullopt},
        ExprCase{"0x10000000000000000", std::nullopt},
        // Operators, with C's precedence.
        ExprCase{"1 + 2 * 3", 7}, ExprCase{"(1 + 2) * 3", 9}, ExprCase{"1 << 2 + 1", 8, true},
        ExprCase{"0xF0 & 0x3C | 1", 0x31}, ExprCase{"0x80 >> 3", 0x10}, ExprCase{"-1", 0xFFFFFFFF},
        ExprCase{"~0x3u", 0xFFFFFFFC}, ExprCase{"~0ull", 0xFFFFFFFFFFFFFFFF}, ExprCase{"+5", 5},
        ExprCase{"0 - 1", 0xFFFFFFFF}, ExprCase{"1 || 2", 1}, ExprCase{"1 && 0", 0},
        ExprCase{"1 < 2", 1}, ExprCase{"7 / 2", 3}, ExprCase{"1 / 0", std::nullopt}, ExprCase{"7 % 0", std::nullopt},
        ExprCase{"5 % 3", 2}, ExprCase{"6 ^ 3", 5}, ExprCase{"!0", 1}, ExprCase{"!!7", 1},
        ExprCase{"2 >= 3 ? 3 : 4 <= 4", 1}, ExprCase{"(1 << 2) == 4", 1}, ExprCase{"1 != 1", 0}, ExprCase{"1 ? 2", std::nullopt}, ExprCase{"(1", std::nullopt},
        ExprCase{"1)", std::nullopt}, ExprCase{"", std::nullopt},
        // Shifts as wide as the type are undefined in C.
        ExprCase{"1u << 31", 0x80000000, true}, ExprCase{"1u << 32", std::nullopt},
        ExprCase{"1ull << 32", 0x100000000, true}, ExprCase{"0xFFFFFFFFu << 4", 0xFFFFFFF0, true},
        ExprCase{"1ull << 63", 0x8000000000000000, true}, ExprCase{"1ull << 64", std::nullopt},
        ExprCase{"1ull << 0x10000000000000000", std::nullopt}, ExprCase{"1ull >> 64", std::nullopt},
        // A long is 32 bits, but one shifted by 32 to 63 is a 64-bit target's.
        ExprCase{"~0UL", 0xFFFFFFFF}, ExprCase{"0xFFUL << 28", 0xF0000000, true},
        ExprCase{"1UL << 40", 0x10000000000, true}, ExprCase{"0x3FUL << 58", 0xFC00000000000000, true},
        ExprCase{"(0x3FUL << 58) >> 58", 0x3F, true}, ExprCase{"1UL << 64", std::nullopt},
        ExprCase{"1u << 40", std::nullopt}, ExprCase{"(unsigned long)1 << 35", 0x800000000, true},
        ExprCase{"PASTE(0xFF, UL) << ISS2_SHIFT", 0xFF00000000, true}, ExprCase{"~0ull >> 8", 0x00FFFFFFFFFFFFFF},
        ExprCase{"0xFFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF}, ExprCase{"0xFFFFFFFFFFFFFFFF + 1", 0},
        // Casts to unsigned types, and only those.
        ExprCase{"(uint32_t)1 << 2", 4, true}, ExprCase{"((uint8_t)0x1FF)", 0xFF},
        ExprCase{"(unsigned long long)1 << 40", 0x10000000000, true}, ExprCase{"(unsigned)(-1)", 0xFFFFFFFF},
        ExprCase{"(int)1", std::nullopt}, ExprCase{"(volatile uint32_t *)4", std::nullopt},
        // The header's own macros, function-like ones included.
        ExprCase{"_U_(0x1) << X_Pos", 0x10, true}, ExprCase{"X_Msk", 0x30, true}, ExprCase{"_u(0x00000fff)", 0xFFF},
        ExprCase{"_UINT32_(7)", 7}, ExprCase{"BIT(31)", 0x80000000, true}, ExprCase{"FIRST(3, 4, 5)", 3},
        ExprCase{"BIT", std::nullopt}, ExprCase{"BIT(1, 2)", std::nullopt}, ExprCase{"STR(1)", std::nullopt},
        ExprCase{"UNKNOWN", std::nullopt}, ExprCase{"SELF", std::nullopt}, ExprCase{"LOOP_A", std::nullopt},
        ExprCase{"CALLS(1)", std::nullopt}));

// Each macro naming the one before is read up to the depth real headers
// need and refused beyond it, however many there are and in whatever order.
TEST(ConstExpr, MacroChainsEndAtTheirDepthLimit)
{
    const int depth = tessarin::ConstExprEvaluator::kMaxExpansion;
    for (const bool reversed : {false, true}) {
        std::string text;
        for (int i = 0; i <= depth + 1; ++i) {
            const int n = reversed ? depth + 1 - i : i;
            const std::string previous = "M" + std::to_string(n - 1);
            text += "#define M" + std::to_string(n) + " " +
                    (n == 0 ? std::string("(1u << 3)") : "(" + previous + " | " + previous + ")") + "\n";
        }
        tessarin::TextArena arena;
        const auto lines = tessarin::sourceLines(text, arena);
        const auto macros = tessarin::macrosOf(lines, arena);
        const auto table = tessarin::macroTable(macros);
        tessarin::ConstExprEvaluator evaluator(table);
        ASSERT_TRUE(evaluator.evaluate("M" + std::to_string(depth - 1)).has_value()) << reversed;
        EXPECT_EQ(evaluator.evaluate("M" + std::to_string(depth - 1))->value, 8u);
        EXPECT_FALSE(evaluator.evaluate("M" + std::to_string(depth)).has_value()) << reversed;
    }
}

// A wrapper that calls itself twice over, twenty times: without each call
// worked out once this is a million expansions.
TEST(ConstExpr, RepeatedCallsAreWorkedOutOnce)
{
    std::string text = "#define F0(x) (x)\n";
    for (int i = 1; i <= 20; ++i)
        text += "#define F" + std::to_string(i) + "(x) (F" + std::to_string(i - 1) + "(x) | F" +
                std::to_string(i - 1) + "(x))\n";
    tessarin::TextArena arena;
    const auto lines = tessarin::sourceLines(text, arena);
    const auto macros = tessarin::macrosOf(lines, arena);
    const auto table = tessarin::macroTable(macros);
    tessarin::ConstExprEvaluator evaluator(table);
    EXPECT_EQ(evaluator.evaluate("F15(4)")->value, 4u);
    EXPECT_FALSE(evaluator.evaluate("F20(4)").has_value()); // deeper than any wrapper
}

} // namespace

// In an #if, "defined" asks the table and a name nothing defines is 0; in
// a value, both make the expression unreadable.
TEST(ConstExpr, ConditionsReadDefinedAndUnknownNames)
{
    tessarin::TextArena arena;
    const auto lines = tessarin::sourceLines(kMacros, arena);
    const auto macros = tessarin::macrosOf(lines, arena);
    const auto table = tessarin::macroTable(macros);
    tessarin::ConstExprEvaluator evaluator(table);
    struct Case {
        const char* text;
        std::optional<bool> holds;
    };
    for (const Case& c : {Case{"defined(X_Pos) && !defined NOPE", true}, Case{"UNKNOWN == 0 && X_Pos == 4", true},
                          Case{"defined X_Msk && X_Msk > 0x30", false}, Case{"defined(", std::nullopt},
                          Case{"UNKNOWN_CALL(1)", std::nullopt}, Case{"BIT(3) == 8", true}})
        EXPECT_EQ(evaluator.condition(c.text), c.holds) << c.text;
    EXPECT_FALSE(evaluator.evaluate("UNKNOWN"));
    EXPECT_FALSE(evaluator.evaluate("defined(X_Pos)"));
}
