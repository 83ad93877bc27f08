// The register's rules at every width a profile gives: 8, 16, 32 and 64
// bits. A 64-bit register has 64 cells; every narrower one keeps the 32 a
// reader that knows only bits has always had.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ImportedProfile.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileView.h"
#include "profile/ProfileWriter.h"
#include "register/CExpression.h"
#include "register/FieldValues.h"
#include "register/RegisterModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using tessarin::RegisterModel;

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// A register of WIDTH bits with a field at its top bit and a 4-bit field
// just below it, and a reset value of all ones.
tessarin::ProfileLayout registerOfWidth(int width)
{
    std::string text = "[Register]\nWidth=" + std::to_string(width) + "\nReset=" +
                       std::to_string(tessarin::bitsOfWidth(width)) + "\n[Field TOP]\nLsb=" +
                       std::to_string(width - 1) + "\n[Field HIGH]\nLsb=" + std::to_string(width - 5) +
                       "\nWidth=4\nEnum=15 ALL\n";
    return tessarin::interpretProfileLines(testing_support::profileLines(text));
}

std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

} // namespace

TEST(RegisterWidths, TheModelHoldsEveryWidthToItsTopBit)
{
    for (const int width : {8, 16, 32, 64}) {
        SCOPED_TRACE(width);
        const tessarin::ProfileLayout layout = registerOfWidth(width);
        ASSERT_TRUE(layout.descriptionNotes.empty()) << layout.descriptionNotes.front().message;
        const int cells = width == 64 ? 64 : 32;
        RegisterModel model;
        model.load(layout);
        EXPECT_EQ(model.bits(), cells);
        EXPECT_EQ(model.width(), width);

        const tessarin::FieldDescription& top = model.description().fields[0];
        EXPECT_EQ(top.mask(), bit(width - 1)) << "the mask reaches the top bit";
        EXPECT_EQ(model.caption(width - 1), "TOP");

        // All ones: what the register holds, never more.
        model.setValue(kAllOnes);
        EXPECT_EQ(model.value(), tessarin::bitsOfWidth(cells));
        EXPECT_EQ(model.fieldValue(1), 15u);
        model.allOff();
        model.allOn();
        EXPECT_EQ(model.value(), tessarin::bitsOfWidth(cells));

        // The top bit by press and by field; nothing past the last cell.
        model.allOff();
        model.press(width - 1);
        EXPECT_EQ(model.value(), bit(width - 1));
        model.press(cells);
        EXPECT_EQ(model.value(), bit(width - 1));
        model.allOff();
        EXPECT_TRUE(model.setField(0, 1));
        EXPECT_EQ(model.value(), bit(width - 1));
        EXPECT_FALSE(model.setField(0, 2));

        model.allOff();
        EXPECT_TRUE(model.applyReset());
        EXPECT_EQ(model.value(), tessarin::bitsOfWidth(width));
    }
}

TEST(RegisterWidths, DecodeAndEncodeReachTheTopBit)
{
    for (const int width : {8, 16, 32, 64}) {
        SCOPED_TRACE(width);
        const tessarin::ProfileLayout layout = registerOfWidth(width);
        const tessarin::ProfileView view = tessarin::viewOf(layout);
        const tessarin::RegisterDecoder decoder(layout.description, view);
        std::vector<tessarin::DecodedItem> items;
        decoder.decode(tessarin::bitsOfWidth(width), items);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().lsb, width - 1);
        std::uint64_t encoded = 0;
        for (const tessarin::DecodedItem& item : items)
            encoded |= item.value << item.lsb;
        EXPECT_EQ(encoded, tessarin::bitsOfWidth(width));

        const tessarin::Setting high = tessarin::resolveSetting(layout.description, view, "HIGH=ALL");
        EXPECT_EQ(high.error, "");
        EXPECT_EQ(high.bits, std::uint64_t{0xF} << (width - 5));
        const tessarin::Setting topBit = tessarin::resolveSetting(layout.description, view, "TOP");
        EXPECT_EQ(topBit.bits, bit(width - 1));
        // A bit number names a cell only where the register has one.
        EXPECT_EQ(tessarin::resolveSetting(layout.description, view, "40").error.empty(), width == 64);
    }
}

