// Profiles from C headers in the styles vendors ship, each checked against a
// table written by hand from its fixture, read back as the window and tspr
// read it, and decoded and encoded again; then the rules one case at a time
// and headers written to hurt.

#include <gtest/gtest.h>

#include "register/FieldValues.h"
#include "import/header/HeaderImport.h"
#include "ImportTestSupport.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileView.h"
#include "profile/ProfileWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// TESSARIN_TEST_DATA has to reach the compiler as a string literal naming the test data folder.
// The slash added here lets a test append a relative path directly, such as "headers/cmsis_spix.h"
// or "tspr/regs.h". Where a note is compared whole, the expected text starts with this path too,
// since a note names its header by the path the import was given.
const std::string kData = std::string(TESSARIN_TEST_DATA) + "/";

using import_test::expectCells;

// One named value of a field, counted in the field's own units and not shifted to its place in the
// register: NATSEMI is 2 for FRAME_FMT at bit 8, not 0x200.
struct Enum {
    std::uint64_t value;
    std::string name;
};

// A field as the hand-written table gives it: name, lowest bit and number of bits. The later
// members have defaults, so a plain field is three values, as in {"EN", 0, 1}. Initialisation goes
// by position, so a row that states an access but has no enumeration writes {} in between, as in
// {"PH_ADV", 7, 1, {}, A::ReadWrite}.
struct ExpectedField {
    std::string name;
    int lsb;
    int width;
    // May be listed in any order: the test sorts both sides by value and name before it compares
    // them. CONNECT, for instance, lists 1 before 0.
    std::vector<Enum> enums = {};
    tessarin::FieldAccess access = tessarin::FieldAccess::Unspecified;
    // Empty means that the profile must name no special write behaviour. It is compared exactly,
    // like the access, so a field cleared by writing ones has to say "oneToClear" here.
    std::string modifiedWriteValues = {};
};

// A register as the table gives it. An empty reset and a reset of 0 are different expectations: {}
// says the header states no reset value, while 0, as for TCX_CTRLA, says it states one and it is
// zero.
struct ExpectedRegister {
    std::string name;
    int width;
    std::optional<std::uint64_t> reset;
    tessarin::FieldAccess access;
    std::vector<ExpectedField> fields;
};

// One header with what its import must give. The registers stand in the order the import returns
// them, because their names are compared as a list. The number of notes must match as well, so a
// header expected to import without remarks has an empty list rather than none being checked.
struct Fixture {
    // Relative to the test data folder. The test's own name is cut from it, between the first
    // slash and the first dot after that, so it needs both, and what lies between has to be unique
    // among the fixtures and fit a gtest name.
    const char* file;
    std::vector<ExpectedRegister> registers;
    std::vector<std::string> notes; // each a part of one note, in order
};

using A = tessarin::FieldAccess;
// Not a wildcard, whatever the name suggests: the comparison is for equality, so a row with kAny
// fails if the import finds an access. It stands for a register whose header gives no access for
// the register as a whole; its fields may still have their own, as those of PWMX_CH0_CSR do.
constexpr auto kAny = A::Unspecified;

