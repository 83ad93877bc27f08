// Profiles from CMSIS-SVD: every field form, derivation, array and cluster
// of small hand-made devices, checked against tables written here from the
// fixtures (not from the importer) and as the window shows the written
// files; then what must be reported instead of guessed, and the limits.

#include <gtest/gtest.h>

#include "register/FieldValues.h"
#include "ImportTestSupport.h"
#include "profile/ProfileView.h"
#include "profile/ProfileWriter.h"
#include "import/svd/SvdImport.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These paths do more than open files: notes begin with the path handed to the importer, so the
// expected texts below are built from the same constants.
const std::string kData = std::string(TESSARIN_TEST_DATA) + "/tspr/";
const std::string kSvd = std::string(TESSARIN_TEST_DATA) + "/svd/";

using import_test::expectCells;
using tessarin::EnumUsage;
using tessarin::FieldAccess;

// Looks for PART anywhere in a note, so a test can pin down the wording that matters and leave out
// the file and line in front. It says nothing about how often the note occurs or in what order;
// tests that care compare the whole list.
bool noted(const tessarin::ImportResult& result, const std::string& part)
{
    return std::any_of(result.notes.begin(), result.notes.end(),
                       [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

// DIGITS is a minimum, not a limit: setw pads with zeros but doesn't cut, so a longer value is
// printed whole. Callers pass width / 4, one digit for four bits, which makes the reset value 3 of
// a 16-bit register 0x0003. The prefix is a plain string, so std::uppercase leaves its x alone.
std::string hex(std::uint64_t value, int digits = 8)
{
    std::ostringstream text;
    text << "0x" << std::uppercase << std::hex << std::setfill('0') << std::setw(digits) << value;
    return text.str();
}

// Each text starts with a blank, so it can be appended to whatever precedes it, and an unspecified
// access adds nothing at all. The switch has no default label, which lets the compiler point out
// an access kind that is added later without a text here.
const char* accessText(FieldAccess access)
{
    switch (access) {
    case FieldAccess::ReadOnly:
        return " ro";
    case FieldAccess::WriteOnly:
        return " wo";
    case FieldAccess::ReadWrite:
        return " rw";
    case FieldAccess::WriteOnce:
        return " w1";
    case FieldAccess::ReadWriteOnce:
        return " rw1";
    case FieldAccess::Unspecified:
        break;
    }
    return "";
}

// "32 @0x40021004 reset 0x24003010/0xFFFFFFFF rw": the test's own short
// spelling of a register, so a table below can say what each one must be.
std::string registerText(const tessarin::RegisterDescription& reg)
{
    // Parts that are not set leave no trace, which makes their absence testable: a register
    // without address, mask or access reads as "64 reset 0x8000000000000001". The mask hangs on
    // the reset value and is not shown without one.
    std::string text = std::to_string(reg.width);
    if (reg.address)
        text += " @" + hex(*reg.address);
    if (reg.resetValue)
        text += " reset " + hex(*reg.resetValue, reg.width / 4) +
                (reg.resetMask ? "/" + hex(*reg.resetMask, reg.width / 4) : std::string());
    return text + accessText(reg.access);
}

// "PLL_P 16+2 {0=DIV2 1=DIV4}": name, low bit + width, access, side
// effects (w: on write, r: on read), and meanings (r/w for one side only,
// * for the default).
std::string fieldText(const tessarin::FieldDescription& field)
{
    // Low bit and width are joined as 16+2, meaning bits 16 and 17. Access comes out empty where
    // the field has none of its own, so "EN 0+1" in a table also says that the register's access
    // was not put on the field.
    std::string text = field.name + " " + std::to_string(field.lsb) + "+" + std::to_string(field.width) +
                       accessText(field.access);
    if (!field.modifiedWriteValues.empty())
        text += " w:" + field.modifiedWriteValues;
    if (!field.readAction.empty())
        text += " r:" + field.readAction;
    if (!field.enums.empty()) {
        text += " {";
        for (const auto& e : field.enums) {
            // The address comparison finds the first value, the one that gets no blank before it.
            // A default value prints a star in place of a number, and a meaning without a usage
            // letter holds for both directions. STATUS.ERR_FLAG thus reads {0r=NONE 1r=SEEN
            // 1w=CLEAR}.
            text += (&e == &field.enums.front() ? "" : " ") + (e.isDefault ? "*" : std::to_string(e.value)) +
                    (e.usage == EnumUsage::Read ? "r" : e.usage == EnumUsage::Write ? "w" : "") + "=" + e.name;
        }
        text += "}";
    }
    return text;
}

// One row of a table: folder and name find the profile, reg is in the spelling of registerText and
// fields in that of fieldText. The fields are compared as a list, so they must stand in the order
// the import gives them.
struct Expected {
    std::string folder;
    std::string name;
    std::string reg;
    std::vector<std::string> fields;
};

// The profiles RESULT holds are TABLE's, each read back as described there
// and its documented reset value decoding without a finding.
void expectProfiles(const tessarin::ImportResult& result, const std::vector<Expected>& table)
{
    // The loop below looks up what the table lists and wouldn't notice a profile beyond it; the
    // count does. A failed ASSERT returns from this function only, so the calling test goes on
    // with its own checks.
    ASSERT_EQ(result.profiles.size(), table.size());
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.folder + "/" + expected.name);
        const auto* profile = import_test::find(result, expected.folder, expected.name);
        ASSERT_NE(profile, nullptr);
        const tessarin::ProfileLayout layout = import_test::readBack(*profile);
        EXPECT_TRUE(layout.descriptionNotes.empty());
        // Compared on the layout that was read back, not on the imported profile, so an address,
        // mask or meaning lost in the written form shows up here.
        EXPECT_EQ(registerText(layout.description), expected.reg);
        std::vector<std::string> fields;
        for (const auto& field : layout.description.fields)
            fields.push_back(fieldText(field));
        EXPECT_EQ(fields, expected.fields);

        const tessarin::ProfileView view = tessarin::viewOf(layout);
        std::vector<tessarin::DecodedItem> items;
        // A register without a reset value is decoded as 0. Decoding uses the description and view
        // that were read back, and each item it yields must be free of findings.
        tessarin::RegisterDecoder(layout.description, view).decode(layout.description.resetValue.value_or(0), items);
        for (const auto& item : items)
            EXPECT_FALSE(item.finding()) << "bit " << item.lsb;
    }
}

// clocks-dma.svd, register by register, as its text says.
std::vector<Expected> clocksDmaTable()
{
    // Six registers written out, three OUT_ ones and nine for each of the two DMA folders: 27 rows
    // in all. Addresses are absolute, and every reset value carries its mask, which STATUS narrows
    // to 0x00FF.
    std::vector<Expected> table = {
        {"CLK", "PLL_CFG", "32 @0x40021004 reset 0x24003010/0xFFFFFFFF rw",
         {"PLL_M 0+6", "PLL_N 6+9", "PLL_P 16+2 {0=DIV2 1=DIV4 2=DIV6 3=DIV8}", "SRC 22+1 {0=HSI 1=HSE}",
          "PLL_Q 24+4"}},
        // Enumerations derived by a unique name, by FIELD.NAME, by full path.
        {"CLK", "PLL_CFG2", "32 @0x40021008 reset 0x00000000/0xFFFFFFFF rw",
         {"SRC2 0+1 {0=HSI 1=HSE}", "SRC3 1+1 {0=HSI 1=HSE}", "P2 2+2 {0=DIV2 1=DIV4 2=DIV6 3=DIV8}"}},
        {"CLK", "STATUS", "16 @0x4002100C reset 0x0003/0x00FF rw",
         {"RDY 0+1 ro", "ERR_FLAG 1+1 w:oneToClear {0r=NONE 1r=SEEN 1w=CLEAR}", "MODE 8+3 r:clear {0=OFF *=OTHER}"}},
        {"CLK", "DATA8", "8 @0x40021010 reset 0x00/0xFF rw", {"VAL 0+8"}},
        {"CLK", "COUNTER", "32 @0x40021014 reset 0x00000000/0xFFFFFFFF ro", {}},
        {"CLK", "MUX", "32 @0x40021018 reset 0x00000000/0xFFFFFFFF rw", {"SEL 0+4", "SEL_LO 0+2"}},
    };
    // Naming std::pair for the first element settles the type of the whole braced list, so the
    // others need just their braces. OUT_A lies at 0x40021000 + 0x20 = 0x40021020, the next two 4
    // bytes further on each, and the four EN fields sit on the odd bits 1, 3, 5 and 7.
    for (const auto& [index, offset] : {std::pair{"A", 0x20}, {"B", 0x24}, {"C", 0x28}})
        table.push_back({"CLK", std::string("OUT_") + index,
                         "32 @" + hex(0x40021000 + offset) + " reset 0x00000000/0xFFFFFFFF rw",
                         {"EN0 1+1", "EN1 3+1", "EN2 5+1", "EN3 7+1"}});
    // The cluster's reset value reaches the registers in it and in the
    // cluster within it; the 16-bit COUNT keeps its own.
    for (const auto& [folder, base] : {std::pair{"DMA", 0x40026000}, {"DMA2", 0x40026400}}) {
        table.push_back({folder, "ISR", "32 @" + hex(base) + " reset 0x00000000/0xFFFFFFFF ro", {"TC_0 0+1", "TC_1 8+1"}});
        for (int ch = 0; ch < 2; ++ch) {
            const std::string prefix = "CH" + std::to_string(ch) + "_";
            // A channel takes 0x20 bytes from base + 0x10 on: CTRL at its start, COUNT at + 4 and
            // the two buffers at + 0x10 and + 0x18. CH1_BUF1_ADDR of DMA2 comes to 0x40026400 +
            // 0x10 + 0x20 + 0x10 + 8 = 0x40026448.
            const int at = base + 0x10 + ch * 0x20;
            table.push_back({folder, prefix + "CTRL", "32 @" + hex(at) + " reset 0x00000100/0xFFFFFFFF rw",
                             {"EN 0+1", "DIR 4+2 {0=P2M 1=M2P 2=M2M}", "PRIO 8+2"}});
            table.push_back({folder, prefix + "COUNT", "16 @" + hex(at + 4) + " reset 0xFFFF/0xFFFF rw", {}});
            for (int buf = 0; buf < 2; ++buf)
                table.push_back({folder, prefix + "BUF" + std::to_string(buf) + "_ADDR",
                                 "32 @" + hex(at + 0x10 + buf * 8) + " reset 0x00000100/0xFFFFFFFF rw",
                                 {"ADDR_HI 16+16"}});
        }
    }
    return table;
}

TEST(SvdImport, EveryRegisterAndFieldAsTheDescriptionSaysIt)
{
    const auto result = tessarin::importSvdFile(kSvd + "clocks-dma.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The processor, interrupts and address blocks describe no bits.
    EXPECT_EQ(result.notes, std::vector<std::string>{kSvd + "clocks-dma.svd:181: field CLK.MUX.SEL_LO: overlaps field SEL"});

    const auto table = clocksDmaTable();
    EXPECT_EQ(result.profiles.size(), table.size());
    // Here the register is compared as the importer made it, before it is written and read back;
    // just the cells at the end of the loop go through the written form. A mismatch in the fields
    // therefore points at the import and not at the writer.
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.folder + "/" + expected.name);
        const auto* profile = import_test::find(result, expected.folder, expected.name);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->reg.name, expected.name);
        EXPECT_EQ(registerText(profile->reg), expected.reg);
        std::vector<std::string> fields;
        for (const auto& field : profile->reg.fields)
            fields.push_back(fieldText(field));
        EXPECT_EQ(fields, expected.fields);

        // Every field's bits carry its captions, the first field's where
        // two overlap; bits of no field are hidden, unless there are no
        // fields: then every bit of the width shows.
        std::map<int, std::string> captions;
        // emplace leaves an existing key alone, and that is what makes the first field win. In
        // MUX, SEL covers bits 0 to 3 and SEL_LO bits 0 and 1, so those two stay SEL[0] and
        // SEL[1]. A one-bit field has its bare name, a wider one an index counted from its own low
        // bit.
        for (const auto& field : profile->reg.fields)
            for (int i = 0; i < field.width; ++i)
                captions.emplace(field.lsb + i, field.width == 1 ? field.name
                                                                 : field.name + "[" + std::to_string(i) + "]");
        // COUNTER is such a register: its 32 cells read 1 << 0 to 1 << 31.
        if (profile->reg.fields.empty())
            for (int bit = 0; bit < profile->reg.width; ++bit)
                captions.emplace(bit, "1 << " + std::to_string(bit));
        EXPECT_EQ(import_test::cells(import_test::readBack(*profile)), expectCells(captions));
    }

    // Descriptions are not part of the short spellings, so a few are sampled: of registers, a
    // field and enumerated values, down to a register in a channel of DMA2. The indices follow the
    // table: fields[2] of PLL_CFG is PLL_P and its enums[0] DIV2; enums[2] of ERR_FLAG is CLEAR.
    const auto* pll = import_test::find(result, "CLK", "PLL_CFG");
    ASSERT_NE(pll, nullptr);
    EXPECT_EQ(pll->reg.description, "PLL configuration");
    EXPECT_EQ(pll->reg.fields[0].description, "Input divider");
    EXPECT_EQ(pll->reg.fields[2].enums[0].description, "Divide by 2");
    const auto* status = import_test::find(result, "CLK", "STATUS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->reg.fields[1].enums[2].description, "Clears the flag");
    const auto* counter = import_test::find(result, "DMA2", "CH1_COUNT");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->reg.description, "Items left");
}

