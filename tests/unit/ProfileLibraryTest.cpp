// The profiles we ship, read the way the window reads them and held against
// a table of captions written from the datasheets, not from the profiles.

#include <gtest/gtest.h>

#include "profile/ProfileRules.h"
#include "profile/ProfileView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kLibrary = fs::path(TESSARIN_PROFILES_DIR) / "library";
const fs::path kExamples = fs::path(TESSARIN_PROFILES_DIR) / "examples";

struct Expectation {
    int line;
    std::string profile; // relative to the library folder
    int bit;
    std::string caption; // or "HIDDEN"
};

std::vector<Expectation> readExpectations()
{
    std::ifstream in(fs::path(TESSARIN_TEST_DATA) / "library_expected.tsv");
    std::vector<Expectation> rows;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        Expectation row{number, {}, -1, {}};
        std::string bit;
        std::getline(fields, row.profile, '\t');
        std::getline(fields, bit, '\t');
        std::getline(fields, row.caption);
        // A row we cannot read must fail loudly, never be skipped.
        EXPECT_TRUE(!row.profile.empty() && !bit.empty() && !row.caption.empty())
            << "library_expected.tsv:" << number << " is not path<TAB>bit<TAB>caption";
        row.bit = bit.empty() ? -1 : std::stoi(bit);
        EXPECT_TRUE(row.bit >= 0 && row.bit < tessarin::kMaxRegisterBits) << "line " << number;
        rows.push_back(row);
    }
    return rows;
}

std::vector<fs::path> profilesUnder(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".tspr")
            found.push_back(entry.path());
    return found;
}

std::string relativeToLibrary(const fs::path& profile)
{
    return fs::relative(profile, kLibrary).generic_string();
}

tessarin::ProfileLayout load(const fs::path& profile)
{
    const auto lines = tessarin::readProfileLines(wxString::FromUTF8(profile.string()));
    EXPECT_TRUE(lines) << profile;
    return tessarin::interpretProfileLines(lines.lines);
}

} // namespace

TEST(ProfileLibrary, EveryShippedProfileShowsTheExpectedCells)
{
    const std::vector<Expectation> rows = readExpectations();
    ASSERT_FALSE(rows.empty());

    std::map<std::string, tessarin::ProfileLayout> layouts;
    for (const fs::path& folder : {kLibrary, kExamples})
        for (const fs::path& profile : profilesUnder(folder))
            layouts.emplace(relativeToLibrary(profile), load(profile));

    for (const Expectation& row : rows) {
        SCOPED_TRACE(::testing::Message() << "library_expected.tsv:" << row.line << " " << row.profile
                                          << " bit " << row.bit);
        const auto layout = layouts.find(row.profile);
        ASSERT_NE(layout, layouts.end()) << "no such profile";
        const tessarin::BitDirective& d = layout->second.bits[static_cast<std::size_t>(row.bit)];
        if (row.caption == "HIDDEN") {
            EXPECT_EQ(d.shown, std::optional<bool>(false));
        } else {
            EXPECT_NE(d.shown, std::optional<bool>(false)) << "hidden";
            const wxString shownCaption = tessarin::viewOf(layout->second)[static_cast<std::size_t>(row.bit)].caption;
            EXPECT_EQ(shownCaption.utf8_string(), row.caption);
        }
    }

    // A profile added to the library without expectations would go untested.
    std::set<std::string> covered;
    for (const Expectation& row : rows)
        covered.insert(row.profile);
    for (const fs::path& profile : profilesUnder(kLibrary))
        EXPECT_EQ(covered.count(relativeToLibrary(profile)), 1u)
            << relativeToLibrary(profile) << " has no rows in library_expected.tsv";

    // Every example must at least name something, or it teaches nothing.
    for (const fs::path& profile : profilesUnder(kExamples)) {
        const auto& bits = layouts.at(relativeToLibrary(profile)).bits;
        EXPECT_TRUE(std::any_of(bits.begin(), bits.end(), [](const auto& d) { return d.caption.has_value(); }))
            << profile;
    }
}

// Loaded after another profile, a library profile must show its own layout:
// the window keeps a cell of bits 0-31 hidden until a profile shows it, so
// every one of them is stated (bits 32-63 a profile leaves unsaid are shown
// whatever came before). Its description must read without a note, and
// describe the width the bits above it hide.
TEST(ProfileLibrary, EveryBitIsStatedAndTheDescriptionReadsCleanly)
{
    for (const fs::path& profile : profilesUnder(kLibrary)) {
        SCOPED_TRACE(relativeToLibrary(profile));
        const tessarin::ProfileLayout layout = load(profile);
        const int cells = layout.description.width > tessarin::kRegisterBits ? tessarin::kMaxRegisterBits
                                                                               : tessarin::kRegisterBits;
        for (int bit = 0; bit < cells; ++bit) {
            const tessarin::BitDirective& d = layout.bits[static_cast<std::size_t>(bit)];
            if (bit < tessarin::kRegisterBits) {
                EXPECT_TRUE(d.shown.has_value()) << "bit " << bit << " is not stated";
            }
            if (d.caption) {
                EXPECT_NE(d.shown, std::optional<bool>(false)) << "bit " << bit << " is captioned but hidden";
            }
            if (bit >= layout.description.width) {
                EXPECT_EQ(d.shown, std::optional<bool>(false)) << "bit " << bit << " is past the width";
            }
        }
        EXPECT_TRUE(layout.descriptionNotes.empty()) << layout.descriptionNotes.front().message;
        EXPECT_TRUE(layout.description.widthGiven);
    }
}