// What each fixture says, read from the fixture by eye: register by
// register, field by field, low bit and width.
const Fixture kFixtures[] = {
    {"headers/cmsis_spix.h",
     {{"SPIX_CTRL", 32, {}, A::ReadWrite,
       {{"EN", 0, 1},
        {"BAUD_DIV", 3, 3},
        {"FRAME_FMT", 8, 2, {{0, "MOTOROLA"}, {1, "TI"}, {2, "NATSEMI"}}},
        {"LSB_FIRST", 15, 1}}},
      {"SPIX_CLK_CFG", 32, {}, A::ReadWrite, {{"DIV_LOW", 0, 8}, {"DIV_HIGH", 8, 8}, {"SRC_SEL", 30, 2}}},
      {"SPIX_STAT", 32, {}, A::ReadOnly, {{"BUSY", 0, 1}, {"TX_EMPTY", 1, 1}, {"RX_FULL", 7, 1}}},
      {"SPIX_TX_DATA", 8, {}, A::ReadWrite, {{"BYTE", 0, 8}}},
      {"DBGX_APB1_FZ", 32, {}, A::ReadWrite,
       {{"DBG_TIM2_STOP", 0, 1}, {"DBG_WWDG_STOP", 11, 1}, {"DBG_I2C1_SMBUS_TIMEOUT", 21, 1}}}},
     {":41: __SPIX_REV: not a bit position, mask or shifted bit"}},
    {"headers/nordic_uartx.h",
     {{"UARTX_TASKS_STARTRX", 32, {}, kAny, {{"TASKS_STARTRX", 0, 1, {{1, "Trigger"}}}}},
      {"UARTX_CONFIG", 32, {}, kAny,
       {{"STOP", 4, 1, {{0, "One"}, {1, "Two"}}},
        {"PARITY", 1, 3, {{0, "Excluded"}, {7, "Included"}}},
        {"HWFC", 0, 1, {{0, "Disabled"}, {1, "Enabled"}}}}},
      {"UARTX_BAUDRATE", 32, {}, kAny, {{"BAUDRATE", 0, 32, {{0x275000, "Baud9600"}, {0x1D7E000, "Baud115200"}}}}},
      {"UARTX_PSEL_TXD", 32, {}, kAny, {{"CONNECT", 31, 1, {{1, "Disconnected"}, {0, "Connected"}}}, {"PIN", 0, 5}}}},
     {}},
    {"headers/asf_tcx.h",
     {{"TCX_CTRLA", 32, 0, A::ReadWrite,
       {{"SWRST", 0, 1},
        {"ENABLE", 1, 1},
        {"MODE", 2, 2, {{0, "COUNT16"}, {1, "COUNT8"}, {2, "COUNT32"}}},
        {"RUN_STDBY", 6, 1},
        {"PRESCALER", 8, 3}}},
      {"TCX_STATUS", 8, 1, A::ReadOnly,
       {{"STOP", 0, 1}, {"SLAVE", 1, 1}, {"SYNC_BUSY", 3, 1}, {"CCBUF0", 4, 1}, {"CCBUF1", 5, 1}}}},
     {}},
    {"headers/pico_pwmx.h",
     {{"PWMX_CH0_CSR", 32, 0, kAny,
       {{"PH_ADV", 7, 1, {}, A::ReadWrite},
        {"A_INV", 6, 1, {}, A::ReadWrite},
        {"DIVMODE", 4, 2, {{0, "DIV"}, {1, "LEVEL"}, {2, "RISE"}, {3, "FALL"}}, A::ReadWrite},
        {"EN", 0, 1, {}, A::ReadWrite}}},
      {"PWMX_CH0_DIV", 32, 0x10, kAny, {{"INT", 4, 8, {}, A::ReadWrite}, {"FRAC", 0, 4, {}, A::ReadWrite}}},
      {"PWMX_INTR", 32, 0, kAny,
       {{"CH1", 1, 1, {}, A::ReadWrite, "oneToClear"}, {"CH0", 0, 1, {}, A::ReadWrite, "oneToClear"}}}},
     {}},
    {"headers/locm3_adcx.h",
     {{"ADCX_SR", 32, {}, kAny, {{"STRT", 4, 1}, {"EOC", 1, 1}, {"AWD", 0, 1}}},
      {"ADCX_CR1", 32, {}, kAny,
       {{"AWD_EN", 23, 1},
        {"RES", 24, 2, {{0, "RES_12BIT"}, {1, "RES_10BIT"}, {2, "RES_8BIT"}, {3, "RES_6BIT"}}},
        {"DISC_NUM", 13, 3, {{0, "DISC_NUM_1"}, {1, "DISC_NUM_2"}, {2, "DISC_NUM_3"}, {7, "DISC_NUM_8"}}},
        {"AWD_CH", 0, 5}}},
      {"ADCX_PRESC", 8, {}, kAny, {{"DIV", 0, 4, {{0, "DIV_1"}, {1, "DIV_2"}, {2, "DIV_4"}}}, {"CKMODE", 7, 1}}}},
     {}},
    // _u() from the platform header it includes; a register of one field.
    {"headers/pico_timerx.h",
     {{"TIMERX_ARMED", 32, 0, kAny, {{"ARMED", 0, 4, {}, A::ReadWrite, "oneToClear"}}},
      {"TIMERX_DBGPAUSE", 32, 7, kAny, {{"DBG1", 2, 1, {}, A::ReadWrite}, {"DBG0", 1, 1, {}, A::ReadWrite}}},
      {"TIMERX_SOURCE", 32, 0, kAny, {{"CLK_SYS", 0, 1, {{0, "TICK"}, {1, "CLK_SYS"}}, A::ReadWrite}}}},
     {}},
    // BIT() and BITS() from a second header; registers through REG32().
    {"headers/gd32_usartx.h",
     {{"USART_STAT", 32, {}, kAny, {{"PERR", 0, 1}, {"FERR", 1, 1}, {"TC", 6, 1}, {"TBE", 7, 1}}},
      {"USART_DATA", 32, {}, kAny, {{"DATA", 0, 9}}},
      {"USART_BAUD", 32, {}, kAny, {{"FRADIV", 0, 4}, {"INTDIV", 4, 12}}},
      {"USART_CTL0", 32, {}, kAny,
       {{"SBKCMD", 0, 1}, {"REN", 2, 1}, {"TEN", 3, 1}, {"PM", 9, 1}, {"PCEN", 10, 1}, {"WL", 12, 1}, {"UEN", 13, 1}}}},
     {":14: USARTX0: not a bit position, mask or shifted bit"}},
    // Offsets as plain #defines; BIT() and GENMASK() from a header not given.
    {"headers/linux_spix.h",
     {{"SPIX_CTRL", 32, {}, kAny,
       {{"EN", 0, 1}, {"MODE", 2, 2, {{1, "MASTER"}, {2, "SLAVE"}}}, {"CPOL", 4, 1}, {"CPHA", 5, 1},
        {"SOFT_RESET", 31, 1}}},
      {"SPIX_STATUS", 32, {}, kAny, {{"BUSY", 0, 1}, {"RX_LEVEL", 8, 5}, {"TX_LEVEL", 16, 5}}},
      {"SPIX_CLKDIV", 32, {}, kAny, {{"DIV", 0, 16}}}},
     {":32: SPIX_FIFO_DEPTH: not a bit position", ":33: SPIX_TIMEOUT_MS: not a bit position",
      "linux_spix.h: BIT and GENMASK are not defined in the header or the files it includes; read with the usual "
      "meaning"}},
    // Bitfield structures in unions in a structure, both byte orders.
    {"headers/iodefine_scix.h",
     {{"SCIX_SMR", 8, {}, kAny,
       {{"CKS", 0, 2}, {"MP", 2, 1}, {"STOP", 3, 1}, {"PM", 4, 1}, {"PE", 5, 1}, {"CHR", 6, 1}, {"CM", 7, 1}}},
      {"SCIX_SCR", 16, {}, kAny,
       {{"CKE", 0, 2}, {"TEIE", 2, 1}, {"RE", 4, 1}, {"TE", 5, 1}, {"RIE", 6, 1}, {"TIE", 7, 1}}}},
     {}},
    // _O_ offsets, _M with _S, masks alone, values in place.
    {"headers/tiva_ssix.h",
     {{"SSIX_CR0", 32, {}, kAny,
       {{"SCR", 8, 8},
        {"SPH", 7, 1},
        {"SPO", 6, 1},
        {"FRF", 4, 2, {{0, "MOTO"}, {1, "TI"}, {2, "NMW"}}},
        {"DSS", 0, 4, {{3, "DSS_4"}, {7, "DSS_8"}, {15, "DSS_16"}}}}},
      {"SSIX_CR1", 32, {}, kAny, {{"EOT", 4, 1}, {"MS", 2, 1}, {"SSE", 1, 1}, {"LBM", 0, 1}}},
      {"SSIX_SR", 32, {}, kAny, {{"BSY", 4, 1}, {"RNE", 2, 1}, {"TFE", 0, 1}}},
      {"SSIX_CPSR", 32, {}, kAny, {{"CPSDVSR", 0, 8}}}},
     {}},
    // _SHIFT, _MASK and _DEFAULT under a leading underscore, each value
    // twice, the register's _RESETVALUE.
    {"headers/silabs_adcx.h",
     {{"ADCX_CTRL", 32, 0x001F0000, A::ReadWrite,
       {{"WARMUPMODE", 0, 2, {{0, "NORMAL"}, {1, "FASTBG"}, {2, "KEEPWARM"}}},
        {"TAILGATE", 8, 1},
        {"PRESC", 16, 5, {{0, "NODIVISION"}}}}},
      {"ADCX_STATUS", 32, 0, A::ReadOnly, {{"SINGLEACT", 0, 1}, {"WARM", 8, 1}}}},
     {}},
    // NAME_REG(i) with its fields after it; NAME, _M, _V and _S.
    // The access and reset in the comment above each field.
    {"headers/esp_uartx.h",
     {{"UARTX_FIFO", 32, 0, kAny, {{"RXFIFO_RD_BYTE", 0, 8, {}, A::ReadOnly}}},
      {"UARTX_INT_RAW", 32, 0x2, kAny,
       {{"TX_DONE_INT_RAW", 14, 1, {}, A::ReadWrite, "oneToClear"},
        {"TXFIFO_EMPTY_INT_RAW", 1, 1, {}, A::ReadWrite, "oneToClear"},
        {"RXFIFO_FULL_INT_RAW", 0, 1, {}, A::ReadWrite, "oneToClear"}}},
      {"UARTX_CLKDIV", 32, 0x2B6, kAny,
       {{"CLKDIV_FRAG", 20, 4, {}, A::ReadWrite}, {"CLKDIV", 0, 12, {}, A::ReadWrite}}}},
     {":11: #include \"soc.h\": not found beside the header",
      "esp_uartx.h: BIT is not defined in the header or the files it includes; read with the usual meaning"}},
    // extern volatile registers, NAMEbits unions, _POSITION/_MASK/_LENGTH.
    {"headers/pic32_spix.h",
     {{"SPIX1CON", 32, {}, kAny,
       {{"SRXISEL", 0, 2}, {"STXISEL", 2, 2}, {"DISSDI", 4, 1}, {"MSTEN", 5, 1}, {"CKP", 6, 1}, {"SSEN", 7, 1},
        {"CKE", 8, 1}, {"SMP", 9, 1}, {"MODE16", 10, 1}, {"MODE32", 11, 1}, {"DISSDO", 12, 1}, {"SIDL", 13, 1},
        {"ON", 15, 1}}},
      {"SPIX1STAT", 32, {}, kAny,
       {{"SPIRBF", 0, 1}, {"SPITBF", 1, 1}, {"SPITBE", 3, 1}, {"SPIROV", 6, 1}, {"SPIBUSY", 11, 1}}}},
     {}},
    // 64-bit registers by their offsets alone; GENMASK_ULL(), BIT_ULL(),
    // UINT64_C() and _AC() from headers not given; a shift past 63 refused.
    {"headers/linux_xdma64.h",
     {{"XDMA_DESC", 64, {}, kAny,
       {{"LEN", 0, 16},
        {"IRQ", 16, 1},
        {"ADDR_HI", 32, 16},
        {"TYPE", 56, 4, {{0, "M2M"}, {1, "M2D"}, {2, "D2M"}}},
        {"OWN", 63, 1}}},
      {"XDMA_CAP", 64, {}, kAny, {{"CHANNELS", 0, 5}, {"ADDR_WIDTH", 40, 7}, {"SG", 47, 1}}},
      {"XDMA_TSTAMP", 64, {}, kAny, {{"TICKS", 0, 64}}},
      {"XDMA_ISR", 32, {}, kAny, {{"DONE", 0, 1}, {"ERR", 1, 1}}},
      {"XDMA_QBASE", 64, {}, kAny, {{"ADDR", 12, 40}, {"SIZE", 0, 4}}}},
     {":41: XDMA_QBASE_BAD: value shifts by its type's width or more, which C leaves undefined: (1ULL << 64)",
      ":43: XDMA_MAX_CHANNELS: not a bit position",
      "linux_xdma64.h: BIT, BIT_ULL, GENMASK_ULL, UINT64_C and _AC are not defined in the header or the files it "
      "includes; read with the usual meaning"}},
    // arm64: _SHIFT, _WIDTH and _MASK, UL() and GENMASK() from headers not
    // given, a long shifted past bit 31, exception classes as values.
    {"headers/arm64_sysregx.h",
     {{"ESR_ELx", 64, {}, kAny,
       {{"EC", 26, 6,
         {{0x00, "UNKNOWN"}, {0x01, "WFx"}, {0x07, "FP_ASIMD"}, {0x15, "SVC64"}, {0x18, "SYS64"},
          {0x20, "IABT_LOW"}, {0x21, "IABT_CUR"}, {0x22, "PC_ALIGN"}, {0x24, "DABT_LOW"}, {0x25, "DABT_CUR"},
          {0x26, "SP_ALIGN"}, {0x2F, "SERROR"}, {0x3C, "BRK64"}}},
        {"IL", 25, 1},
        {"ISS", 0, 25},
        {"ISS2", 32, 24}}},
      {"SCTLR_EL1", 64, {}, kAny,
       {{"A", 1, 1}, {"C", 2, 1}, {"SA", 3, 1}, {"I", 12, 1}, {"WXN", 19, 1}, {"EE", 25, 1},
        {"TCF0", 38, 2, {{0, "NONE"}, {1, "SYNC"}, {2, "ASYNC"}, {3, "ASYMM"}}},
        {"ATA0", 42, 1},
        {"EPAN", 57, 1}}}},
     {":21: SYS_ESR_EL1: mask is not one run of bits within 64", ":22: SYS_SCTLR_EL1: mask is not one run",
      "arm64_sysregx.h: BIT, GENMASK, GENMASK_ULL and UL are not defined in the header or the files it includes; "
      "read with the usual meaning"}},
    // _MASK and _SHIFT with a setter macro, values in the comment above it.
    {"headers/nxp_lpspix.h",
     {{"LPSPIX_CR", 32, {}, A::ReadWrite,
       {{"MEN", 0, 1, {{0, "MEN_0"}, {1, "MEN_1"}}}, {"RST", 1, 1, {{0, "RST_0"}, {1, "RST_1"}}}, {"DBGEN", 3, 1}}},
      {"LPSPIX_SR", 32, {}, A::ReadWrite,
       {{"TDF", 0, 1, {{0, "TDF_0"}, {1, "TDF_1"}}},
        {"MBF", 24, 1, {{0, "MBF_0"}, {1, "MBF_1"}}},
        {"PRESC", 27, 3, {{0, "PRESC_0"}, {1, "PRESC_1"}, {7, "PRESC_7"}}}}}},
     {}},
};

// Runs each test written against it once per fixture. Adding a row to kFixtures therefore brings
// both the comparison with the table and the decode and encode round trip for that header, with no
// further code.
class VendorStyles : public ::testing::TestWithParam<Fixture>
{
};

// What tspr check says of the profile as written, save the hint that a
// caption is longer than a cell shows: vendors' field names often are.
std::vector<std::string> checkFindings(const tessarin::ImportedProfile& profile)
{
    // The check takes a profile as lines, so the written text is split here as a reader of the
    // file would see it. Going through profileText() rather than the imported structure means that
    // a fault in the writer shows up as a finding too.
    std::vector<wxString> lines;
    std::istringstream text(tessarin::profileText(profile));
    for (std::string line; std::getline(text, line);)
        lines.push_back(wxString::FromUTF8(line));
    // Findings become strings with their line number in front, so a test can compare the list with
    // an empty one and gtest prints each finding when they differ. The caption length hint is left
    // out by its kind, not by its wording, so a reworded message does not bring it back.
    std::vector<std::string> findings;
    for (const auto& finding : tessarin::checkProfileLines(lines))
        if (finding.kind != tessarin::FindingKind::CaptionTooLong)
            findings.push_back(std::to_string(finding.lineNumber) + ": " + finding.message);
    return findings;
}

