// Profiles from CMSIS-style C headers: _Pos/_Msk pairs, aliases and plain
// shifted bits grouped by register, and every other define named.

#include <gtest/gtest.h>

#include "HeaderImport.h"
#include "ImportTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(TESSARIN_TEST_DATA) + "/tspr/";

using import_test::expectCells;

TEST(HeaderImport, RegistersOfTheHeaderAsTheWindowShowsThem)
{
    const auto result = tessarin::importHeaderFile(kData + "regs.h");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.profiles.size(), 2u);

    const auto* cr = import_test::find(result, "", "UARTX_CR");
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*cr)),
              expectCells({{0, "EN"}, {3, "TE"}, {8, "PAR[0]"}, {9, "PAR[1]"}, {28, "BAUD[0]"}, {29, "BAUD[1]"},
                           {30, "BAUD[2]"}, {31, "BAUD[3]"}}));
    const auto* sr = import_test::find(result, "", "UARTX_SR");
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*sr)), expectCells({{5, "RXNE"}, {7, "TXE"}}));

    // Named with their line; the alias, guard and function-like macro are not.
    const std::vector<std::string> expected = {
        kData + "regs.h:6: UARTX_BASE: not a bit position, mask or shifted bit",
        kData + "regs.h:25: UARTX_CR_BAD_Msk: mask is not one run of bits within 32",
        kData + "regs.h:26: LONELY_Pos: no LONELY_Msk beside it, so its width is unknown",
    };
    EXPECT_EQ(result.notes, expected);
}

// Headers written to hurt: each takes a moment and names what it refuses.
TEST(HeaderImport, CraftedHeadersEndQuicklyAndAreNamed)
{
    // Each macro names the one before four times: 4^17 expansions unless
    // each macro is worked out once. The chain is one longer than any
    // header needs, so the last macro is refused.
    std::string chain = "#define R_A0 (1u << 3)\n";
    for (int i = 1; i <= 17; ++i) {
        const std::string previous = "R_A" + std::to_string(i - 1);
        chain += "#define R_A" + std::to_string(i) + " (" + previous + "|" + previous + "|" + previous + "|" +
                 previous + ")\n";
    }
    const auto chained = tessarin::importHeaderText(chain, "t.h");
    ASSERT_EQ(chained.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(chained.profiles[0])), expectCells({{3, "A0"}}));
    ASSERT_EQ(chained.notes.size(), 17u);
    // R_A16 is read (it has a value, just not a shifted bit); R_A17 is not.
    EXPECT_EQ(chained.notes[15], "t.h:17: R_A16: not a bit position, mask or shifted bit");
    EXPECT_NE(chained.notes[16].find("t.h:18: R_A17: value is not a constant"), std::string::npos);

    // The same chain, each macro naming the one before twice, written from
    // its far end: read top down, that once recursed once per macro and
    // overflowed the stack. It must end where the chain above ends.
    constexpr int kLinks = 30000;
    std::string reversed;
    for (int i = kLinks; i >= 1; --i) {
        const std::string previous = "R_A" + std::to_string(i - 1);
        reversed += "#define R_A" + std::to_string(i) + " (" + previous + "|" + previous + ")\n";
    }
    reversed += "#define R_A0 (1u << 3)\n";
    const auto backwards = tessarin::importHeaderText(reversed, "t.h");
    ASSERT_EQ(backwards.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(backwards.profiles[0])), expectCells({{3, "A0"}}));
    ASSERT_EQ(backwards.notes.size(), static_cast<std::size_t>(kLinks));
    // R_An is on line kLinks + 1 - n, its note at the index before.
    EXPECT_NE(backwards.notes[kLinks - 17].find("t.h:29984: R_A17: value is not a constant"), std::string::npos);
    EXPECT_EQ(backwards.notes[kLinks - 16], "t.h:29985: R_A16: not a bit position, mask or shifted bit");

    // Parentheses by the hundred thousand once overflowed the stack.
    const std::string deep = "#define R_X_N " + std::string(100000, '(') + "1u << 2" + std::string(100000, ')') + "\n";
    const auto nested = tessarin::importHeaderText(deep, "t.h");
    EXPECT_TRUE(nested.profiles.empty());
    ASSERT_EQ(nested.notes.size(), 1u);
    EXPECT_NE(nested.notes[0].find("R_X_N: value is not a constant"), std::string::npos);
}