// Each register of the fixture as a user goes round with it: the profile
// written and read back, a value decoded into fields and bits, and those
// given back to encode by the names decode printed: the same value.
TEST(SvdImport, DecodedFieldsEncodeBackToTheSameValue)
{
    for (const char* file : {"clocks-dma.svd", "wide64.svd"}) {
        SCOPED_TRACE(file);
        const auto result = tessarin::importSvdFile(kSvd + file);
        ASSERT_TRUE(result.error.empty()) << result.error;
        ASSERT_FALSE(result.profiles.empty());
        for (const auto& profile : result.profiles) {
            SCOPED_TRACE(profile.folders.front() + "/" + profile.name);
            const tessarin::ProfileLayout layout = import_test::readBack(profile);
            const tessarin::RegisterDescription& reg = layout.description;
            const tessarin::ProfileView view = tessarin::viewOf(layout);
            const tessarin::RegisterDecoder decoder(reg, view);
            // Used as a mask and as a test value of its own with all bits of the register set. The
            // two patterns are complements of each other, so between them each bit is decoded and
            // encoded once as 0 and once as 1; the mask keeps them inside narrower registers.
            const std::uint64_t width = tessarin::bitsOfWidth(reg.width);
            for (const std::uint64_t value : {std::uint64_t{0}, reg.resetValue.value_or(std::uint64_t{0}),
                                              std::uint64_t{0x5A5A5A5A5A5A5A5Aull} & width, std::uint64_t{0xA5A5A5A5A5A5A5A5ull} & width, width}) {
                SCOPED_TRACE(hex(value));
                std::vector<tessarin::DecodedItem> items;
                decoder.decode(value, items);
                std::uint64_t encoded = 0;
                for (const auto& item : items) {
                    std::string operand;
                    if (item.field) {
                        // A name is given back just where it stands for one value that can be
                        // written. The default meaning has no number of its own, and a meaning for
                        // reads says nothing about writes, so both go back as a number: an
                        // ERR_FLAG decoded as SEEN becomes ERR_FLAG=1.
                        const bool byName = item.meaning && !item.meaning->isDefault &&
                                            item.meaning->usage != tessarin::EnumUsage::Read;
                        operand = item.field->name + "=" + (byName ? item.meaning->name : std::to_string(item.value));
                    } else {
                        const auto& bit = view[static_cast<std::size_t>(item.lsb)];
                        operand = bit.labelled && !bit.hidden ? bit.caption.utf8_string() : std::to_string(item.lsb);
                    }
                    const tessarin::Setting setting =
                        tessarin::resolveSetting(reg, view, wxString::FromUTF8(operand));
                    ASSERT_TRUE(setting.error.empty()) << operand << ": " << setting.error;
                    // Each setting clears the bits it covers before it sets them, so fields that
                    // overlap don't disturb each other. With 5 in the low bits of MUX, SEL gives 5
                    // and SEL_LO gives 1: (5 & ~3) | 1 is 5 again.
                    encoded = (encoded & ~setting.mask) | setting.bits;
                }
                EXPECT_EQ(hex(encoded), hex(value));
            }
        }
    }
}