// Looks the field up by exact name, since the order of fields is not part of what the callers
// check. It gives the first match, or null when there is none, which callers assert before use.
// The pointer goes into reg.fields, so the register has to outlive it: callers keep the
// description in a local variable and do not pass a temporary.
const tessarin::FieldDescription* fieldNamed(const tessarin::RegisterDescription& reg, const std::string& name)
{
    for (const auto& f : reg.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

// Compares one imported header with its table in three steps: the list of register names, then
// each register after its profile was written and read back, then the notes. The name list comes
// first so that a register missing or split wrongly is seen as such, before the details of any one
// register fail.
TEST_P(VendorStyles, EveryFieldIsWhereTheHeaderPutsIt)
{
    const Fixture& fixture = GetParam();
    const auto result = tessarin::importHeaderFile(kData + fixture.file);
    ASSERT_TRUE(result.error.empty()) << result.error;

    // The two name lists are built in full and compared at once, so a failure prints both and
    // shows an extra register as well as a missing one. The loop further down looks up expected
    // registers and would not notice an extra one.
    std::vector<std::string> names;
    for (const auto& p : result.profiles)
        names.push_back(p.name);
    std::vector<std::string> expectedNames;
    for (const auto& r : fixture.registers)
        expectedNames.push_back(r.name);
    EXPECT_EQ(names, expectedNames);

    for (const ExpectedRegister& expected : fixture.registers) {
        SCOPED_TRACE(expected.name);
        // Searched by name, not by position, so one register too many or too few does not make
        // those after it fail for the wrong reason. The pointer is asserted next because
        // readBack() is given what it points to.
        const auto* profile = import_test::find(result, "", expected.name);
        ASSERT_NE(profile, nullptr);
        // What a reader of the file gets, not what the importer held.
        const auto layout = import_test::readBack(*profile);
        // A reference into layout, which has to stay alive for the rest of the loop body; the
        // cells compared at its end come from the same layout.
        const tessarin::RegisterDescription& reg = layout.description;
        EXPECT_TRUE(layout.descriptionNotes.empty());
        EXPECT_EQ(checkFindings(*profile), std::vector<std::string>{});
        EXPECT_EQ(reg.name, expected.name);
        EXPECT_EQ(reg.width, expected.width);
        EXPECT_EQ(reg.resetValue, expected.reset);
        EXPECT_EQ(reg.access, expected.access);
        // Together with the lookup by name below, equal counts show that the register has no field
        // beyond the expected ones: the names in a row differ, so each finds a field of its own
        // and none is left over.
        ASSERT_EQ(reg.fields.size(), expected.fields.size());

        // What each bit's cell should read, keyed by bit number. It is filled from the table and
        // not from the imported fields, so the comparison after the loop checks the cells on their
        // own and not the import against itself.
        std::map<int, std::string> captions;
        for (const ExpectedField& e : expected.fields) {
            SCOPED_TRACE(e.name);
            const auto* f = fieldNamed(reg, e.name);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->lsb, e.lsb);
            EXPECT_EQ(f->width, e.width);
            EXPECT_EQ(f->access, e.access);
            EXPECT_EQ(f->modifiedWriteValues, e.modifiedWriteValues);
            // Both sides are reduced to pairs of value and name, which sort and compare as they
            // are. Descriptions of values are left out here; the test of descriptions looks at one
            // of them.
            std::vector<std::pair<std::uint64_t, std::string>> enums, expectedEnums;
            for (const auto& v : f->enums)
                enums.emplace_back(v.value, v.name);
            for (const auto& v : e.enums)
                expectedEnums.emplace_back(v.value, v.name);
            std::sort(enums.begin(), enums.end());
            std::sort(expectedEnums.begin(), expectedEnums.end());
            EXPECT_EQ(enums, expectedEnums);
            // A field of one bit is captioned by its name alone, a wider one by name and index,
            // counted from the field's own low bit. BAUD_DIV, three bits from bit 3, gives bit 3
            // "BAUD_DIV[0]", bit 4 "BAUD_DIV[1]" and bit 5 "BAUD_DIV[2]".
            for (int i = 0; i < e.width; ++i)
                captions[e.lsb + i] = e.width == 1 ? e.name : e.name + "[" + std::to_string(i) + "]";
        }
        // A reader that knows only bits sees each field's bits by name and
        // every other bit hidden; the window the same of bits 32..63.
        EXPECT_EQ(import_test::cells(layout), expectCells(captions, reg.cellCount()));
    }

    // The counts are asserted before the loop indexes both lists with the same i. When they
    // differ, the first note is printed as a hint, guarded because front() of an empty list is
    // undefined. After that each expected text has to occur somewhere within the note at its own
    // position.
    ASSERT_EQ(result.notes.size(), fixture.notes.size()) << (result.notes.empty() ? "" : result.notes.front());
    for (std::size_t i = 0; i < fixture.notes.size(); ++i)
        EXPECT_NE(result.notes[i].find(fixture.notes[i]), std::string::npos) << result.notes[i];
}

// Import, decode a value, give every field and bit decode printed back to
// encode: the same value, and values named by their enumeration.
TEST_P(VendorStyles, DecodedValuesEncodeBackToThemselves)
{
    // The round trip needs nothing from the table except the file name: what the import gives is
    // checked against itself, through the same decoder and the same parsing of settings for each
    // register.
    const auto result = tessarin::importHeaderFile(kData + GetParam().file);
    for (const auto& profile : result.profiles) {
        SCOPED_TRACE(profile.name);
        const auto layout = import_test::readBack(profile);
        const tessarin::RegisterDescription& reg = layout.description;
        const tessarin::ProfileView view = tessarin::viewOf(layout);
        // Gathers the bits that belong to some field. The patterns are cut down to these, since a
        // bit outside the fields has no name that could be printed and given back. For SPIX_STAT,
        // with fields at bits 0, 1 and 7, this is 0x83, and the pattern of all ones becomes 0x83.
        std::uint64_t described = 0;
        for (const auto& f : reg.fields)
            described |= f.mask();
        // All ones gives each field its largest value. The others leave fields part filled, so
        // that enumerated and plain numbers both occur: 0x8000000000000100 sets only bits 8 and
        // 63, which makes SPIX_CTRL's FRAME_FMT read 1, named TI, where all ones makes it 3, which
        // has no name. Bits above a 32-bit register fall away with the mask.
        for (const std::uint64_t pattern : {0xFFFFFFFFFFFFFFFFull, 0x3C5AA5C3965Aull, 0x8000000000000100ull,
                                            0x96A55A3C69A5ull}) {
            const std::uint64_t value = pattern & described;
            std::vector<tessarin::DecodedItem> items;
            // The decoder puts what it finds into items: an entry either points to a field, with
            // its value and possibly the enumerated meaning of that value, or stands for a single
            // bit and has no field.
            tessarin::RegisterDecoder(reg, view).decode(value, items);
            std::uint64_t encoded = 0;
            for (const auto& item : items) {
                // Only bits of described fields were left in the value, so the decoder has no
                // reason to report a bit the profile hides.
                EXPECT_FALSE(item.hidden);
                wxString operand;
                // Builds the operand as a user would type it. A field is written NAME=MEANING
                // where its value has a name and NAME=number in decimal where not, so FRAME_FMT
                // gives "FRAME_FMT=TI" for 1 and "FRAME_FMT=3" for 3. A bit without a field is
                // written as the caption of its cell.
                if (item.field)
                    operand = wxString::FromUTF8(item.field->name) + "=" +
                              (item.meaning ? wxString::FromUTF8(item.meaning->name)
                                            : wxString(std::to_string(item.value)));
                else
                    operand = view[static_cast<std::size_t>(item.lsb)].caption;
                // Gives the operand's bits already at their place in the register, or an error
                // text. The assertion stops at the first operand that is not understood, because
                // the sum of the remaining ones could not match any more.
                const auto setting = tessarin::resolveSetting(reg, view, operand);
                ASSERT_TRUE(setting.error.empty()) << setting.error << " for " << operand;
                // OR is enough to put the value together because each item contributes its own
                // bits. A field that came back at the wrong place, or with the wrong value, leaves
                // the result different from the value that was decoded.
                encoded |= setting.bits;
            }
            EXPECT_EQ(encoded, value) << std::hex << pattern;
        }
    }
}

// The last argument names each instance after its header, so a failure reads as a vendor's style
// and not as an index into the table.
INSTANTIATE_TEST_SUITE_P(Fixtures, VendorStyles, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             // "headers/cmsis_spix.h" loses the folder first and becomes
                             // "cmsis_spix.h", then everything from the first dot on, which leaves
                             // "cmsis_spix". gtest refuses names that repeat or that contain
                             // characters such as a slash or a dot.
                             std::string name = info.param.file;
                             name = name.substr(name.find('/') + 1);
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

// The descriptions vendors write beside their declarations, kept in the
// profile: a register's or field's own comment first, boilerplate skipped.
TEST(HeaderImport, DescriptionsComeFromTheCommentsBesideTheDeclarations)
{
    // One description to look up. An empty description is an expectation of its own: PARITY has to
    // come out with none, rather than with text that belongs to something else in the header.
    struct Case {
        const char* file;
        const char* reg;
        const char* field; // "" for the register's own
        const char* description;
    };
    const Case cases[] = {
        {"headers/cmsis_spix.h", "SPIX_STAT", "", "SPIX status register"},
        {"headers/nxp_lpspix.h", "LPSPIX_SR", "", "Status"},
        {"headers/esp_uartx.h", "UARTX_CLKDIV", "CLKDIV_FRAG", "The fractional part of the divider."},
        {"headers/nxp_lpspix.h", "LPSPIX_CR", "MEN", "Module Enable"},
        {"headers/gd32_usartx.h", "USART_BAUD", "", "USART baud rate register"},
        {"headers/iodefine_scix.h", "SCIX_SMR", "", "Serial mode register"},
        {"headers/cmsis_spix.h", "SPIX_CTRL", "BAUD_DIV", "Baud rate divider"},
        {"headers/asf_tcx.h", "TCX_STATUS", "", "Offset: 0x0B (R/ 8) Status"},
        {"headers/asf_tcx.h", "TCX_CTRLA", "MODE", "Timer Counter Mode"},
        {"headers/asf_tcx.h", "TCX_CTRLA", "PRESCALER", "Prescaler"},
        {"headers/nordic_uartx.h", "UARTX_CONFIG", "", "Configuration of parity, flow control and stop bits"},
        {"headers/nordic_uartx.h", "UARTX_CONFIG", "PARITY", ""},
        {"headers/pico_pwmx.h", "PWMX_CH0_CSR", "PH_ADV", "Advance the phase of the counter by 1 count"},
    };
    // Each row imports its header anew, even where several rows name the same one, so a row can be
    // added, moved or removed without regard to the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reg) + " " + c.field);
        const auto result = tessarin::importHeaderFile(kData + c.file);
        const auto* profile = import_test::find(result, "", c.reg);
        ASSERT_NE(profile, nullptr);
        // Taken by value, so the description outlives the layout that readBack() returned; the
        // field pointer found below points into this copy.
        const auto reg = import_test::readBack(*profile).description;
        // A row with an empty field name asks for the register's own description and is done here;
        // the lookup below would search for a field with an empty name and fail.
        if (!*c.field) {
            EXPECT_EQ(reg.description, c.description);
            continue;
        }
        const auto* field = fieldNamed(reg, c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->description, c.description);
    }
    // A header that is not UTF-8 is ISO-8859-1, as the profile reader takes it.
    const auto latin1 = tessarin::importHeaderText("#define T_CR_WAIT (1u << 2) /*!< 10 \xB5s */\n", "t.h");
    // The byte B5 is the micro sign in ISO-8859-1 but no valid UTF-8 on its own, which is what
    // tells the two apart here. In the literal above, the escape ends before the s because s is no
    // hexadecimal digit; a unit starting with a letter from a to f would be swallowed by it.
    ASSERT_EQ(latin1.profiles.size(), 1u);
    EXPECT_EQ(import_test::readBack(latin1.profiles[0]).description.fields.at(0).description, "10 \u00B5s");

    // A comment above a field's macro is its own only with no #define between.
    for (const auto& [text, description] : std::vector<std::pair<std::string, std::string>>{
             {"/* description: Turns it on. */\n#define T_CR_EN (1u << 0)\n", "Turns it on."},
             {"/* description: Turns it on. */\n#define T_CR_X 7\n#define T_CR_EN (1u << 0)\n", ""}}) {
        // The two headers differ only in the line between the comment and the field's macro. Both
        // must still give one register with a field, so it is the description alone that the extra
        // #define takes away.
        const auto parted = tessarin::importHeaderText(text, "t.h");
        ASSERT_EQ(parted.profiles.size(), 1u) << text;
        EXPECT_EQ(import_test::readBack(parted.profiles[0]).description.fields.at(0).description, description) << text;
    }

    // Enumerated values keep descriptions of their own as well. FRAME_FMT has three, and the
    // second one, TI, is looked at; the count is asserted first so that index 1 exists.
    const auto spix = tessarin::importHeaderFile(kData + "headers/cmsis_spix.h");
    const auto ctrl = import_test::readBack(*import_test::find(spix, "", "SPIX_CTRL")).description;
    const auto* frame = fieldNamed(ctrl, "FRAME_FMT");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->enums.size(), 3u);
    EXPECT_EQ(frame->enums[1].description, "TI frames");
}

