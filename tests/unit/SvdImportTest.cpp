// Profiles from CMSIS-SVD: every field form, derivation and array of a
// small hand-made device, checked as the window would show the written
// files; then what must be reported instead of guessed.

#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "SvdImport.h"

#include <map>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(TESSARIN_TEST_DATA) + "/tspr/";

using import_test::expectCells;

struct RegisterCase {
    const char* folder;
    const char* name;
    std::map<int, std::string> captions; // every other bit hidden
};

const std::map<int, std::string> kUartCr = {{0, "EN"},      {3, "TE"},      {4, "RE"},      {8, "PAR[0]"},
                                            {9, "PAR[1]"},  {28, "BAUD[0]"}, {29, "BAUD[1]"}, {30, "BAUD[2]"},
                                            {31, "BAUD[3]"}};

TEST(SvdImport, EveryRegisterOfTheDeviceAsTheWindowShowsIt)
{
    const auto result = tessarin::importSvdFile(kData + "device.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    for (const auto& note : result.notes)
        ADD_FAILURE() << "unexpected note: " << note;

    const RegisterCase cases[] = {
        {"UART0", "CR", kUartCr},   // bitOffset/bitWidth, bitRange and lsb/msb alike
        {"UART0", "CR2", kUartCr},  // register derivedFrom
        {"UART1", "CR", kUartCr},   // peripheral derivedFrom
        {"UART1", "CR2", kUartCr},
        {"UART0", "SR", {{5, "RXNE"}, {7, "TXE"}}}, // 16 bits, bitWidth defaulting to 1
        {"UART1", "SR", {{5, "RXNE"}, {7, "TXE"}}},
        {"TIM", "CCR0", {{0, "CCE"}}}, // NAME[%s]: one profile per element
        {"TIM", "CCR1", {{0, "CCE"}}},
        {"TIM", "OUTA", {{1, "CH0"}, {3, "CH1"}, {5, "CH2"}}}, // dimIndex list, field arrays
        {"TIM", "OUTB", {{1, "CH0"}, {3, "CH1"}, {5, "CH2"}}},
    };
    EXPECT_EQ(result.profiles.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        const auto* profile = import_test::find(result, c.folder, c.name);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(import_test::cells(import_test::readBack(*profile)), expectCells(c.captions));
    }
}

TEST(SvdImport, TroublesAreNamedWithTheirLineNotGuessedAt)
{
    const auto result = tessarin::importSvdFile(kData + "troubles.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;

    const char* const expected[] = {
        "\"../../escape\" written as folder _._.._escape",
        "\"/abs/CTRL\" written as file _abs_CTRL.tspr",
        "ODD.OVER.NOPOS: no readable bit position",
        "ODD.OVER.B: overlaps field A",
        "ODD.OVER.WIDE: bits 30..33 lie beyond the 32-bit register",
        "ODD.EMPTY: no fields",
        "ODD.LOOP1: derivedFrom goes round in a circle",
        "ODD.ORPHAN: derivedFrom names no register \"MISSING\"",
        "cluster ODD.GRP",
        "ODD.NOPLACE: dim without %s",
    };
    for (const char* part : expected) {
        const auto hit = std::find_if(result.notes.begin(), result.notes.end(),
                                      [&](const std::string& n) { return n.find(part) != std::string::npos; });
        EXPECT_NE(hit, result.notes.end()) << "no note says: " << part;
        if (hit != result.notes.end()) {
            EXPECT_EQ(hit->rfind(kData + "troubles.svd:", 0), 0u) << *hit;
        }
    }

    ASSERT_EQ(result.profiles.size(), 2u);
    const auto* over = import_test::find(result, "ODD", "OVER");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*over)),
              expectCells({{0, "A[0]"}, {1, "A[1]"}, {2, "A[2]"}, {3, "A[3]"}}));
    EXPECT_NE(import_test::find(result, "_._.._escape", "_abs_CTRL"), nullptr);
}

TEST(SvdImport, SizesAndDimIndexRanges)
{
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><size>16</size><peripherals>
<peripheral><name>P</name><registers>
  <register><name>NARROW</name><fields>
    <field><name>LO</name><bitOffset>15</bitOffset></field>
    <field><name>HI</name><bitOffset>16</bitOffset></field></fields></register>
  <register><name>WIDE</name><size>64</size><fields>
    <field><name>TOP</name><bitOffset>31</bitOffset></field>
    <field><name>ABOVE</name><bitOffset>40</bitOffset></field></fields></register>
  <register><dim>2</dim><dimIndex>3-4</dimIndex><name>R%s</name><size>32</size><fields>
    <field><name>F</name><bitOffset>20</bitOffset></field></fields></register>
  <register><dim>3</dim><dimIndex>A-B</dimIndex><name>BAD%s</name><fields>
    <field><name>F</name><bitOffset>0</bitOffset></field></fields></register>
</registers></peripheral></peripherals></device>)",
                                                "inline.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    auto noted = [&](const std::string& part) {
        return std::any_of(result.notes.begin(), result.notes.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(noted("inline.svd:5: field P.NARROW.HI: bits 16..16 lie beyond the 16-bit register"));
    EXPECT_TRUE(noted("P.WIDE.ABOVE: bits 40..40 lie beyond the 32 bits a profile holds"));
    EXPECT_TRUE(noted("register P.BAD%s: dimIndex \"A-B\" does not give 3 indices"));

    const auto* narrow = import_test::find(result, "P", "NARROW");
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*narrow)), expectCells({{15, "LO"}}));
    const auto* wide = import_test::find(result, "P", "WIDE");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->captions[31], "TOP");
    EXPECT_NE(import_test::find(result, "P", "R3"), nullptr);
    EXPECT_NE(import_test::find(result, "P", "R4"), nullptr);
}