TEST(SvdImport, EveryRegisterOfTheDeviceAsTheWindowShowsIt)
{
    const auto result = tessarin::importSvdFile(kData + "device.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // This device has to import without notes; each one that does come up is a failure of its own,
    // printed in full.
    for (const auto& note : result.notes)
        ADD_FAILURE() << "unexpected note: " << note;

    // Four of the registers below must come out with these captions. PAR and BAUD are indexed from
    // their low bits, so BAUD[0] is bit 28; bits 1, 2, 5 to 7 and 10 to 27 belong to no field and
    // are hidden.
    const std::map<int, std::string> uartCr = {{0, "EN"},      {3, "TE"},      {4, "RE"},      {8, "PAR[0]"},
                                               {9, "PAR[1]"},  {28, "BAUD[0]"}, {29, "BAUD[1]"}, {30, "BAUD[2]"},
                                               {31, "BAUD[3]"}};
    const struct {
        const char* folder;
        const char* name;
        std::map<int, std::string> captions; // every other bit hidden
    } cases[] = {
        {"UART0", "CR", uartCr},   // bitOffset/bitWidth, bitRange and lsb/msb alike
        {"UART0", "CR2", uartCr},  // register derivedFrom
        {"UART1", "CR", uartCr},   // peripheral derivedFrom
        {"UART1", "CR2", uartCr},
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
    // A derived peripheral keeps its own base address.
    EXPECT_EQ(import_test::find(result, "UART1", "CR2")->reg.address, 0x40002004u);
}

TEST(SvdImport, TroublesAreNamedWithTheirLineNotGuessedAt)
{
    const auto result = tessarin::importSvdFile(kData + "troubles.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;

    // Parts of the notes without file and line, which are checked apart. The cases differ in what
    // they cost: a field without a readable position or past the register is dropped from its
    // register, while a register whose derivation or array can't be worked out gives no profile.
    const char* const expected[] = {
        "\"../../escape\" written as folder _._.._escape",
        "\"/abs/CTRL\" written as file _abs_CTRL.tspr",
        "ODD.OVER.NOPOS: no readable bit position",
        "ODD.OVER.B: overlaps field A",
        "ODD.OVER.WIDE: bits 30..33 lie beyond the 32-bit register",
        "ODD.LOOP1: derivedFrom goes round in a circle",
        "ODD.LOOP2: derivedFrom goes round in a circle",
        "ODD.ORPHAN: derivedFrom names no register \"MISSING\"",
        "ODD.NOPLACE: dim without %s",
    };
    for (const char* part : expected) {
        const auto hit = std::find_if(result.notes.begin(), result.notes.end(),
                                      [&](const std::string& n) { return n.find(part) != std::string::npos; });
        EXPECT_NE(hit, result.notes.end()) << "no note says: " << part;
        if (hit != result.notes.end()) {
            // rfind with position 0 can match at the start only, so a result of 0 means the note
            // begins with this text. The prefix stops at the colon after the file name; the line
            // number itself is not compared here.
            EXPECT_EQ(hit->rfind(kData + "troubles.svd:", 0), 0u) << *hit;
        }
    }
    EXPECT_EQ(result.notes.size(), std::size(expected));

    // OVER, EMPTY, GRP_INNER and the renamed _abs_CTRL. The two registers in a circle, the orphan
    // and the array without a placeholder are not among them.
    ASSERT_EQ(result.profiles.size(), 4u);
    const auto* over = import_test::find(result, "ODD", "OVER");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*over)),
              expectCells({{0, "A[0]"}, {1, "A[1]"}, {2, "B"}, {3, "A[3]"}}))
        << "the one-bit field B names its bit inside A, as the window calls the cell";
    // The first dot and both slashes of ../../escape have become underscores, as have the slashes
    // of /abs/CTRL, so each name is one path component, neither absolute nor climbing to a parent
    // folder.
    EXPECT_NE(import_test::find(result, "_._.._escape", "_abs_CTRL"), nullptr);
    // A register without fields, and one inside a cluster, are profiles too.
    EXPECT_NE(import_test::find(result, "ODD", "EMPTY"), nullptr);
    const auto* inner = import_test::find(result, "ODD", "GRP_INNER");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*inner)), expectCells({{0, "X"}}));
}

TEST(SvdImport, SizesAndDimIndexRanges)
{
    // The device's size of 16 holds for each register that gives none. NARROW takes it, and its
    // field at bit 16 is at the first position past the end; WIDE and R%s override it with 64 and
    // 32, which is what makes bits 40 and 20 valid. BAD%s asks for 3 elements, but A-B names two.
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
  <register><name>ODD</name><size>24</size><resetValue>0x1000001</resetValue></register>
</registers></peripheral></peripherals></device>)",
                                                "inline.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(noted(result, "inline.svd:5: field P.NARROW.HI: bits 16..16 lie beyond the 16-bit register"));
    EXPECT_TRUE(noted(result, "register P.BAD%s: dimIndex \"A-B\" does not give 3 indices"));
    // The size is rounded up from 24 to 32, one a profile can have, while the declared 24 bits
    // still rule the contents. 0x1000001 has bit 24 set, the first one outside, so the reset value
    // kept is 0x1000001 & 0xFFFFFF = 1.
    EXPECT_TRUE(noted(result, "register P.ODD: 24 bits, kept as a 32-bit register"));
    EXPECT_TRUE(noted(result, "register P.ODD: reset value 0x01000001 is wider than its 24 bits; kept to them"));

    const auto* narrow = import_test::find(result, "P", "NARROW");
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->reg.width, 16);
    EXPECT_EQ(import_test::cells(import_test::readBack(*narrow)), expectCells({{15, "LO"}}));
    const auto* wide = import_test::find(result, "P", "WIDE");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->reg.width, 64);
    EXPECT_EQ(import_test::cells(import_test::readBack(*wide)), expectCells({{31, "TOP"}, {40, "ABOVE"}}, 64));
    EXPECT_NE(import_test::find(result, "P", "R3"), nullptr);
    EXPECT_NE(import_test::find(result, "P", "R4"), nullptr);
    const auto* odd = import_test::find(result, "P", "ODD");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->reg.resetValue, 0x000001u);
}