TEST(RegisterWidths, BitsAboveThirtyOneTakeTheirNamesFromFieldsAndCells)
{
    const auto layout = tessarin::interpretProfileLines(testing_support::profileLines(
        "[Register]\nWidth=64\n[Field ISS2]\nLsb=32\nWidth=24\n[Field SD]\nLsb=63\n"
        "[Cell 40]\nCaption=ISS2.8\n[Cell 56-62]\nShown=false\n[Cell 12]\n[Cell 70]\n[Cell 40-33]\n"));
    const tessarin::ProfileView view = tessarin::viewOf(layout);
    EXPECT_EQ(view[32].caption, "ISS2[0]");
    EXPECT_EQ(view[40].caption, "ISS2.8") << "a cell's caption before a wider field's";
    EXPECT_EQ(view[55].caption, "ISS2[23]");
    EXPECT_EQ(view[63].caption, "SD") << "a one-bit field's name first, as below bit 32";
    EXPECT_TRUE(view[56].hidden);
    EXPECT_TRUE(view[62].hidden);
    EXPECT_FALSE(view[63].hidden);
    // Headers that name no bit 32..63 are noted and passed over.
    std::vector<std::size_t> noted;
    for (const tessarin::DescriptionNote& note : layout.descriptionNotes)
        noted.push_back(note.lineNumber);
    EXPECT_EQ(noted, (std::vector<std::size_t>{12, 13, 14}));

    RegisterModel model;
    model.setValue(0xFFFFFFFFu);
    model.load(layout);
    model.setValue(kAllOnes);
    // Loading cleared the hidden bits; the value set afterwards has them.
    EXPECT_TRUE(model.isHidden(60));
    model.allOff();
    model.allOn();
    EXPECT_EQ(model.value(), kAllOnes & ~(std::uint64_t{0x7F} << 56));

    // Hidden cells above bit 31 are the profile's own: the next 64-bit
    // profile shows them unless it hides them too.
    model.load(registerOfWidth(64));
    EXPECT_FALSE(model.isHidden(60));
}

TEST(RegisterWidths, NarrowingDropsTheUpperHalfAndSaysSo)
{
    RegisterModel model;
    model.load(registerOfWidth(64));
    model.setValue(0x123456789ABCDEF0ull);
    model.unload();
    EXPECT_EQ(model.bits(), 32);
    EXPECT_EQ(model.value(), 0x9ABCDEF0u);
    EXPECT_EQ(model.droppedByNarrowing(), 0x1234567800000000ull);
    model.press(0);
    EXPECT_EQ(model.droppedByNarrowing(), 0u) << "told only while the value is the one the unload left";

    model.load(registerOfWidth(64));
    model.setValue(bit(63) | 1);
    model.load(registerOfWidth(16));
    EXPECT_EQ(model.value(), 1u);
    EXPECT_EQ(model.droppedByNarrowing(), bit(63));
}

TEST(RegisterWidths, CExpressionsOfHighBitsAreUnsignedLongLong)
{
    RegisterModel model;
    model.load(registerOfWidth(64));
    model.setValue(bit(63) | (std::uint64_t{0xF} << 59) | 1);
    EXPECT_EQ(tessarin::cExpression(model), "(0xFull << 59) /* HIGH */ | TOP | 0x1u");
}

namespace {

// How a reader that knows only "[BitN]", "Label=" and "Enabled=" takes a
// profile: a header selects bit N when N is 0..31 (atoi), and otherwise
// leaves the bit selected before it.
struct PlainBit {
    std::string label;
    std::string enabled;
};

std::vector<PlainBit> readAsPlainBits(const std::string& text)
{
    std::vector<PlainBit> bits(32);
    int selected = -1;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("[Bit", 0) == 0 && line.back() == ']') {
            const int n = std::atoi(line.c_str() + 4);
            if (n >= 0 && n < 32)
                selected = n;
        } else if (selected >= 0 && line.rfind("Label=", 0) == 0 && line.size() > 6) {
            bits[static_cast<std::size_t>(selected)].label = line.substr(6);
        } else if (selected >= 0 && line.rfind("Enabled=", 0) == 0) {
            bits[static_cast<std::size_t>(selected)].enabled = line.substr(8);
        }
    }
    return bits;
}

} // namespace