TEST(HeaderImport, RegistersOfTheHeaderAsTheWindowShowsThem)
{
    // A smaller header checked in the form the window shows it, cell by cell, without a table of
    // fields. UARTX_CR has gaps between its fields, and cells not listed are expected to be
    // hidden.
    const auto result = tessarin::importHeaderFile(kData + "tspr/regs.h");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.profiles.size(), 2u);

    const auto* cr = import_test::find(result, "", "UARTX_CR");
    ASSERT_NE(cr, nullptr);
    // Two fields of one bit and two wider ones: PAR takes bits 8 and 9, BAUD bits 28 to 31, up to
    // the top of a 32-bit register. The index in brackets starts at 0 for each field, so bit 31
    // reads "BAUD[3]".
    EXPECT_EQ(import_test::cells(import_test::readBack(*cr)),
              expectCells({{0, "EN"}, {3, "TE"}, {8, "PAR[0]"}, {9, "PAR[1]"}, {28, "BAUD[0]"}, {29, "BAUD[1]"},
                           {30, "BAUD[2]"}, {31, "BAUD[3]"}}));
    const auto* sr = import_test::find(result, "", "UARTX_SR");
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*sr)), expectCells({{5, "RXNE"}, {7, "TXE"}}));

    // Named with their line; the alias, guard and function-like macro are not.
    const std::vector<std::string> expected = {
        kData + "tspr/regs.h:6: UARTX_BASE: not a bit position, mask or shifted bit",
        kData + "tspr/regs.h:25: UARTX_CR_BAD_Msk: mask is not one run of bits within 64",
        kData + "tspr/regs.h:26: LONELY_Pos: no LONELY_Msk beside it, so its width is unknown",
    };
    // Compared whole and in order, path and line number included. A line added to or taken from
    // regs.h above one of these macros moves its number, and the expected text has to follow.
    EXPECT_EQ(result.notes, expected);
}

// Headers written to hurt: each takes a moment and names what it refuses.
TEST(HeaderImport, CraftedHeadersEndQuicklyAndAreNamed)
{
    // Each macro names the one before four times: 4^17 expansions unless
    // each macro is worked out once. Past the depth any header needs they
    // are refused, and the whole family is one note.
    std::string chain = "#define R_A0 (1u << 3)\n";
    for (int i = 1; i <= 17; ++i) {
        const std::string previous = "R_A" + std::to_string(i - 1);
        chain += "#define R_A" + std::to_string(i) + " (" + previous + "|" + previous + "|" + previous + "|" +
                 previous + ")\n";
    }
    const auto chained = tessarin::importHeaderText(chain, "t.h");
    ASSERT_EQ(chained.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(chained.profiles[0])), expectCells({{3, "A0"}}));
    EXPECT_EQ(chained.notes, std::vector<std::string>{"t.h:17: R_* (2 macros: R_A16, R_A17): R_A16: value is not a "
                                                      "constant this import reads: (R_A15|R_A15|R_A15|R_A15)"});

    // The same chain, each macro naming the one before twice, written from
    // its far end: read top down, that once recursed once per macro and
    // overflowed the stack.
    constexpr int kLinks = 30000;
    // Written from R_A30000 down to R_A1, with R_A0 last, so the first line read depends on all
    // the lines after it. The import therefore cannot rely on having met a macro's parts before
    // the macro itself.
    std::string reversed;
    for (int i = kLinks; i >= 1; --i) {
        const std::string previous = "R_A" + std::to_string(i - 1);
        reversed += "#define R_A" + std::to_string(i) + " (" + previous + "|" + previous + ")\n";
    }
    reversed += "#define R_A0 (1u << 3)\n";
    const auto backwards = tessarin::importHeaderText(reversed, "t.h");
    ASSERT_EQ(backwards.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(backwards.profiles[0])), expectCells({{3, "A0"}}));
    ASSERT_FALSE(backwards.notes.empty());
    EXPECT_NE(backwards.notes.front().find("t.h:1: R_* (29985 macros: R_A30000, R_A29999, R_A29998, ...)"),
              std::string::npos)
        << backwards.notes.front();

    // Parentheses by the hundred thousand once overflowed the stack.
    const std::string deep = "#define R_X_N " + std::string(100000, '(') + "1u << 2" + std::string(100000, ')') + "\n";
    // The expression inside is an ordinary 1u << 2 and the parentheses balance, so the nesting
    // alone is the reason for refusal. The macro is then named as one whose value is not a
    // constant, and no profile is made from it.
    const auto nested = tessarin::importHeaderText(deep, "t.h");
    EXPECT_TRUE(nested.profiles.empty());
    ASSERT_EQ(nested.notes.size(), 2u);
    EXPECT_NE(nested.notes[0].find("R_X_N: value is not a constant"), std::string::npos);

    // Notes past the thousandth are counted, as for an SVD file.
    std::string many;
    // V0 to V1499 are plain numbers without a register name in them, and each one is due a note of
    // its own, unlike the chains above, whose names share a family.
    for (int i = 0; i < 1500; ++i)
        many += "#define V" + std::to_string(i) + " " + std::to_string(i) + "\n";
    const auto counted = tessarin::importHeaderText(many, "t.h");
    // The first 1000 notes are kept, then come two that are not subject to the limit: that nothing
    // was imported, at index 1000, and how many were left out, at index 1001. 1500 - 1000 gives
    // the 500 in its text.
    ASSERT_EQ(counted.notes.size(), 1002u);
    // rfind() with a start of 0 can match only at the very beginning, so comparing with 0 tests
    // that the note starts with this text; the reason after it is not checked here.
    EXPECT_EQ(counted.notes[1000].rfind("t.h: nothing imported", 0), 0u) << counted.notes[1000];
    EXPECT_EQ(counted.notes[1001], "t.h: ... and 500 more notes not shown");

    // Structures inside structures by the thousand, and a wrapper that
    // calls itself.
    const std::string structs = "typedef struct {" + std::string(50000, '{') + "} X_Type;\n" +
                                "#define W(x) W(x)\n#define X_A_Pos 0\n#define X_A_Msk W(1)\n";
    // The braces are opened 50000 times and closed once, and W(1) expands to itself, so neither
    // the structure nor the mask can be worked out. What is asked for is that the import ends,
    // makes no profile and says something; the wording is left open.
    const auto odd = tessarin::importHeaderText(structs, "t.h");
    EXPECT_TRUE(odd.profiles.empty());
    EXPECT_FALSE(odd.notes.empty());
}