// Vendors' own spellings and layouts: shared names in alternate groups,
// access words in any case, registers of 64 bits and narrower than 8,
// and write-only fields whose values describe what is written.
TEST(SvdImport, RegistersAsVendorsWriteThem)
{
    const auto result = tessarin::importSvdFile(kSvd + "alternates.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Three registers share the address 0x40010018 and are still three profiles, told apart by
    // name. EN has one bit and becomes an 8-bit register, but its reset mask stays 0x01, so
    // nothing is claimed about the reset value of the seven added bits.
    const std::vector<Expected> table = {
        {"TMR", "CCMR_Output", "32 @0x40010018 reset 0x00000000/0xFFFFFFFF rw", {"OCM 4+3 rw"}},
        {"TMR", "CCMR_Input", "32 @0x40010018 reset 0x00000000/0xFFFFFFFF rw", {"ICF 4+4 rw1"}},
        {"TMR", "CCMR", "32 @0x40010018 reset 0x00000000/0xFFFFFFFF ro", {}},
        // Values of fields that cannot be read describe writes, whatever
        // usage the list says; a list of read values is left as it is.
        {"TMR", "CMD", "32 @0x40010020 reset 0x00000000/0xFFFFFFFF wo",
         {"GO 0+2 {1w=START 2w=STOP}", "KEY 8+8 w1 {165w=UNLOCK}", "MODE 16+2 rw {3w=FAST}"}},
        // Kept whole, its own reset value over all 64 bits though the
        // device's mask names 32.
        {"TMR", "CNT64", "64 @0x40010028 reset 0x0000000300000005/0xFFFFFFFFFFFFFFFF rw",
         {"LOW 0+28", "MID 28+12", "HIGH 40+24"}},
        {"TMR", "EN", "8 @0x40010030 reset 0x01/0x01 rw", {"ON 0+1"}},
    };
    expectProfiles(result, table);
    const std::vector<std::string> notes = {
        kSvd + "alternates.svd:76: register TMR.EN: 1 bits, kept as a 8-bit register",
    };
    EXPECT_EQ(result.notes, notes);
}

// Registers of 64 bits kept whole: the size from the peripheral or a
// cluster, fields above bit 31 in every position form, reset and
// enumerated values past 32 bits; a 48-bit register as 64 bits with the
// top 16 hidden; a 128-bit one down to its low 64, with notes.
TEST(SvdImport, SixtyFourBitRegistersAreKeptWhole)
{
    const auto result = tessarin::importSvdFile(kSvd + "wide64.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // ANY in MATCH is 2^60 - 1, a number a 32-bit integer can't hold and a double would round, so
    // it shows that values stay whole through the written form and back. TIMER48 widens the
    // device's mask to its own 48 bits, not to the 64 of the profile. MID of KEY128 is cut from 12
    // bits to the 4 below bit 64.
    const std::vector<Expected> table = {
        // The device's mask of 32 bits, taken by a wider register, is all of it.
        {"XDMA", "CTRL", "64 @0x80000000 reset 0x0000004400000001/0xFFFFFFFFFFFFFFFF rw",
         {"EN 0+1", "MODE 1+3 {0=IDLE 1=COPY 2=FILL}", "PRIO 28+4",
          "ATTR 32+16 {0=DEVICE 68=NORMAL_NC 255=NORMAL_WB}", "LOCK 63+1 rw1"}},
        {"XDMA", "MATCH", "64 @0x80000008 reset 0x0FFFFFFFFFFFFFFF/0xFFFFFFFFFFFFFFFF rw",
         {"PATTERN 0+60 {0=NONE 1152921504606846975=ANY *=OTHER}"}},
        {"XDMA", "STATUS", "32 @0x80000010 reset 0x00000000/0xFFFFFFFF ro", {"BUSY 0+1"}},
        {"XDMA", "TIMER48", "64 @0x80000018 reset 0x0000FFFF00000000/0x0000FFFFFFFFFFFF ro", {}},
        {"XDMA", "COUNT48", "64 @0x80000020 reset 0x0000000000000000/0x0000FFFFFFFFFFFF rw", {"VALUE 0+40", "OVF 47+1"}},
        {"XDMA", "KEY128", "64 @0x80000028 reset 0x0000000000000000/0xFFFFFFFFFFFFFFFF rw", {"LO 0+32", "MID 60+4"}},
        {"MMU", "ID", "32 @0x80001000 reset 0x00010002/0xFFFFFFFF ro", {}},
    };
    std::vector<Expected> all = table;
    for (const auto& [name, address] : {std::pair{"MAP0_ENTRY", "0x80001100"}, {"MAP1_ENTRY", "0x80001108"}})
        all.push_back({"MMU", name, std::string("64 @") + address + " reset 0x0000000000000000/0xFFFFFFFFFFFFFFFF rw",
                       {"V 0+1", "PERM 1+3", "PPN 10+44", "PBMT 61+2 {0=PMA 1=NC 2=IO}", "N 63+1"}});
    expectProfiles(result, all);

    // Bits 32..63 as the window shows them: named by the fields over them,
    // the rest hidden, all of a 48-bit register's above bit 47.
    auto cellsOf = [&](const char* folder, const char* name) {
        return import_test::cells(import_test::readBack(*import_test::find(result, folder, name)));
    };
    // PRIO ends at bit 31 and ATTR starts at bit 32, so a slip at the border between the halves
    // would show. Bits 4 to 27 and 48 to 62 belong to no field and are left out of the map.
    std::map<int, std::string> ctrl = {{0, "EN"}, {1, "MODE[0]"}, {2, "MODE[1]"}, {3, "MODE[2]"}, {28, "PRIO[0]"},
                                       {29, "PRIO[1]"}, {30, "PRIO[2]"}, {31, "PRIO[3]"}, {63, "LOCK"}};
    for (int i = 0; i < 16; ++i)
        ctrl[32 + i] = "ATTR[" + std::to_string(i) + "]";
    EXPECT_EQ(cellsOf("XDMA", "CTRL"), expectCells(ctrl, 64));
    std::map<int, std::string> timer;
    for (int bit = 0; bit < 48; ++bit)
        timer[bit] = "1 << " + std::to_string(bit);
    EXPECT_EQ(cellsOf("XDMA", "TIMER48"), expectCells(timer, 64));
    // OVF at bit 47 is on the last declared bit. Bits 40 to 46 are hidden for want of a field, 48
    // to 63 because the register doesn't have them.
    std::map<int, std::string> count = {{47, "OVF"}};
    for (int i = 0; i < 40; ++i)
        count[i] = "VALUE[" + std::to_string(i) + "]";
    EXPECT_EQ(cellsOf("XDMA", "COUNT48"), expectCells(count, 64));
    // The sixteen bits share one section with a range in its header. The range begins at 48 since
    // bit 47 is shown and breaks the run of hidden ones.
    EXPECT_NE(tessarin::profileText(*import_test::find(result, "XDMA", "COUNT48")).find("[Cell 48-63]\nShown=false\n"),
              std::string::npos);
    // A 32-bit register beside them stays a 32-bit profile.
    EXPECT_EQ(cellsOf("XDMA", "STATUS"), expectCells({{0, "BUSY"}}));

    // 65536 is one more than a 16-bit field can hold. STRAY at bit 50 would fit into the 64-bit
    // profile but is measured against the 48 bits declared. Of the fields of KEY128, MID starts
    // below bit 64 and is shortened, HI starts above and is dropped.
    const std::vector<std::string> notes = {
        kSvd + "wide64.svd:42: enumerated value TOO_BIG of field XDMA.CTRL.ATTR: 65536 does not fit the 16-bit field; "
               "left out",
        kSvd + "wide64.svd:74: register XDMA.TIMER48: 48 bits, kept as a 64-bit register with bits 48..63 hidden",
        kSvd + "wide64.svd:82: register XDMA.COUNT48: 48 bits, kept as a 64-bit register with bits 48..63 hidden",
        kSvd + "wide64.svd:89: field XDMA.COUNT48.STRAY: bits 50..50 lie beyond the 48-bit register",
        kSvd + "wide64.svd:92: register XDMA.KEY128: 128 bits; a profile holds its low 64",
        kSvd + "wide64.svd:98: field XDMA.KEY128.MID: bits 64..71 lie beyond the 64 bits a profile holds; bits "
               "60..63 are kept",
        kSvd + "wide64.svd:99: field XDMA.KEY128.HI: bits 100..127 lie beyond the 64 bits a profile holds",
    };
    EXPECT_EQ(result.notes, notes);

    // A device of 64-bit registers gives its size to all of them; a mask
    // of 32 bits given where the size is 64 means those 32.
    const auto device = tessarin::importSvdText(R"(<device><name>D</name><size>64</size><peripherals>
<peripheral><name>P</name><registers>
  <register><name>R</name><resetValue>0x8000000000000001</resetValue><fields>
    <field><name>LO</name><bitOffset>0</bitOffset></field>
    <field><name>HI</name><bitRange>[63:63]</bitRange></field></fields></register>
</registers></peripheral>
<peripheral><name>Q</name><resetMask>0xFFFFFFFF</resetMask><registers>
  <register><name>S</name><resetValue>0x5</resetValue></register>
</registers></peripheral></peripherals></device>)",
                                                "device.svd");
    ASSERT_TRUE(device.error.empty()) << device.error;
    // front() on an empty list would be undefined, but what follows << is evaluated only after a
    // failure, and then there is a note to print.
    EXPECT_TRUE(device.notes.empty()) << device.notes.front();
    ASSERT_EQ(device.profiles.size(), 2u);
    const auto layout = import_test::readBack(*import_test::find(device, "P", "R"));
    // No base address or access is given, so neither appears, and without a mask in the text none
    // is made up. The reset value has bit 63 and bit 0 set, the two ends that the fields HI and LO
    // sit on.
    EXPECT_EQ(registerText(layout.description), "64 reset 0x8000000000000001");
    EXPECT_EQ(import_test::cells(layout), expectCells({{0, "LO"}, {63, "HI"}}, 64));
    EXPECT_EQ(registerText(import_test::readBack(*import_test::find(device, "Q", "S")).description),
              "64 reset 0x0000000000000005/0x00000000FFFFFFFF");
}

// A chain of derivations is one chain whatever order the file lists it in.
TEST(SvdImport, DerivationChainsImportTheSameInAnyOrder)
{
    // Deep enough that resolving a base by recursion, one call for each link, would need ten
    // thousand nested calls.
    constexpr int kLength = 10000;
    auto chain = [&](bool farEndFirst) {
        std::string registers;
        for (int n = 0; n < kLength; ++n) {
            // In order, each register follows the one it derives from. Far end first starts with
            // R9999, whose base R9998 and all those below it come later in the text, so the
            // importer can't count on having read a base already.
            const int r = farEndFirst ? kLength - 1 - n : n;
            // Only R0 has a field. The others give a name and an offset, so the field they end up
            // with has come down the chain from R0; for R9999 that is over 9999 derivations.
            registers += r == 0 ? std::string("<register><name>R0</name><addressOffset>0</addressOffset><fields>"
                                              "<field><name>EN</name><bitOffset>3</bitOffset></field></fields>"
                                              "</register>")
                                : "<register derivedFrom=\"R" + std::to_string(r - 1) + "\"><name>R" +
                                      std::to_string(r) + "</name><addressOffset>" + std::to_string(4 * r) +
                                      "</addressOffset></register>";
        }
        return tessarin::importSvdText("<device><name>D</name><peripherals><peripheral><name>P</name>"
                                       "<registers>" + registers + "</registers></peripheral></peripherals></device>",
                                       "chain.svd");
    };
    for (const bool farEndFirst : {false, true}) {
        SCOPED_TRACE(farEndFirst ? "far end first" : "in order");
        const auto result = chain(farEndFirst);
        ASSERT_TRUE(result.error.empty()) << result.error;
        EXPECT_TRUE(result.notes.empty()) << result.notes.front();
        ASSERT_EQ(result.profiles.size(), static_cast<std::size_t>(kLength));
        for (const auto& profile : result.profiles) {
            ASSERT_EQ(profile.reg.fields.size(), 1u) << profile.name;
            EXPECT_EQ(fieldText(profile.reg.fields[0]), "EN 3+1") << profile.name;
        }
    }

    // A real circle, however long, is named as one, not as a depth.
    std::string circle;
    for (int r = 0; r < 40; ++r)
        circle += "<register derivedFrom=\"C" + std::to_string((r + 1) % 40) + "\"><name>C" + std::to_string(r) +
                  "</name><addressOffset>0</addressOffset></register>";
    const auto round = tessarin::importSvdText("<device><name>D</name><peripherals><peripheral><name>P</name>"
                                               "<registers>" + circle + "</registers></peripheral></peripherals>"
                                               "</device>",
                                               "circle.svd");
    EXPECT_TRUE(round.profiles.empty());
    EXPECT_TRUE(noted(round, "register P.C0: derivedFrom goes round in a circle")) << round.notes.front();
    EXPECT_FALSE(noted(round, "levels deep"));
}

// Derivations the fixtures above do not use, and the ones that fail.
TEST(SvdImport, DerivedClustersFieldsAndEnumerations)
{
    // B repeats A at another offset, so B_R lands at 0x1000 + 0x20 + 4 = 0x1024. E2 exists twice:
    // in field Z, next to Y, and empty in O. Y must take the first, although Z is listed after it,
    // so a set has to be found ahead of its place in the text. The set W takes by its full path
    // gets a usage of its own, write.
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><peripherals>
<peripheral><name>P</name><baseAddress>0x1000</baseAddress><registers>
  <cluster><name>A</name><addressOffset>0x10</addressOffset>
    <register><name>R</name><addressOffset>4</addressOffset><fields>
      <field><name>F</name><bitOffset>0</bitOffset><bitWidth>2</bitWidth><access>read-only</access>
        <enumeratedValues><name>E</name>
          <enumeratedValue><name>ZERO</name><value>0</value></enumeratedValue></enumeratedValues></field>
      <field derivedFrom="F"><name>G</name><bitOffset>4</bitOffset></field>
    </fields></register>
  </cluster>
  <cluster derivedFrom="A"><name>B</name><addressOffset>0x20</addressOffset></cluster>
  <register><name>Q</name><addressOffset>0</addressOffset><fields>
    <field><name>X</name><bitOffset>0</bitOffset><enumeratedValues derivedFrom="NOWHERE"/></field>
    <field><name>Y</name><bitOffset>1</bitOffset><enumeratedValues derivedFrom="E2"/></field>
    <field><name>Z</name><bitOffset>2</bitOffset><enumeratedValues><name>E2</name>
      <enumeratedValue><name>BIG</name><value>2</value></enumeratedValue>
      <enumeratedValue><name>ON</name><value>1</value></enumeratedValue></enumeratedValues></field>
    <field><name>W</name><bitOffset>3</bitOffset><bitWidth>2</bitWidth>
      <enumeratedValues derivedFrom="A.R.F.E"><usage>write</usage></enumeratedValues></field>
    <field derivedFrom="NONE"><name>V</name></field>
  </fields></register>
</registers></peripheral>
<peripheral><name>O</name><registers>
  <register><name>R</name><fields><field><name>F</name><bitOffset>0</bitOffset>
    <enumeratedValues><name>E2</name></enumeratedValues></field></fields></register>
  <cluster derivedFrom="P.NOTHERE"><name>C</name></cluster>
</registers></peripheral>
<peripheral><name>R</name><registers>
  <cluster><dim>2</dim><dimIncrement>8</dimIncrement><name>CH[%s]</name><addressOffset>0</addressOffset>
    <register><name>X</name><addressOffset>0</addressOffset><fields>
      <field><name>ON</name><bitOffset>3</bitOffset></field></fields></register></cluster>
  <cluster derivedFrom="CH"><name>SPARE</name><addressOffset>0x20</addressOffset></cluster>
  <register derivedFrom="CH1.X"><name>Y</name><addressOffset>0x30</addressOffset></register>
</registers></peripheral></peripherals></device>)",
                                                "derive.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;

    for (const char* folderAndName : {"A_R", "B_R"}) {
        SCOPED_TRACE(folderAndName);
        const auto* reg = import_test::find(result, "P", folderAndName);
        ASSERT_NE(reg, nullptr);
        std::vector<std::string> fields;
        for (const auto& field : reg->reg.fields)
            fields.push_back(fieldText(field));
        // The derived field takes its base's width, access and meanings.
        EXPECT_EQ(fields, (std::vector<std::string>{"F 0+2 ro {0=ZERO}", "G 4+2 ro {0=ZERO}"}));
    }
    EXPECT_EQ(import_test::find(result, "P", "B_R")->reg.address, 0x1024u);
    // An array is named in a path without its placeholder, or by an element.
    for (const char* name : {"SPARE_X", "Y"}) {
        // SPARE derives from the array itself, written CH for CH[%s], and Y from a register in its
        // second element, CH1.X. Both end up with the field ON at bit 3.
        const auto* reg = import_test::find(result, "R", name);
        ASSERT_NE(reg, nullptr) << name;
        ASSERT_EQ(reg->reg.fields.size(), 1u) << name;
        EXPECT_EQ(fieldText(reg->reg.fields[0]), "ON 3+1") << name;
    }

    const auto* q = import_test::find(result, "P", "Q");
    ASSERT_NE(q, nullptr);
    std::vector<std::string> fields;
    for (const auto& field : q->reg.fields)
        fields.push_back(fieldText(field));
    // A derivation that fails costs as little as possible: X keeps its bit without meanings, and Y
    // and Z keep ON without BIG, since 2 needs two bits. V, which gave no position of its own, is
    // gone.
    EXPECT_EQ(fields, (std::vector<std::string>{"X 0+1", "Y 1+1 {1=ON}", "Z 2+1 {1=ON}", "W 3+2 {0w=ZERO}"}));

    const char* const expected[] = {
        "derive.svd:13: enumerated values of field P.Q.X: derivedFrom names no set of enumerated values \"NOWHERE\"",
        // A sibling's set wins over one of the same name elsewhere.
        "derive.svd:16: enumerated value BIG of field P.Q.Y: 2 does not fit the 1-bit field; left out",
        "derive.svd:16: enumerated value BIG of field P.Q.Z: 2 does not fit the 1-bit field; left out",
        "derive.svd:20: field P.Q.V: derivedFrom names no field \"NONE\"",
        "derive.svd:26: cluster O.C: derivedFrom names no cluster \"P.NOTHERE\"",
    };
    for (const char* note : expected)
        EXPECT_TRUE(noted(result, note)) << note;
    EXPECT_EQ(result.notes.size(), std::size(expected)) << ::testing::PrintToString(result.notes);
}