TEST(SvdImport, ArraysOfArraysStopAtATotalNotAMillionFiles)
{
    // 1024 peripherals of 1024 registers each: every dim within its limit.
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><peripherals>
<peripheral><dim>1024</dim><dimIncrement>0x1000</dimIncrement><name>P%s</name><registers>
  <register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name><fields>
    <field><name>F</name><bitOffset>0</bitOffset></field></fields></register>
</registers></peripheral></peripherals></device>)",
                                                "arrays.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.profiles.size(), 65536u);
    EXPECT_TRUE(std::any_of(result.notes.begin(), result.notes.end(), [](const std::string& n) {
        return n.find("more than 65536 registers") != std::string::npos;
    }));
}

TEST(SvdImport, FieldArraysPastTheRegisterAreNotedOnceNotPerElement)
{
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><peripherals>
<peripheral><name>P</name><registers>
  <register><name>R</name><fields>
    <field><dim>8</dim><name>F%s</name><bitOffset>28</bitOffset></field>
    <field><dim>4</dim><dimIncrement>0</dimIncrement><name>SAME%s</name><bitOffset>0</bitOffset></field>
  </fields></register>
</registers></peripheral></peripherals></device>)",
                                                "fields.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Read first, placed after: the elements on one bit are noted on reading.
    const std::vector<std::string> expected = {
        "fields.svd:5: field P.R.SAME%s: dimIncrement 0 puts every element on the same bits",
        "fields.svd:4: field P.R.F4..F7: bits 32..35 lie beyond the 32-bit register",
    };
    EXPECT_EQ(result.notes, expected);
    const auto* reg = import_test::find(result, "P", "R");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*reg)),
              expectCells({{28, "F0"}, {29, "F1"}, {30, "F2"}, {31, "F3"}}));
}

// A few hundred bytes once asked for millions of notes and ran out of memory.
TEST(SvdImport, ArraysOfFieldArraysStayWithinTheLimits)
{
    // 65 x 1024 registers, one past the limit, each with one field element
    // that fits and 1023 that do not.
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><peripherals>
<peripheral><dim>65</dim><dimIncrement>0x1000</dimIncrement><name>P%s</name><registers>
  <register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name><fields>
    <field><dim>1024</dim><name>F%s</name><bitOffset>31</bitOffset></field></fields></register>
</registers></peripheral></peripherals></device>)",
                                                "arrays.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.profiles.size(), 65536u);
    const auto* last = import_test::find(result, "P63", "R1023");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*last)), expectCells({{31, "F0"}}));

    // The first thousand notes in full, the limit whatever came before it,
    // then a count of the rest.
    ASSERT_EQ(result.notes.size(), 1002u);
    EXPECT_EQ(result.notes[0], "arrays.svd:4: field P0.R0.F1..F1023: bits 32..1054 lie beyond the 32-bit register");
    EXPECT_EQ(result.notes[999], "arrays.svd:4: field P0.R999.F1..F1023: bits 32..1054 lie beyond the 32-bit register");
    EXPECT_EQ(result.notes[1000], "arrays.svd:3: more than 65536 registers; the rest are not imported");
    EXPECT_EQ(result.notes[1001], "arrays.svd: ... and 64536 more notes not shown");
}

TEST(SvdImport, UnreadableDescriptionsAreOneErrorNamingTheFile)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const std::string opens = deep.substr(0, 300 * 3);
    const std::pair<std::string, std::string> cases[] = {
        {"", "broken.svd: not well-formed XML"},
        {"<device><name>D</name>\n<peripherals>\n</device>", "broken.svd: not well-formed XML (XML parsing error: 'mismatched tag' at line 3"},
        {"<?xml version=\"1.0\"?>\n<html/>", "broken.svd:2: not a CMSIS-SVD description"},
        // Nesting this deep once overflowed the stack as the tree was freed,
        // whether it was well-formed or not.
        {deep, "broken.svd: elements nested more than 256 deep"},
        // What only looks like elements does not count.
        {"<html a='/>>'><!--" + opens + "--><![CDATA[" + opens + "]]>" +
             "<x/><x/></html>",
         "broken.svd:1: not a CMSIS-SVD description"},
    };
    for (const auto& [xml, error] : cases) {
        const auto result = tessarin::importSvdText(xml, "broken.svd");
        EXPECT_EQ(result.error.rfind(error, 0), 0u) << result.error;
        EXPECT_TRUE(result.profiles.empty());
    }
    EXPECT_NE(tessarin::importSvdFile(kData + "no-such.svd").error.find("cannot open"), std::string::npos);
    EXPECT_NE(tessarin::importSvdFile(kData).error.find("cannot open or read"), std::string::npos);
}

} // namespace