// Whatever the style, what is imported is named as the header names it:
// no ending of a field's macro family left in a field's name, no register
// named with a leading underscore or after a family's helper macro.
TEST(HeaderImport, NoStyleYieldsNamesOfAnotherStylesFamilies)
{
    // The endings that the different styles put behind a field's name to say which part of it a
    // macro gives. When a style with a new ending is supported, adding it here makes this test
    // look for it in all the fixtures.
    const std::vector<std::string> endings = {"_M", "_S", "_V", "_Pos", "_Msk", "_SHIFT", "_MASK", "_POSITION",
                                              "_LENGTH", "_LSB", "_MSB", "_BITS", "_DEFAULT", "_RESETVALUE"};
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // the ending it would wrap to a huge position, and compare() would throw.
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    // Goes over the same fixtures as the parameterised tests but looks at all their names with one
    // set of rules, independent of the tables. The nested traces give the header and the register
    // when a name breaks a rule.
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const auto result = tessarin::importHeaderFile(kData + fixture.file);
        for (const auto& profile : result.profiles) {
            SCOPED_TRACE(profile.name);
            EXPECT_NE(profile.reg.name.front(), '_');
            for (const std::string& end : endings)
                EXPECT_FALSE(endsWith(profile.reg.name, end));
            for (const auto& field : profile.reg.fields) {
                // A field called just M or S does not end in "_M" or "_S", so the endings below
                // would let it pass. These two comparisons catch the case where the name was cut
                // right before the ending.
                EXPECT_NE(field.name, "M");
                EXPECT_NE(field.name, "S");
                for (const std::string& end : endings)
                    EXPECT_FALSE(endsWith(field.name, end)) << field.name;
                // A macro ending in _DEFAULT gives the field's value after reset and not a choice
                // the field offers, so it must not turn up among the enumerated values.
                for (const auto& value : field.enums)
                    EXPECT_NE(value.name, "DEFAULT") << field.name;
            }
        }
    }
}

// #include "..." reads the headers beside the imported one and in the
// folders given with -I, each once and not too deep; never a file outside
// them, whatever the path or a link says.
TEST(HeaderImport, IncludesStayInsideTheFoldersTheUserNamed)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs that go on at the same time apart. Three folders are made
    // below it: dev holds the imported header, inc is given as a search folder in one of the
    // imports, and secret is never given.
    const fs::path root = fs::temp_directory_path() / ("tessarin-include-" + std::to_string(::getpid()));
    // A process number can come round again, so a folder left by a run that ended early is removed
    // before the files are written; otherwise creating the link below could fail because it
    // exists.
    fs::remove_all(root);
    fs::create_directories(root / "dev" / "sub");
    fs::create_directories(root / "inc");
    fs::create_directories(root / "secret");
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before any import reads it.
    auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(root / "secret" / "outside.h", "#define R_X_OUT_Msk (1u << 9)\n");
    // link.h lies in the allowed folder and only its target does not. A check that looked at the
    // path as written would let it through, so this tells such a check from one that follows the
    // link.
    fs::create_symlink(root / "secret" / "outside.h", root / "dev" / "link.h");
    // Includes main.h again, which is the file being imported. Since a file is read once, this
    // ends there and does not go round for ever, and POS_A still becomes known.
    write(root / "dev" / "sub" / "beside.h", "#include \"../main.h\"\n#define POS_A 2\n");
    // Found only when inc is among the search folders. WIDE(1u) is then (1u << 2), the mask of bit
    // 2, which agrees with the position POS_A gives.
    write(root / "inc" / "plat.h", "#define WIDE(x) ((x) << 2)\n");
    std::string chain;
    // c0.h includes c1.h and so on, each defining its DEEP macro after the include. With main.h
    // including c0.h, the files c0.h to c7.h are the eight allowed; c8.h is refused. So DEEP7 is
    // defined and DEEP8 is not, which main.h turns into a field D at bit 5 and no field E.
    for (int i = 0; i < 12; ++i)
        write(root / "dev" / ("c" + std::to_string(i) + ".h"),
              "#include \"c" + std::to_string(i + 1) + ".h\"\n#define DEEP" + std::to_string(i) + " 1\n");
    write(root / "dev" / "main.h",
          "#include \"sub/beside.h\"\n#include <plat.h>\n#include \"../secret/outside.h\"\n#include \"link.h\"\n"
          "#include \"c0.h\"\n#define R_X_A_Pos POS_A\n#define R_X_A_Msk WIDE(1u)\n"
          "#ifdef DEEP7\n#define R_X_D (1u << 5)\n#endif\n#ifdef DEEP8\n#define R_X_E (1u << 6)\n#endif\n");

    // The same header is imported twice, without and with the search folder. Both imports are
    // finished before the folder is removed, and the checks use only the results, so a failing
    // assertion leaves no files behind.
    const auto alone = tessarin::importHeaderFile(wxString::FromUTF8((root / "dev" / "main.h").string()));
    const auto withInc =
        tessarin::importHeaderFile(wxString::FromUTF8((root / "dev" / "main.h").string()), {(root / "inc").string()});
    fs::remove_all(root);

    // Without -I, WIDE() is unknown and the mask cannot be read.
    ASSERT_EQ(alone.profiles.size(), 1u);
    // Field D is there in this import too: the header goes on being read after an include that
    // could not be found, and the one unreadable mask costs field A alone.
    EXPECT_EQ(import_test::cells(import_test::readBack(alone.profiles[0])), expectCells({{5, "D"}}));
    ASSERT_EQ(withInc.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(withInc.profiles[0])),
              expectCells({{2, "A"}, {5, "D"}}));
    // Joined into one text because the checks ask whether a note is there and not at which
    // position. Printing the text with a failure shows all the notes at once.
    std::string notes;
    for (const auto& note : withInc.notes)
        notes += note + "\n";
    EXPECT_NE(notes.find(":3: #include \"../secret/outside.h\": outside the header's folder"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find(":4: #include \"link.h\": outside the header's folder"), std::string::npos) << notes;
    EXPECT_NE(notes.find(":5: an included file's #include \"c8.h\": more than 8 files deep"), std::string::npos)
        << notes;
    // R_X_OUT is defined only in the file outside the folders. Its name turning up in any note
    // would mean that the file had been read, even though no field came of it.
    EXPECT_EQ(notes.find("R_X_OUT"), std::string::npos) << notes;
}

// An included file can define far more macros than the header's own
// #define lines let the import expect; those met before the growth and
// those after stay known to #ifdef, #if and #undef alike.
TEST(HeaderImport, IncludedMacrosPastTheHeadersOwnCountStayKnown)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tessarin-many-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::string many;
    // 2000 macros against a handful in main.h itself. The values run from 0 to 31 and start again,
    // so each is usable as a bit number, and a mix-up between macros shows as a wrong bit.
    for (int i = 0; i < 2000; ++i)
        many += "#define MANY_" + std::to_string(i) + " " + std::to_string(i % 32) + "\n";
    std::ofstream(root / "many.h") << many;
    std::ofstream(root / "main.h") << "#define EARLY 1\n#include \"many.h\"\n#undef MANY_7\n"
                                      "#if defined(EARLY) && MANY_1999 == 15 && MANY_0 == 0\n"
                                      "#define R_X_A (1u << MANY_3)\n#endif\n"
                                      "#ifdef MANY_1000\n#define R_X_B (1u << MANY_1001)\n#endif\n"
                                      "#ifndef MANY_7\n#define R_X_C (1u << MANY_12)\n#endif\n";
    const auto result = tessarin::importHeaderFile(wxString::FromUTF8((root / "main.h").string()));
    fs::remove_all(root);

    // Each field depends on a different lookup. A needs EARLY, from before the include, along with
    // MANY_1999, which is 1999 % 32 = 15, and MANY_0. B needs MANY_1000 and sits at 1001 % 32 = 9.
    // C needs the #undef of MANY_7 to have worked and sits at 12.
    ASSERT_EQ(result.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(result.profiles[0])),
              expectCells({{3, "A"}, {9, "B"}, {12, "C"}}));
}

// A name or parameter list longer than any header's (64 KiB) is no macro
// the import reads; the rest of the header imports as it would without it.
TEST(HeaderImport, AMacroNamePastWhatAMacroHoldsIsPassedOver)
{
    // 70000 characters are more than the 65536 of 64 KiB. The length is used once as a macro's
    // name and once as a parameter list.
    const std::string longName(70000, 'L');
    const std::string header = "#define " + longName + " 1\n#define F(" + std::string(70000, 'p') + ") 2\n" +
                               "#ifndef " + longName + "\n#define R_X_A (1u << 2)\n#endif\n";
    const auto result = tessarin::importHeaderText(header, "t.h");
    // The field stands inside an #ifndef of the long name, so it is kept only if that name counts
    // as not defined. It also shows that the lines after the two macros are read as usual.
    ASSERT_EQ(result.profiles.size(), 1u);
    EXPECT_EQ(import_test::cells(import_test::readBack(result.profiles[0])), expectCells({{2, "A"}}));
}