TEST(SvdImport, ElementsThatDoNotFitAProfileAreNamedOncePerKind)
{
    // The two writeConstraint elements are of one kind and share a note, while vendorExtensions,
    // protection and mystery get their own. In #1x the x leaves a binary digit open, so the value
    // stands for two numbers, 2 and 3.
    const auto result = tessarin::importSvdText(R"(<device><name>D</name><vendorExtensions><x/></vendorExtensions>
<peripherals><peripheral><name>P</name><registers>
  <register><name>R</name><protection>s</protection><fields>
    <field><name>A</name><bitOffset>0</bitOffset><bitWidth>4</bitWidth>
      <writeConstraint><range><minimum>0</minimum><maximum>9</maximum></range></writeConstraint></field>
    <field><name>B</name><bitOffset>4</bitOffset><bitWidth>4</bitWidth>
      <writeConstraint><useEnumeratedValues>true</useEnumeratedValues></writeConstraint>
      <access>read-sometimes</access><modifiedWriteValues>oneToFlip</modifiedWriteValues>
      <enumeratedValues><usage>sideways</usage>
        <enumeratedValue><name>X</name><value>#1x</value></enumeratedValue>
        <enumeratedValue><name>TWO WORDS</name><value>3</value></enumeratedValue></enumeratedValues></field>
    <field><name>C D</name><bitOffset>8</bitOffset><mystery>1</mystery></field>
  </fields></register>
</registers></peripheral></peripherals></device>)",
                                                "odd.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // What is read is noted as it is read; elements left unread at the end,
    // one line per kind; names changed as profiles are made.
    const std::vector<std::string> expected = {
        "odd.svd:10: enumerated value X of field P.R.B: value \"#1x\" has bits that do not matter, which a profile "
        "cannot say; left out",
        "odd.svd:9: enumerated values of field P.R.B: usage \"sideways\" is not read, write or read-write; taken as "
        "read-write",
        "odd.svd:6: field P.R.B: access \"read-sometimes\" is no access kind; left out",
        "odd.svd:6: field P.R.B: modifiedWriteValues \"oneToFlip\" is not one SVD defines; left out",
        "odd.svd:1: <vendorExtensions> of the device is not kept (a profile has no place for it)",
        "odd.svd:3: <protection> of register P.R is not kept (a profile has no place for it)",
        "odd.svd:5: <writeConstraint> of field P.R.A is not kept (a profile has no place for it); so are 1 more like "
        "it",
        "odd.svd:12: <mystery> in field P.R.C D is not read",
        "odd.svd:11: enumerated value \"TWO WORDS\" of field P.R.B: name written as TWO_WORDS",
        "odd.svd:12: field P.R.C D: name written as C_D",
    };
    EXPECT_EQ(result.notes, expected);
    ASSERT_EQ(result.profiles.size(), 1u);
    EXPECT_EQ(result.profiles[0].captions[8], "C_D");

    // A name as long as the file allows does not make its note as long.
    const auto longName = tessarin::importSvdText("<device><peripherals><peripheral><name>" +
                                                       std::string(100000, 'N') + "%s</name></peripheral>"
                                                       "</peripherals></device>",
                                                   "long.svd");
    // The one note is about this peripheral and starts with its name; of the 100,000 characters
    // given, the whole note may keep 1,100 at most.
    ASSERT_EQ(longName.notes.size(), 1u);
    EXPECT_EQ(longName.notes[0].rfind("long.svd:1: peripheral NNN", 0), 0u);
    EXPECT_LE(longName.notes[0].size(), 1100u);
}

