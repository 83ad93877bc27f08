// A field as the field list shows it and what typed text sets in it.

#include <gtest/gtest.h>

#include "register/FieldEntry.h"
#include "register/PendingEntry.h"

using tessarin::EnumeratedValue;
using tessarin::EnumUsage;
using tessarin::FieldDescription;

namespace {

EnumeratedValue named(std::uint32_t value, const char* name, EnumUsage usage = EnumUsage::ReadWrite,
                      const char* description = "")
{
    EnumeratedValue e;
    e.value = value;
    e.name = name;
    e.usage = usage;
    e.description = description;
    return e;
}

// MODE, bits 6:4, with names on both sides, one only read, one only written,
// and two that differ only in case.
FieldDescription modeField()
{
    FieldDescription f;
    f.name = "MODE";
    f.lsb = 4;
    f.width = 3;
    f.enums = {named(0, "Off"), named(1, "Slow", EnumUsage::ReadWrite, "one tick a second"),
               named(2, "Busy", EnumUsage::Read), named(3, "Kick", EnumUsage::Write), named(4, "fast"),
               named(5, "FAST")};
    return f;
}

} // namespace

TEST(FieldEntry, RangeAndMeaning)
{
    const FieldDescription mode = modeField();
    EXPECT_EQ(tessarin::fieldBitRange(mode), "6:4");
    FieldDescription bit;
    bit.lsb = 31;
    EXPECT_EQ(tessarin::fieldBitRange(bit), "31");
    FieldDescription whole;
    whole.width = 32;
    EXPECT_EQ(tessarin::fieldBitRange(whole), "31:0");
    EXPECT_EQ(tessarin::fieldLargest(whole), 0xFFFFFFFFu);

    EXPECT_EQ(tessarin::fieldMeaning(mode, 0), "Off");
    EXPECT_EQ(tessarin::fieldMeaning(mode, 1), wxString(L"Slow \u2014 one tick a second"));
    EXPECT_EQ(tessarin::fieldMeaning(mode, 2), "Busy");
    // A value named only for writing means nothing when read.
    EXPECT_EQ(tessarin::fieldMeaning(mode, 3), "(no listed meaning)");
    EXPECT_EQ(tessarin::fieldMeaning(mode, 7), "(no listed meaning)");
    // A field that lists no values has no meaning to miss.
    EXPECT_EQ(tessarin::fieldMeaning(bit, 1), "");

    FieldDescription withDefault = mode;
    EnumeratedValue other = named(0, "Reserved");
    other.isDefault = true;
    withDefault.enums.push_back(other);
    EXPECT_EQ(tessarin::fieldMeaning(withDefault, 7), "Reserved");
}

TEST(FieldEntry, TypedTextSetsTheValueItNames)
{
    FieldDescription mode = modeField();
    EnumeratedValue other = named(0, "Reserved");
    other.isDefault = true;
    mode.enums.push_back(other);
    EXPECT_EQ(tessarin::fieldChoiceNames(mode),
              (std::vector<wxString>{"Off", "Slow", "Kick", "fast", "FAST"}));

    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"5", 5u},          {"0x7", 7u},       {"0b110", 6u},     {" 3 ", 3u},        {"0", 0u},
        {"8", std::nullopt},            // one past the field's largest value
        {"0x100000000", std::nullopt},  // past the register
        {"-1", std::nullopt},
        {"Kick", 3u},                   // a written name
        {"slow", 1u},                   // case folded, one answer
        {"fast", 4u},  {"FAST", 5u},    // exact names win over folding
        {"Fast", std::nullopt},         // folding leaves two values
        {"Busy", std::nullopt},         // read-only name: nothing to write
        {"Reserved", std::nullopt},     // the default names no one value
        {"Sl", std::nullopt},
    };
    for (const Case& c : cases) {
        const tessarin::FieldEntry entry = tessarin::parseFieldEntry(mode, c.text);
        EXPECT_EQ(entry.value, c.value) << c.text;
        EXPECT_EQ(entry.error.empty(), c.value.has_value()) << c.text << ": " << entry.error;
    }
    EXPECT_EQ(tessarin::parseFieldEntry(mode, "8").error, "8 does not fit in MODE; it takes 0 to 7");

    // A name whose listed value is wider than the field is refused as well.
    FieldDescription narrow;
    narrow.name = "EN";
    narrow.enums = {named(2, "Two")};
    EXPECT_FALSE(tessarin::parseFieldEntry(narrow, "Two").value);
}

TEST(FieldEntry, ALongListOffersTheNamesThatFitTheText)
{
    const FieldDescription mode = modeField();
    struct Case {
        const char* typed;
        std::size_t limit;
        std::vector<wxString> offered;
    };
    const Case cases[] = {
        // Names that start with the text first, then those holding it.
        {"f", 8, {"fast", "FAST", "Off"}},
        {"AS", 8, {"fast", "FAST"}},
        {"k", 8, {"Kick"}},
        {"o", 8, {"Off", "Slow"}},
        // Blank or a number: the first names, in file order, none only read.
        {"", 3, {"Off", "Slow", "Kick"}},
        {"0x2", 2, {"Off", "Slow"}},
        {"zzz", 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(tessarin::fieldChoicesMatching(mode, c.typed, c.limit), c.offered);
    }
}

// Keys typed one by one make texts that are no value on their way ("16"
// in four bits is "1" first): the bits hold what they held as the entry
// began, never what an earlier key made of it.
TEST(PendingEntry, BitsHoldTheirValueFromBeforeTheEntryWhileTheTextIsNone)
{
    tessarin::PendingEntry entry;
    std::uint32_t bits = 5;
    bits = entry.bitsFor(1u, bits); // "1"
    EXPECT_EQ(bits, 1u);
    bits = entry.bitsFor(std::nullopt, bits); // "16" does not fit
    EXPECT_EQ(bits, 5u);
    bits = entry.bitsFor(std::nullopt, bits); // "16g"
    EXPECT_EQ(bits, 5u);

    // A new entry starts from what the bits hold then.
    bits = entry.bitsFor(9u, bits);
    entry.restart(bits); // emptied, or typed over whole
    EXPECT_EQ(entry.bitsFor(std::nullopt, 3u), 9u);
    entry.end(); // left
    EXPECT_EQ(entry.bitsFor(std::nullopt, 3u), 3u);

    EXPECT_EQ(tessarin::putBackNote("1\t6", "MODE's value"),
              wxString::FromUTF8("\u201C1?6\u201D set nothing; the box shows MODE's value again."));
}