// As many files as an SVD import may make, and no more; fields of the
// registers already taken still land after the limit.
TEST(HeaderImport, RegistersStopAtTheSameLimitAsSvd)
{
    std::string header;
    for (int i = 0; i <= 65536; ++i)
        header += "#define R" + std::to_string(i) + "_F (1u << 0)\n";
    // Comes after the limit was reached but belongs to R0, which was taken first. It has to land
    // there as field G at bit 1, so the limit holds for new registers and does not end the import.
    header += "#define R0_G (1u << 1)\n";
    const auto result = tessarin::importHeaderText(header, "t.h");
    EXPECT_EQ(result.profiles.size(), 65536u);
    EXPECT_EQ(result.notes,
              std::vector<std::string>{"t.h:65537: more than 65536 registers; the rest are not imported"});
    // The first register shows that fields are still added after the limit, and the lookup of
    // R65536 that the one past it was left out rather than taken in place of another.
    const auto* first = import_test::find(result, "", "R0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(import_test::cells(import_test::readBack(*first)), expectCells({{0, "F"}, {1, "G"}}));
    EXPECT_EQ(import_test::find(result, "", "R65536"), nullptr);
}

// A register the header declares on its own (here by its offset and reset
// macros) is worth a profile without fields: all its bits shown, its reset
// value kept.
TEST(HeaderImport, DeclaredRegisterWithoutFieldsShowsEveryBit)
{
    // Neither macro gives a bit, yet the two endings _OFFSET and _RESET agree on the name SYS_ID,
    // and that is enough to declare the register. No note is expected, so both macros count as
    // understood.
    const auto result = tessarin::importHeaderText("#define SYS_ID_OFFSET 0x10\n#define SYS_ID_RESET 0x1234\n", "t.h");
    EXPECT_TRUE(result.notes.empty());
    ASSERT_EQ(result.profiles.size(), 1u);
    EXPECT_EQ(result.profiles[0].name, "SYS_ID");
    const auto layout = import_test::readBack(result.profiles[0]);
    EXPECT_EQ(layout.description.resetValue, std::optional<std::uint32_t>(0x1234));
    EXPECT_TRUE(layout.description.fields.empty());
    // With no field to name them, the bits keep the captions a plain profile has, "1 << 0", "1 <<
    // 1" and so on. This is the opposite of a register with fields, where the bits outside the
    // fields are hidden.
    for (int bit = 0; bit < tessarin::kRegisterBits; ++bit)
        EXPECT_EQ(import_test::cells(layout)[static_cast<std::size_t>(bit)], "1 << " + std::to_string(bit));
}

// A header of a few lines written into the table itself, with what has to come of it. gtest
// numbers these cases by their place in the table, so the name is there to say which rule the row
// is about.
struct HeaderCase {
    const char* name;
    const char* text;
    const char* registerName;             // of the one profile; "" for none
    std::map<int, std::string> captions;  // of that profile
    std::vector<std::string> notes;       // each a part of one note, in order
};

// One class for headers that give a profile and for headers that are refused; the row itself tells
// which, by whether it names a register.
class HeaderForms : public ::testing::TestWithParam<HeaderCase>
{
};

// Imports the row's text under the name "t.h", which is why the expected notes start with it.
// Refused macros are reported as notes and not as an error, so the error has to be empty even for
// rows from which nothing is imported.
TEST_P(HeaderForms, MapOrAreNamed)
{
    const HeaderCase& c = GetParam();
    const auto result = tessarin::importHeaderText(c.text, "t.h");
    ASSERT_TRUE(result.error.empty());
    if (!*c.registerName) {
        EXPECT_TRUE(result.profiles.empty());
    } else {
        // Exactly one profile: a field whose name was cut at the wrong place would show up here as
        // a second register. The captions then fix both where the fields lie and how the rest of
        // the macro name was split.
        ASSERT_EQ(result.profiles.size(), 1u);
        EXPECT_EQ(result.profiles[0].name, c.registerName);
        EXPECT_EQ(import_test::cells(import_test::readBack(result.profiles[0])), expectCells(c.captions));
    }
    // The number of notes is part of what is tested. A macro reported twice, or a family reported
    // once per member, fails here before the texts are compared.
    ASSERT_EQ(result.notes.size(), c.notes.size()) << (result.notes.empty() ? "" : result.notes.front());
    for (std::size_t i = 0; i < c.notes.size(); ++i)
        EXPECT_NE(result.notes[i].find(c.notes[i]), std::string::npos) << result.notes[i];
}

// The start of the note that closes an import without a profile. It ends before the reason, so
// rows use it where the reason is not their subject; rows about the reason spell it out instead.
const char* const kNothing = "t.h: nothing imported: ";

// Each row is one rule, kept as small as the rule allows. In the first, the position 010 is octal
// and so 8, and 0x3 shifted there covers bits 8 and 9. In the second, the mask 0x30 alone gives
// both numbers: its lowest set bit is 4 and it is two bits long. A row for a refused macro has to
// list its note, and with nothing else in the header also the closing note.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderForms,
    ::testing::Values(
        HeaderCase{"octal and hex literals", "#define R_X_A_Pos 010\n#define R_X_A_Msk (0x3u << R_X_A_Pos)\n", "R_X",
                   {{8, "A[0]"}, {9, "A[1]"}}, {}},
        HeaderCase{"mask as a literal", "#define R_X_B_Msk 0x00000030UL\n", "R_X", {{4, "B[0]"}, {5, "B[1]"}}, {}},
        HeaderCase{"continued across a comment", "#define R_X_C_Msk /* a\n comment */ (1UL << \\\n 31)\n", "R_X",
                   {{31, "C"}}, {}},
        HeaderCase{"or of shifts", "#define R_X_D ((1u << 2) | (1u << 3))\n", "R_X", {{2, "D[0]"}, {3, "D[1]"}}, {}},
        HeaderCase{"cast", "#define R_X_I ((uint32_t)1 << 2)\n", "R_X", {{2, "I"}}, {}},
        HeaderCase{"wrapper the header defines", "#define BIT(n) (1UL << (n))\n#define R_X_W BIT(9)\n", "R_X",
                   {{9, "W"}}, {}},
        // What the preprocessor keeps.
        HeaderCase{"#if, #elif and #else keep one branch",
                   "#define LE\n#if defined(LE) && 2 > 1 && !defined RX\n#define R_X_A (1u << 1)\n"
                   "#elif 1\n#define R_X_A (1u << 2)\n#else\n#define R_X_A (1u << 3)\n#endif\n",
                   "R_X", {{1, "A"}}, {}},
        HeaderCase{"an endianness switch keeps the little-endian branch",
                   "#ifdef __BIG_ENDIAN__\n#define R_X_A (1u << 7)\n#else\n#define R_X_A (1u << 0)\n#endif\n"
                   "#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__\n#define R_X_B (1u << 1)\n#endif\n",
                   "R_X", {{0, "A"}, {1, "B"}}, {}},
        HeaderCase{"#undef", "#define R_X_B (1u << 4)\n#undef R_X_B\n#define R_X_A (1u << 0)\n", "R_X", {{0, "A"}}, {}},
        HeaderCase{"a condition this import cannot read keeps its first branch",
                   "#if __has_include(<x.h>)\n#define R_X_A (1u << 0)\n#else\n#define R_X_A (1u << 1)\n#endif\n",
                   "R_X", {{0, "A"}}, {"t.h:1: #if __has_include(<x.h>): not a condition this import reads"}},
        HeaderCase{"a helper defined nowhere has its usual meaning, noted once",
                   "#define R_X_A_Pos 4\n#define R_X_A_Msk (_u(0x3) << R_X_A_Pos)\n#define R_X_B_Msk _u(0x1)\n",
                   "R_X", {{0, "B"}, {4, "A[0]"}, {5, "A[1]"}},
                   {"t.h: _u is not defined in the header or the files it includes; read with the usual meaning"}},
        HeaderCase{"64-bit helpers and suffixes",
                   "#define R_X_A GENMASK_ULL(3, 0)\n#define R_X_B BIT_ULL(5)\n#define R_X_C (0x1ULL << 7)\n", "R_X",
                   {{0, "A[0]"}, {1, "A[1]"}, {2, "A[2]"}, {3, "A[3]"}, {5, "B"}, {7, "C"}},
                   {"t.h: BIT_ULL and GENMASK_ULL are not defined"}},
        HeaderCase{"a shift amount is never a mask",
                   "#define R_X_A_S 3\n#define R_X_A_M (1u << 3)\n#define R_X_B_S 5\n", "R_X", {{3, "A"}},
                   {"t.h:3: R_X_B_S: not a bit position"}},
        HeaderCase{"_POSITION with _LENGTH, _LSB with _MSB",
                   "#define R_X_A_POSITION 4\n#define R_X_A_LENGTH 2\n#define R_X_B_LSB 8\n#define R_X_B_MSB 9\n",
                   "R_X", {{4, "A[0]"}, {5, "A[1]"}, {8, "B[0]"}, {9, "B[1]"}}, {}},
        HeaderCase{"a _REG_OFFSET constant is no register",
                   "#define UARTY_REG_OFFSET 0x1000\n#define UARTY_CR_EN (1u << 0)\n#define UARTY_CR_TE (1u << 3)\n",
                   "UARTY_CR", {{0, "EN"}, {3, "TE"}}, {"t.h:1: UARTY_REG_OFFSET: not a bit position"}},
        HeaderCase{"a leading underscore is not the register's",
                   "#define _R_X_A_SHIFT 2\n#define _R_X_A_MASK 0xC\n#define R_X_A_DEFAULT (_R_X_A_DEFAULT << 2)\n"
                   "#define _R_X_A_DEFAULT 0x1\n#define _R_X_A_ON 0x2\n#define R_X_A_ON (_R_X_A_ON << 2)\n",
                   "R_X", {{2, "A[0]"}, {3, "A[1]"}}, {}},
        HeaderCase{"_SHIFT with _WIDTH, and _WIDTH alone a field's own name",
                   "#define R_X_A_SHIFT 4\n#define R_X_A_WIDTH 2\n#define R_X_BUS_WIDTH (1u << 8)\n", "R_X",
                   {{4, "A[0]"}, {5, "A[1]"}, {8, "BUS_WIDTH"}}, {}},
        HeaderCase{"_WIDTH and _MASK disagree: the mask is kept",
                   "#define R_X_A_SHIFT 4\n#define R_X_A_WIDTH 3\n#define R_X_A_MASK (3u << 4)\n", "R_X",
                   {{4, "A[0]"}, {5, "A[1]"}}, {"t.h:2: R_X_A_WIDTH: the mask is 2 bits wide but R_X_A_WIDTH is 3"}},
        HeaderCase{"_S with _V", "#define R_X_A_V 0x7\n#define R_X_A_S 2\n", "R_X",
                   {{2, "A[0]"}, {3, "A[1]"}, {4, "A[2]"}}, {}},
        HeaderCase{"guards, qualifiers and function-like macros describe nothing",
                   "#ifndef G_H\n#define G_H\n#define __IO volatile\n#define R_X_L(n) ((n) << 2)\n"
                   "#  define R_X_M (1 << 6)\n",
                   "R_X", {{6, "M"}}, {}},
        // What is refused, one note per family.
        HeaderCase{"mask and position disagree", "#define R_X_E_Pos 3\n#define R_X_E_Msk (1u << 4)\n", "", {},
                   {"t.h:2: R_X_E_Msk: mask starts at bit 4 but R_X_E_Pos is 3", kNothing}},
        HeaderCase{"shift too far to compute", "#define R_X_G (1u << 99)\n", "", {},
                   {"R_X_G: value shifts by its type's width or more, which C leaves undefined: (1u << 99)",
                    kNothing}},
        HeaderCase{"self-reference", "#define R_X_H_Msk R_X_H_Msk\n", "", {}, {"not a constant", kNothing}},
        HeaderCase{"no register part", "#define SOLO (1u << 2)\n", "", {},
                   {"SOLO: no register name in front of the field", "no field macro could be placed"}},
        HeaderCase{"nothing that describes bits", "#define VERSION 3\n#define NAME \"x\"\n", "", {},
                   {"VERSION: not a bit position", "NAME: value is not a constant",
                    "none of its macros describes a register's bits"}},
        HeaderCase{"empty", "/* nothing */\n", "", {}, {"t.h: nothing imported: the header defines no macro"}},
        HeaderCase{"overlap", "#define R_X_J (3u << 0)\n#define R_X_K (1u << 1)\n", "R_X", {{0, "J[0]"}, {1, "K"}},
                   {"R_X_K: overlaps R_X_J"}},
        HeaderCase{"a field's macros are one note",
                   "#define R_X_A_Pos 0\n#define R_X_A_Msk (3u << 0)\n#define R_X_A_P 0x10\n#define R_X_A_Q 0x20\n",
                   "R_X", {{0, "A[0]"}, {1, "A[1]"}},
                   {"t.h:3: R_X_A_* (2 macros: R_X_A_P, R_X_A_Q): R_X_A_P: 0x10 does not fit"}},
        HeaderCase{"one value, two names", "#define R_X_A_Pos 0\n#define R_X_A_Msk (3u << 0)\n"
                                           "#define R_X_A_ON 1u\n#define R_X_A_YES 1u\n",
                   "R_X", {{0, "A[0]"}, {1, "A[1]"}}, {"R_X_A_YES: value 1 of A is named ON already"}},
        HeaderCase{"NAME_n: a bit of the field, a value, or clear of it a field of its own",
                   "#define R_X_A_Pos 4\n#define R_X_A_Msk (3u << 4)\n#define R_X_A_0 (1u << 4)\n"
                   "#define R_X_A_1 (1u << 5)\n#define R_X_A_3 (3u << 4)\n#define R_X_A_5 (1u << 7)\n",
                   "R_X", {{4, "A[0]"}, {5, "A[1]"}, {7, "A_5"}}, {}},
        HeaderCase{"no mask beside a position", "#define R_X_A_SHIFT 3\n#define R_X_B (1u << 0)\n", "R_X", {{0, "B"}},
                   {"R_X_A_SHIFT: no R_X_A_MASK beside it"}},
        HeaderCase{"MSB and mask disagree",
                   "#define R_X_A_LSB 0\n#define R_X_A_MSB 3\n#define R_X_A_BITS 0x7\n#define R_X_B (1u << 4)\n",
                   "R_X", {{4, "B"}}, {"R_X_A_MSB: mask ends at bit 2 but R_X_A_MSB is 3"}},
        HeaderCase{"an access this import does not know",
                   "#define R_X_A_LSB 0\n#define R_X_A_BITS 0x1\n#define R_X_A_ACCESS \"RX\"\n", "R_X", {{0, "A"}},
                   {"R_X_A_ACCESS: access \"RX\" is not one this import knows"}},
        // Where the register's name ends, from the header's structure.
        HeaderCase{"structure stem without its vendor prefix",
                   "typedef struct { __IOM uint32_t EVENTS_END; } NRF_TWI_Type;\n"
                   "#define TWI_EVENTS_END_EVENTS_END_Pos (0UL)\n#define TWI_EVENTS_END_EVENTS_END_Msk (0x1UL << 0)\n",
                   "TWI_EVENTS_END", {{0, "EVENTS_END"}}, {}},
        HeaderCase{"instance name in front of the member",
                   "typedef struct { uint32_t RX_CFG; } Port;\n#define PORTA ((Port *) 0x40000000)\n"
                   "#define PORTA_RX_CFG_PULL_UP (1u << 4)\n",
                   "PORTA_RX_CFG", {{4, "PULL_UP"}}, {}},
        HeaderCase{"register named in a comment",
                   "/* Bit definition for PWR_CTRL_REG register */\n#define PWR_CTRL_REG_LP_EN_Pos 2\n"
                   "#define PWR_CTRL_REG_LP_EN_Msk (1u << 2)\n",
                   "PWR_CTRL_REG", {{2, "LP_EN"}}, {}},
        HeaderCase{"register from its accessor",
                   "#define TMR_CNT_HI MMIO16(0x40001000)\n#define TMR_CNT_HI_VAL_SHIFT 0\n"
                   "#define TMR_CNT_HI_VAL_MASK 0xFFF\n#define TMR_CNT_HI_VAL_OVF (1 << 15)\n",
                   "TMR_CNT_HI", {{0, "VAL[0]"},  {1, "VAL[1]"},  {2, "VAL[2]"}, {3, "VAL[3]"}, {4, "VAL[4]"},
                                  {5, "VAL[5]"},  {6, "VAL[6]"},  {7, "VAL[7]"}, {8, "VAL[8]"}, {9, "VAL[9]"},
                                  {10, "VAL[10]"}, {11, "VAL[11]"}, {15, "VAL_OVF"}},
                   {}},
        HeaderCase{"a register's own offset beside a bit named like it",
                   "typedef struct { uint32_t CTRL; } WDX_TypeDef;\n#define WDX_CTRL_OFFSET 0x10\n"
                   "#define WDX_CTRL_RESET (1u << 3)\n",
                   "WDX_CTRL", {{3, "RESET"}}, {}},
        HeaderCase{"a stray byte in a bitfield union names no field",
                   "typedef union { struct { uint8_t A:1; uint8_t \xBA:1; } bit; uint8_t reg; } T_S_Type;\n", "T_S",
                   {{0, "A"}}, {}},
        HeaderCase{"a field past an 8-bit register",
                   "typedef struct { volatile uint8_t CR; } SPIQ_TypeDef;\n#define SPIQ_CR_ON (1u << 0)\n"
                   "#define SPIQ_CR_BIG (1u << 9)\n",
                   "SPIQ_CR", {{0, "ON"}}, {"SPIQ_CR_BIG: bits 9..9 are past the 8-bit register SPIQ_CR"}},
        // Without structure: the shortest prefix that names a field directly
        // or gathers fields that do not overlap.
        HeaderCase{"fields with underscores, no structure",
                   "#define DMAX_CFG_CH_EN (1u << 0)\n#define DMAX_CFG_CH_PRIO (3u << 1)\n"
                   "#define DMAX_CFG_BURST_LEN (7u << 4)\n",
                   "DMAX_CFG", {{0, "CH_EN"}, {1, "CH_PRIO[0]"}, {2, "CH_PRIO[1]"}, {4, "BURST_LEN[0]"},
                                {5, "BURST_LEN[1]"}, {6, "BURST_LEN[2]"}},
                   {}}));