// Entities declared in the document are never expanded, so a few lines of
// nested ones cannot grow into gigabytes; where one is left out, a note says.
TEST(SvdImport, EntitiesAreNotExpandedButNoted)
{
    // l0 is two letters, and each further entity refers ten times to the one before: l1 holds 10
    // copies, l2 holds 100 and l12 holds 10^12. vendor is a short one, to show that size makes no
    // difference to how entities are treated.
    std::string laughs = "<!DOCTYPE device [<!ENTITY vendor \"Us\"><!ENTITY l0 \"ha\">";
    for (int i = 1; i <= 12; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n";
    const std::string body = "<peripherals><peripheral><name>P</name><registers><register>"
                             "<name>R</name><description>By &l12; and &vendor;</description></register>"
                             "</registers></peripheral></peripherals></device>";

    // Expanded, 10^12 copies would never finish.
    auto result = tessarin::importSvdText(laughs + "<device><name>D</name>\n" + body, "laughs.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.profiles.size(), 1u);
    // Both references are dropped and the blanks around them closed up, so what remains has
    // neither a double blank in the middle nor one at the end.
    EXPECT_EQ(result.profiles[0].reg.description, "By and");
    EXPECT_TRUE(noted(result, "laughs.svd:3: entity &l12; is not expanded; the text there is read without it"));
    EXPECT_TRUE(noted(result, "laughs.svd:3: entity &vendor; is not expanded"));
    // Not declared here, and so not well-formed, unless a DTD outside the
    // file might declare it: that one is never fetched.
    result = tessarin::importSvdText("<!DOCTYPE device SYSTEM \"http://example.invalid/x.dtd\">\n<device><name>D</name>\n" +
                                         body,
                                     "external.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(noted(result, "external.svd:3: entity &l12; is not expanded"));
    EXPECT_TRUE(noted(result, "external.svd:3: entity &vendor; is not expanded"));

    // Attribute values are expanded by XML's rules; growth there is refused.
    result = tessarin::importSvdText(laughs + "<device a=\"&l12;\"/>", "attribute.svd");
    EXPECT_EQ(result.error.rfind("attribute.svd: not well-formed XML", 0), 0u) << result.error;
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
    // 1024 x 1024 makes 1,048,576 registers. The limit of 65,536 is reached after 64 full
    // peripherals, and what was made up to there is kept, with a note and no error.
    EXPECT_EQ(result.profiles.size(), 65536u);
    EXPECT_TRUE(noted(result, "more than 65536 registers"));
}

// 64 x 1024 registers of 2,000 overlapping fields with 10 values each ask
// for 1.3 billion values from 1.5 MB; a derived register copies another's
// fields whole. The import stops at its budget and says where.
TEST(SvdImport, ExpansionStopsAtTheBudgetNamingTheElement)
{
    std::string fields;
    for (int f = 0; f < 2000; ++f) {
        // bitRange [31:0] puts all 2,000 fields over each other on the whole register. One
        // register thus costs 2,000 fields and 20,000 values, which the text states once and each
        // of its 65,536 copies would hold again.
        fields += "<field><name>F" + std::to_string(f) + "</name><bitRange>[31:0]</bitRange><enumeratedValues>";
        for (int v = 0; v < 10; ++v)
            fields += "<enumeratedValue><name>V" + std::to_string(v) + "</name><value>" + std::to_string(v) +
                      "</value></enumeratedValue>";
        fields += "</enumeratedValues></field>";
    }
    const auto expanded = tessarin::importSvdText(
        "<device><name>D</name><peripherals><peripheral><dim>64</dim><dimIncrement>0x10000</dimIncrement>"
        "<name>P%s</name><registers><register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
        "<fields>" + fields + "</fields></register></registers></peripheral></peripherals></device>",
        "fields.svd");
    ASSERT_TRUE(expanded.error.empty()) << expanded.error;
    EXPECT_TRUE(noted(expanded, "fields.svd: the registers, fields and enumerated values expanded pass the import "
                                "limit of 256 MiB at field P0.R"))
        << expanded.notes.back();
    // How many fit depends on the size of the structures in memory, so the number is just bounded:
    // some registers were finished and are kept, and the import stopped long before the 65,536.
    EXPECT_GT(expanded.profiles.size(), 10u);
    EXPECT_LT(expanded.profiles.size(), 1000u);

    // The same through derivations: ten thousand registers each a copy.
    std::string derived;
    // There is no dim here: the growth comes from 10,000 short elements, each taking over the
    // 2,000 fields of BASE. A budget that counted array elements alone wouldn't see it.
    for (int r = 0; r < 10000; ++r)
        derived += "<register derivedFrom=\"BASE\"><name>D" + std::to_string(r) + "</name></register>";
    const auto copied = tessarin::importSvdText(
        "<device><name>D</name><peripherals><peripheral><name>P</name><registers><register><name>BASE</name>"
        "<fields>" + fields + "</fields></register>" + derived + "</registers></peripheral></peripherals></device>",
        "derived.svd");
    ASSERT_TRUE(copied.error.empty()) << copied.error;
    EXPECT_TRUE(noted(copied, "pass the import limit of 256 MiB at ")) << copied.notes.back();
    EXPECT_LT(copied.profiles.size(), 1000u);

    // A long name is repeated for each element of its array as it is read.
    std::string registers;
    // 1,024 copies of a 200,000 character name take about 195 MiB, so the names of one array stay
    // below 256 MiB and those of the second go past it.
    for (int r = 0; r < 2; ++r)
        registers += "<register><dim>1024</dim><dimIncrement>4</dimIncrement><name>" + std::string(200000, 'N') +
                     std::to_string(r) + "%s</name></register>";
    const auto named = tessarin::importSvdText(
        "<device><name>D</name><peripherals><peripheral><name>P</name><registers>" + registers +
            "</registers></peripheral></peripherals></device>",
        "names.svd");
    // Here passing the limit is an error of the whole import, where the two cases above gave a
    // note and no error. The message is cut to 300 characters for printing, as it quotes a very
    // long name.
    EXPECT_EQ(named.error.rfind("names.svd: the registers, fields and enumerated values expanded pass the import "
                                "limit of 256 MiB at register P.NNN", 0),
              0u)
        << named.error.substr(0, 300);
}

// Streamed, an import plans every place first and then hands on each
// profile as it is made: the profiles, their order and the notes are those
// of an import that returns them all; one the budget stops before was
// planned but is never handed on.
TEST(SvdImport, StreamedProfilesAreThoseMadeAllAtOnce)
{
    std::string fields;
    for (int f = 0; f < 2000; ++f)
        fields += "<field><name>F" + std::to_string(f) + "</name><bitRange>[31:0]</bitRange><enumeratedValues>" +
                  "<enumeratedValue><name>V</name><value>1</value></enumeratedValue></enumeratedValues></field>";
    const std::string overBudget =
        "<device><name>D</name><peripherals><peripheral><dim>64</dim><dimIncrement>0x10000</dimIncrement>"
        "<name>P%s</name><registers><register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
        "<fields>" + fields + "</fields></register></registers></peripheral></peripherals></device>";
    // Two registers that would share a file, and a peripheral renamed for its folder.
    const std::string twice = "<device><name>D</name><peripherals><peripheral><name>P/Q</name><registers>"
                              "<register><name>R</name><addressOffset>0</addressOffset></register>"
                              "<register><name>R</name><addressOffset>4</addressOffset></register>"
                              "<register><name>S</name><addressOffset>8</addressOffset></register>"
                              "</registers></peripheral></peripherals></device>";
    using Import = std::function<tessarin::ImportResult(const tessarin::ProfileStream*)>;
    // Each case wraps its input so that it can be imported twice, with a stream and without. The
    // captures are by reference, so the texts above have to outlive this table.
    const std::vector<std::pair<std::string, Import>> cases{
        {"alternates", [&](auto* s) { return tessarin::importSvdFile(kSvd + "alternates.svd", s); }},
        {"wide64", [&](auto* s) { return tessarin::importSvdFile(kSvd + "wide64.svd", s); }},
        {"troubles", [&](auto* s) { return tessarin::importSvdFile(kData + "troubles.svd", s); }},
        {"device", [&](auto* s) { return tessarin::importSvdFile(kData + "device.svd", s); }},
        {"twice", [&](auto* s) { return tessarin::importSvdText(twice, "twice.svd", s); }},
        {"over budget", [&](auto* s) { return tessarin::importSvdText(overBudget, "budget.svd", s); }},
    };
    for (const auto& [label, import] : cases) {
        SCOPED_TRACE(label);
        const tessarin::ImportResult whole = import(nullptr);
        std::vector<tessarin::ProfilePlace> plan;
        std::vector<std::string> texts;
        std::size_t plans = 0;
        tessarin::ProfileStream stream;
        // Must run once and before the first profile, or texts would not be empty. The places are
        // copied for use in take and after the import.
        stream.plan = [&](const std::vector<tessarin::ProfilePlace>& places) {
            ++plans;
            EXPECT_TRUE(texts.empty());
            plan = places;
        };
        // texts.size() is the index of the profile now arriving, so the place at that index in the
        // plan has to match it. The ASSERT guards the index and leaves just this lambda when it
        // fails. What is kept is the text, so the profile need not outlive the call.
        stream.take = [&](tessarin::ImportedProfile& profile) {
            ASSERT_LT(texts.size(), plan.size());
            EXPECT_EQ(profile.folders, plan[texts.size()].folders);
            EXPECT_EQ(profile.name, plan[texts.size()].name);
            texts.push_back(tessarin::profileText(profile));
        };
        const tessarin::ImportResult streamed = import(&stream);

        EXPECT_EQ(plans, 1u);
        EXPECT_TRUE(streamed.profiles.empty());
        // Streaming changes where the profiles go and nothing else, so the notes must agree in
        // wording and order, the one on the budget included.
        EXPECT_EQ(streamed.notes, whole.notes);
        ASSERT_EQ(texts.size(), whole.profiles.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], tessarin::profileText(whole.profiles[i])) << whole.profiles[i].name;
        if (label == "over budget")
            EXPECT_GT(plan.size(), texts.size());
        else
            EXPECT_EQ(plan.size(), texts.size());
        if (label == "twice") {
            // Of the three registers the second R would take the file of the first. It is left out
            // before the plan is handed over, so plan and texts both have two entries.
            EXPECT_EQ(texts.size(), 2u);
            EXPECT_TRUE(noted(streamed, "as a register before it was; left out"));
        }
    }
}

TEST(SvdImport, FieldArraysPastTheRegisterAreNotedOnceNotPerElement)
{
    // With no dimIncrement the elements of F%s follow each other bit by bit from 28: F0 to F3
    // reach bit 31, and F4 to F7 fall on 32 to 35 and share one note with a range of names. The
    // elements of SAME%s all lie on bit 0, and none of them is kept, so that bit stays hidden
    // below.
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
    // 65 x 1024 is 66,560; kept are 64 x 1024, so R1023 of P63 is the last one and P64 has none.
    EXPECT_EQ(result.profiles.size(), 65536u);
    const auto* last = import_test::find(result, "P63", "R1023");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*last)), expectCells({{31, "F0"}}));

    // The first thousand notes in full, the limit whatever came before it,
    // then a count of the rest.
    ASSERT_EQ(result.notes.size(), 1002u);
    // Element n lies at bit 31 + n: F0 fits, and F1 to F1023 take bits 32 to 1054. That makes one
    // note for each register, 65,536 in all, of which 1,000 are shown and 64,536 counted.
    EXPECT_EQ(result.notes[0], "arrays.svd:4: field P0.R0.F1..F1023: bits 32..1054 lie beyond the 32-bit register");
    EXPECT_EQ(result.notes[999], "arrays.svd:4: field P0.R999.F1..F1023: bits 32..1054 lie beyond the 32-bit register");
    EXPECT_EQ(result.notes[1000], "arrays.svd:3: more than 65536 registers; the rest are not imported");
    EXPECT_EQ(result.notes[1001], "arrays.svd: ... and 64536 more notes not shown");
}