TEST(RegisterWidths, AWrittenSixtyFourBitProfileReadsAsItsLowHalfByTheBitRules)
{
    tessarin::ImportedProfile profile;
    profile.name = "WIDE";
    profile.reg.name = "WIDE";
    profile.reg.width = 64;
    profile.reg.widthGiven = true;
    profile.reg.resetValue = 0x8000000000000001ull;
    auto field = [&](const char* name, int lsb, int width) {
        tessarin::FieldDescription& f = profile.reg.fields.emplace_back();
        f.name = name;
        f.lsb = lsb;
        f.width = width;
    };
    field("EN", 0, 1);
    field("MODE", 28, 8); // across bit 32
    field("ADDR", 40, 12);
    field("VALID", 63, 1);
    // One-bit fields inside wider ones, below and above bit 32: the cell
    // is the one-bit field's, whichever field comes first.
    field("LOCK", 47, 1);
    field("GO", 30, 1);
    // Written before ADDR, as fields are written from the low bit up, yet
    // ADDR, described first, names bits 40 and 41.
    field("SPAN", 36, 6);
    profile.captions = tessarin::fieldCaptions(profile.reg);
    EXPECT_EQ(profile.captions[47], "LOCK");
    EXPECT_EQ(profile.captions[30], "GO");
    profile.captions[44] = "A4"; // a caption of its own above bit 31

    const std::string text = tessarin::profileText(profile);
    EXPECT_NE(text.find("[Cell 44]\nCaption=A4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Cell 52-62]\nShown=false\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Cell 40]\nCaption=ADDR[0]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Cell 42]"), std::string::npos) << "ADDR[2] is what the reader derives";
    const tessarin::ProfileLayout layout = tessarin::interpretProfileLines(testing_support::profileLines(text));
    EXPECT_TRUE(layout.ignored.empty());
    EXPECT_TRUE(layout.descriptionNotes.empty()) << layout.descriptionNotes.front().message;
    EXPECT_EQ(layout.description.width, 64);
    EXPECT_EQ(layout.description.resetValue, 0x8000000000000001ull);

    // Read back: every caption as written, the unnamed bits hidden.
    const tessarin::ProfileView view = tessarin::viewOf(layout);
    for (int n = 0; n < 64; ++n) {
        SCOPED_TRACE(n);
        const std::string& wanted = profile.captions[static_cast<std::size_t>(n)];
        EXPECT_EQ(view[static_cast<std::size_t>(n)].hidden, wanted.empty());
        if (!wanted.empty()) {
            EXPECT_EQ(view[static_cast<std::size_t>(n)].caption.utf8_string(), wanted);
        }
    }

    // The bit rules alone read the low 32 bits exactly as the full reader.
    const std::vector<PlainBit> plain = readAsPlainBits(text);
    for (int n = 0; n < 32; ++n) {
        SCOPED_TRACE(n);
        const tessarin::BitDirective& d = layout.bits[static_cast<std::size_t>(n)];
        EXPECT_EQ(plain[static_cast<std::size_t>(n)].label, d.caption ? d.caption->utf8_string() : "");
        EXPECT_EQ(plain[static_cast<std::size_t>(n)].enabled == "TRUE", d.shown == std::optional<bool>(true));
    }
}

// Every 64-bit profile of the library, read by the bit rules alone, gives
// the low 32 bits the full reader gives.
TEST(RegisterWidths, TheLibrarysSixtyFourBitProfilesReadAsTheirLowHalfByTheBitRules)
{
    int wide = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TESSARIN_PROFILES_DIR "/library")) {
        if (entry.path().extension() != ".tspr")
            continue;
        std::ifstream file(entry.path());
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string text = bytes.str();
        const tessarin::ProfileLayout layout = tessarin::interpretProfileLines(testing_support::profileLines(text));
        if (layout.description.width != 64)
            continue;
        ++wide;
        SCOPED_TRACE(entry.path().string());
        const std::vector<PlainBit> plain = readAsPlainBits(text);
        for (int n = 0; n < 32; ++n) {
            SCOPED_TRACE(n);
            const tessarin::BitDirective& d = layout.bits[static_cast<std::size_t>(n)];
            EXPECT_EQ(plain[static_cast<std::size_t>(n)].label, d.caption ? d.caption->utf8_string() : "");
            const std::string& enabled = plain[static_cast<std::size_t>(n)].enabled;
            EXPECT_EQ(enabled.empty(), !d.shown.has_value());
            EXPECT_EQ(enabled == "TRUE" || enabled == "true", d.shown == std::optional<bool>(true));
        }
    }
    EXPECT_GE(wide, 9) << "the library's 64-bit registers";
}