// Registers of 64 bits: declared so, or with fields or a reset value past
// bit 31 where nothing declares them 32 bits wide; and the masks of 64 bits
// headers write.
struct WideCase {
    const char* name;
    const char* text;
    const char* registerName;
    // The register's width as the profile states it. The number of cells follows from it: 64 for a
    // register wider than 32 bits and 32 otherwise.
    int width;                           // of the one profile
    std::map<int, std::string> captions; // of its 64 or 32 cells
    // Held in 64 bits so that a value past bit 31 is compared in full. Empty where the header
    // gives no reset value.
    std::optional<std::uint64_t> reset;
    std::vector<std::string> notes;      // each a part of one note, in order
};

// Separate from HeaderForms because these rows also state a width and a reset value, and each of
// them is expected to give a profile.
class WideHeaderForms : public ::testing::TestWithParam<WideCase>
{
};

// Goes further than the test of the short forms: the profile is also run through the checker and
// read back without remarks, since a register of 64 bits has to survive being written to a file
// and not merely be imported.
TEST_P(WideHeaderForms, MapOrAreNamed)
{
    const WideCase& c = GetParam();
    const auto result = tessarin::importHeaderText(c.text, "t.h");
    ASSERT_TRUE(result.error.empty());
    ASSERT_EQ(result.profiles.size(), 1u);
    EXPECT_EQ(result.profiles[0].name, c.registerName);
    const auto layout = import_test::readBack(result.profiles[0]);
    EXPECT_TRUE(layout.descriptionNotes.empty());
    EXPECT_EQ(checkFindings(result.profiles[0]), std::vector<std::string>{});
    // Width, reset value and cells are checked apart because they can go wrong apart: a register
    // could have the right fields and still be written as 32 bits wide, or lose the upper half of
    // its reset value.
    EXPECT_EQ(layout.description.width, c.width);
    EXPECT_EQ(layout.description.resetValue, c.reset);
    EXPECT_EQ(import_test::cells(layout), expectCells(c.captions, c.width > 32 ? 64 : 32));
    ASSERT_EQ(result.notes.size(), c.notes.size()) << (result.notes.empty() ? "" : result.notes.front());
    for (std::size_t i = 0; i < c.notes.size(); ++i)
        EXPECT_NE(result.notes[i].find(c.notes[i]), std::string::npos) << result.notes[i];
}