// As many files as an SVD import may make, and no more; fields of the
// registers already taken still land after the limit.
TEST(HeaderImport, RegistersStopAtTheSameLimitAsSvd)
{
    std::string header;
    for (int i = 0; i <= 65536; ++i)
        header += "#define R" + std::to_string(i) + "_F (1u << 0)\n";
    header += "#define R0_G (1u << 1)\n";
    const auto result = tessarin::importHeaderText(header, "t.h");
    EXPECT_EQ(result.profiles.size(), 65536u);
    EXPECT_EQ(result.notes, std::vector<std::string>{"t.h:65537: more than 65536 registers; the rest are not imported"});
    const auto* first = import_test::find(result, "", "R0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*first)), expectCells({{0, "F"}, {1, "G"}}));
    EXPECT_EQ(import_test::find(result, "", "R65536"), nullptr);
}

struct HeaderCase {
    const char* name;
    const char* text;
    std::map<int, std::string> captions; // of the one register R_X; empty: no profile
    const char* note;                    // a part of the one note, or ""
};

class HeaderForms : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderForms, MapOrAreNamed)
{
    const HeaderCase& c = GetParam();
    const auto result = tessarin::importHeaderText(c.text, "t.h");
    ASSERT_TRUE(result.error.empty());
    if (c.captions.empty()) {
        EXPECT_TRUE(result.profiles.empty());
    } else {
        ASSERT_EQ(result.profiles.size(), 1u);
        EXPECT_EQ(result.profiles[0].name, "R_X");
        EXPECT_EQ(import_test::cells(import_test::readBack(result.profiles[0])), expectCells(c.captions));
    }
    if (*c.note) {
        ASSERT_EQ(result.notes.size(), 1u);
        EXPECT_NE(result.notes[0].find(c.note), std::string::npos) << result.notes[0];
    } else {
        EXPECT_TRUE(result.notes.empty()) << result.notes.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeaderForms,
    ::testing::Values(
        HeaderCase{"octal and hex literals", "#define R_X_A_Pos 010\n#define R_X_A_Msk (0x3u << R_X_A_Pos)\n",
                   {{8, "A[0]"}, {9, "A[1]"}}, ""},
        HeaderCase{"mask as a literal", "#define R_X_B_Msk 0x00000030UL\n", {{4, "B[0]"}, {5, "B[1]"}}, ""},
        HeaderCase{"continued across a comment",
                   "#define R_X_C_Msk /* a\n comment */ (1UL << \\\n 31)\n", {{31, "C"}}, ""},
        HeaderCase{"or of shifts", "#define R_X_D ((1u << 2) | (1u << 3))\n", {{2, "D[0]"}, {3, "D[1]"}}, ""},
        HeaderCase{"mask and position disagree", "#define R_X_E_Pos 3\n#define R_X_E_Msk (1u << 4)\n", {},
                   "mask starts at bit 4 but R_X_E_Pos is 3"},
        HeaderCase{"beyond 32 bits", "#define R_X_F (1ull << 32)\n", {}, "not one run of bits within 32"},
        HeaderCase{"shift too far to compute", "#define R_X_G (1u << 99)\n", {}, "not a constant"},
        HeaderCase{"self-reference", "#define R_X_H_Msk R_X_H_Msk\n", {}, "not a constant"},
        HeaderCase{"cast", "#define R_X_I ((uint32_t)1 << 2)\n", {}, "not a constant"},
        HeaderCase{"no register part", "#define SOLO (1u << 2)\n", {}, "no REGISTER_FIELD name"},
        HeaderCase{"overlap", "#define R_X_J (3u << 0)\n#define R_X_K (1u << 1)\n", {{0, "J[0]"}, {1, "J[1]"}},
                   "R_X_K: overlaps R_X_J"},
        HeaderCase{"guards and function-like macros describe nothing",
                   "#ifndef G_H\n#define G_H\n#define R_X_L(n) ((n) << 2)\n#  define R_X_M (1 << 6)\n",
                   {{6, "M"}}, ""}));

} // namespace