TEST(SvdImport, UnreadableDescriptionsAreOneErrorNamingTheFile)
{
    std::string deep = "<device>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // The first 900 characters hold the device tag and 297 whole a tags, more than the limit of
    // 256. Inside a comment and a CDATA section they must not count as nesting.
    const std::string opens = deep.substr(0, 300 * 3);
    // The second text of each pair is the start of the message and is compared as a prefix, so
    // what the parser adds after it, such as a column, is left open.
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
        // An encoding expat does not know itself is the toolkit's to decode;
        // one nobody knows is refused.
        {"<?xml version=\"1.0\" encoding=\"no-such-charset\"?><device/>", "broken.svd: not well-formed XML"},
    };
    for (const auto& [xml, error] : cases) {
        const auto result = tessarin::importSvdText(xml, "broken.svd");
        EXPECT_EQ(result.error.rfind(error, 0), 0u) << result.error;
        EXPECT_TRUE(result.profiles.empty());
    }
    EXPECT_NE(tessarin::importSvdFile(kData + "no-such.svd").error.find("cannot open"), std::string::npos);
    EXPECT_NE(tessarin::importSvdFile(kData).error.find("not a regular file"), std::string::npos);
}

TEST(SvdImport, SingleByteEncodingsReadThroughTheToolkit)
{
    // "µ" (0xB5) in windows-1252, which expat does not know by itself.
    const auto result = tessarin::importSvdText("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                                "<device><name>D</name><peripherals><peripheral><name>P</name>"
                                                "<registers><register><name>R</name><description>1 \xB5s</description>"
                                                "</register></registers></peripheral></peripherals></device>",
                                                "cp1252.svd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.profiles.size(), 1u);
    // Descriptions come back as UTF-8, where the single byte B5 has become the two bytes C2 B5. In
    // both literals the escape ends at the s, which is no hexadecimal digit.
    EXPECT_EQ(result.profiles[0].reg.description, "1 \xC2\xB5s");
}

} // namespace