// In the first row nothing declares the width: B, 0x3 shifted by 32, takes bits 32 and 33 and A
// bit 40, and this makes the register 64 bits wide. Where a member is declared uint32_t the
// declaration wins, and a field at bit 40 is refused with a note. In the last row the macros that
// shift by 64 and 70 are refused, so only bit 5 is left and the register stays at 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, WideHeaderForms,
    ::testing::Values(
        WideCase{"a long shifted past bit 31 is a 64-bit target's",
                 "#define UL(x) (x##UL)\n#define R_X_A (UL(1) << 40)\n#define R_X_B (0x3UL << 32)\n"
                 "#define R_X_C (1UL << 31)\n",
                 "R_X", 64, {{31, "C"}, {32, "B[0]"}, {33, "B[1]"}, {40, "A"}}, {}, {}},
        WideCase{"BIT() and GENMASK() past bit 31, as a 64-bit kernel has them",
                 "#define R_X_A BIT(40)\n#define R_X_B GENMASK(39, 36)\n#define R_X_C GENMASK(31, 30)\n", "R_X", 64,
                 {{30, "C[0]"}, {31, "C[1]"}, {36, "B[0]"}, {37, "B[1]"}, {38, "B[2]"}, {39, "B[3]"}, {40, "A"}}, {},
                 {"t.h: BIT and GENMASK are not defined"}},
        WideCase{"~0ULL under a declared register: all 64 bits one field",
                 "typedef struct { volatile uint64_t CNT; } T_TypeDef;\n#define T_CNT_VAL_Msk (~0ULL)\n", "T_CNT", 64,
                 [] {
                     // Built by a function called in place, since the 64 captions follow one
                     // pattern, from "VAL[0]" to "VAL[63]". The map goes into the row by value
                     // like those written out by hand.
                     std::map<int, std::string> all;
                     for (int bit = 0; bit < 64; ++bit)
                         all[bit] = "VAL[" + std::to_string(bit) + "]";
                     return all;
                 }(),
                 {}, {}},
        WideCase{"an unsigned long long member, _Pos and _Msk past bit 31",
                 "typedef struct { unsigned long long EFER; } C_Type;\n#define C_EFER_NXE_Pos 11\n"
                 "#define C_EFER_NXE_Msk (1ULL << C_EFER_NXE_Pos)\n#define C_EFER_HI_Pos 40\n"
                 "#define C_EFER_HI_Msk (UINT64_C(0xF) << C_EFER_HI_Pos)\n",
                 "C_EFER", 64, {{11, "NXE"}, {40, "HI[0]"}, {41, "HI[1]"}, {42, "HI[2]"}, {43, "HI[3]"}}, {},
                 {"t.h: UINT64_C is not defined"}},
        WideCase{"a 64-bit bitfield union",
                 "typedef union { struct { uint64_t LO:8; uint64_t :24; uint64_t MID:16; uint64_t :15; uint64_t TOP:1; } "
                 "bit; uint64_t reg; } P_E_Type;\n",
                 "P_E", 64,
                 {{0, "LO[0]"}, {1, "LO[1]"}, {2, "LO[2]"}, {3, "LO[3]"}, {4, "LO[4]"}, {5, "LO[5]"}, {6, "LO[6]"},
                  {7, "LO[7]"}, {32, "MID[0]"}, {33, "MID[1]"}, {34, "MID[2]"}, {35, "MID[3]"}, {36, "MID[4]"},
                  {37, "MID[5]"}, {38, "MID[6]"}, {39, "MID[7]"}, {40, "MID[8]"}, {41, "MID[9]"}, {42, "MID[10]"},
                  {43, "MID[11]"}, {44, "MID[12]"}, {45, "MID[13]"}, {46, "MID[14]"}, {47, "MID[15]"}, {63, "TOP"}},
                 {}, {}},
        WideCase{"a 64-bit accessor and a reset past 32 bits",
                 "#define T_CMP (*(volatile unsigned long long *)0x2004000)\n#define T_CMP_RESETVALUE 0x100000000ULL\n"
                 "#define T_CMP_HI_SHIFT 32\n#define T_CMP_HI_MASK (0xFFULL << T_CMP_HI_SHIFT)\n",
                 "T_CMP", 64,
                 {{32, "HI[0]"}, {33, "HI[1]"}, {34, "HI[2]"}, {35, "HI[3]"}, {36, "HI[4]"}, {37, "HI[5]"},
                  {38, "HI[6]"}, {39, "HI[7]"}},
                 0x100000000ull, {}},
        WideCase{"a reset past 32 bits makes a register known by its offset 64 bits wide",
                 "#define M_TIME_OFFSET 0xBFF8\n#define M_TIME_RESET _AC(0x123456789, ULL)\n", "M_TIME", 64,
                 [] {
                     // The register has no fields, so the cells keep their plain captions, up to
                     // "1 << 63". The reset value 0x123456789 has bit 32 set, which is what asks
                     // for more than 32 bits here.
                     std::map<int, std::string> all;
                     for (int bit = 0; bit < 64; ++bit)
                         all[bit] = "1 << " + std::to_string(bit);
                     return all;
                 }(),
                 0x123456789ull, {"t.h: _AC is not defined"}},
        WideCase{"declared 32 bits wide, a field past bit 31 is not its",
                 "typedef struct { volatile uint32_t CR; } S_TypeDef;\n#define S_CR_ON (1u << 0)\n"
                 "#define S_CR_FAR (1ULL << 40)\n",
                 "S_CR", 32, {{0, "ON"}}, {}, {"S_CR_FAR: bits 40..40 are past the 32-bit register S_CR"}},
        WideCase{"a shift of 64 or more is refused, not wrapped",
                 "#define R_X_A (1ULL << 5)\n#define R_X_B (1ULL << 64)\n#define R_X_C (2UL << 70)\n", "R_X", 32,
                 {{5, "A"}}, {},
                 {"t.h:2: R_X_* (2 macros: R_X_B, R_X_C): R_X_B: value shifts by its type's width or more, which C "
                  "leaves undefined: (1ULL << 64)"}}));

} // namespace

// A header is read from its file a piece at a time; one of many pieces, in
// ISO-8859-1, imports as its whole text does.
TEST(HeaderImport, AHeaderReadFromItsFileInPiecesImportsAsItsText)
{
    namespace fs = std::filesystem;
    // Starts with a byte that is not valid UTF-8, so the whole text has to be taken as ISO-8859-1,
    // whichever piece a later comment falls into.
    std::string text = "/* Registers, 10 \xB5s apart. */\n";
    // Adds registers until the text passes 300000 bytes. Each one has a comment that runs over two
    // lines and a #define continued with a backslash, so that joins between pieces can fall within
    // such constructs and not just between whole lines. A takes bits 0 and 1, B bit 4.
    for (int r = 0; text.size() < 300000; ++r) {
        const std::string reg = "DEV_R" + std::to_string(r);
        text += "#define " + reg + "_A_Pos 0u /*!< a \xB5 */\n#define " + reg + "_A_Msk (0x3u << " + reg + "_A_Pos)\n" +
                "#define " + reg + "_B_Pos 4u /* b\n   on two lines */\n#define " + reg + "_B_Msk (1u << \\\n " + reg +
                "_B_Pos)\n";
    }
    const fs::path file = fs::temp_directory_path() / ("tessarin-pieces-" + std::to_string(::getpid()) + ".h");
    // Opened as binary so that the file holds the same bytes as the text, line ends included. The
    // temporary stream is closed by the end of the statement, before the import opens the file.
    std::ofstream(file, std::ios::binary) << text;
    auto fromFile = tessarin::importHeaderFile(wxString::FromUTF8(file.string()));
    // Removed before the first assertion, so that a failing test does not leave the file behind.
    fs::remove(file);
    // The text is imported under the file's path and not a short name, because notes begin with
    // the name and the two lists are compared whole.
    auto fromText = tessarin::importHeaderText(text, file.string());

    ASSERT_TRUE(fromFile.error.empty()) << fromFile.error;
    EXPECT_EQ(fromFile.notes, fromText.notes);
    // Makes sure that the comparison has something to compare: two imports that both stopped early
    // would also agree with each other.
    ASSERT_GT(fromText.profiles.size(), 1000u);
    ASSERT_EQ(fromFile.profiles.size(), fromText.profiles.size());
    // readableProfileText() wants a list to fill in beside the text it returns; this test compares
    // only the texts.
    std::vector<std::string> unused;
    // Whole profile texts are compared, so names, bits and descriptions count alike. The assertion
    // ends the test at the first difference, which keeps one early slip from printing a failure
    // for each register after it.
    for (std::size_t i = 0; i < fromText.profiles.size(); ++i)
        ASSERT_EQ(tessarin::readableProfileText(fromFile.profiles[i], unused),
                  tessarin::readableProfileText(fromText.profiles[i], unused));
    // Equal texts alone would not show a sign lost in both imports, so the micro sign is looked
    // for once as the two bytes C2 B5 it has in UTF-8.
    EXPECT_NE(tessarin::readableProfileText(fromFile.profiles[0], unused).find("a \xC2\xB5"), std::string::npos);
}
