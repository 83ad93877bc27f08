// What an import writes: file names that cannot leave the output folder, and
// profile text the window reads back exactly as it was meant.

#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "files/AtomicFile.h"
#include "files/StagedFolder.h"
#include "import/SafeFileName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <vector>

using tessarin::safeFileName;

namespace {

TEST(SafeFileName, NothingCanLeaveTheFolder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"UART0", "UART0"},
        {"CR-2.b", "CR-2.b"},
        {"", "_"},
        {".", "_"},
        {"..", "_."},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {"/abs", "_abs"},
        {"a\\b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"CH[0]", "CH_0_"},
        {"Z\xC3\xA4hler", "Z__hler"},
        {".hidden", "_hidden"},
        {"-rf", "_rf"},
        {"--force", "_-force"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(name), safe) << name;
    EXPECT_EQ(safeFileName(std::string(5000, 'A')).size(), 200u);
}

TEST(ProfileWriter, EveryBitIsLabelledOrHiddenAndReadsBackTheSame)
{
    tessarin::ImportedProfile profile;
    profile.name = "odd";
    profile.comments = {"a comment\nwith [Bit3] on a second line"};
    profile.captions[0] = "EN";
    profile.captions[1] = "Label=x #y";      // the loader takes everything after the first "Label="
    profile.captions[2] = " LEAD";           // nothing is trimmed
    profile.captions[3] = "CR\rLF\nTAB\t";   // would start new lines if written as is
    profile.captions[4] = "\xC3\x84RGER";    // UTF-8 survives
    profile.captions[31] = "TOP";

    const std::string text = tessarin::profileText(profile);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');

    const auto shown = import_test::cells(import_test::readBack(profile));
    EXPECT_EQ(shown[0], "EN");
    EXPECT_EQ(shown[1], "Label=x #y");
    EXPECT_EQ(shown[2], " LEAD");
    EXPECT_EQ(shown[3], "CR LF TAB ");
    EXPECT_EQ(shown[4], "\xC3\x84RGER");
    EXPECT_EQ(shown[31], "TOP");
    for (int bit = 5; bit < 31; ++bit)
        EXPECT_EQ(shown[static_cast<std::size_t>(bit)], "-") << bit;
}


// What an import writes, the reader takes: a text past its line limit is
// shortened, a file past its size limit loses what matters least, and each
// change is noted.
TEST(ProfileWriter, WhatTheReaderWouldRefuseIsMadeToFitAndNoted)
{
    auto readable = [](tessarin::ImportedProfile profile, std::vector<std::string>& notes) {
        const std::string text = tessarin::readableProfileText(profile, notes);
        const auto path = std::filesystem::temp_directory_path() /
                          ("tspr-unit-fit-" + std::to_string(getpid()) + ".tspr");
        std::ofstream(path, std::ios::binary) << text;
        const auto lines = tessarin::readProfileLines(path.string());
        std::filesystem::remove(path);
        EXPECT_TRUE(lines) << "refused: line " << lines.overlongLine << ", " << text.size() << " bytes";
        return tessarin::interpretProfileLines(lines.lines).description;
    };
    const std::string ellipsis = "\xE2\x80\xA6";

    tessarin::ImportedProfile wordy;
    wordy.name = "WORDY";
    wordy.reg.name = "WORDY";
    // Two-byte characters, so a cut in the middle of one would show.
    for (int i = 0; i < 40000; ++i)
        wordy.reg.description += "\xC3\xA9";
    wordy.reg.fields.push_back({});
    auto& field = wordy.reg.fields.back();
    field.name = std::string(70000, 'F');
    field.width = 4;
    field.enums.push_back({});
    field.enums.back().name = "ONE";
    field.enums.back().value = 1;
    field.enums.back().description = std::string(70000, 'd');
    wordy.captions = tessarin::fieldCaptions(wordy.reg);
    std::vector<std::string> notes;
    const auto read = readable(wordy, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("shortened with \"\xE2\x80\xA6\" to fit the 65536 characters a profile line may "
                            "hold"),
              std::string::npos)
        << notes[0];
    ASSERT_GE(read.description.size(), 3u);
    EXPECT_EQ(read.description.substr(read.description.size() - 3), ellipsis);
    EXPECT_EQ(read.description.rfind("\xC3\xA9" + ellipsis), read.description.size() - 5);
    ASSERT_EQ(read.fields.size(), 1u);
    ASSERT_EQ(read.fields[0].enums.size(), 1u);
    EXPECT_EQ(read.fields[0].enums[0].name, "ONE");

    // 20,000 values: first their long descriptions go, and if the names
    // alone are still too much, values from the end.
    for (const std::size_t nameLength : {std::size_t{8}, std::size_t{300}}) {
        SCOPED_TRACE(nameLength);
        tessarin::ImportedProfile many;
        many.name = "MANY";
        many.reg.name = "MANY";
        many.reg.fields.push_back({});
        auto& wide = many.reg.fields.back();
        wide.name = "CODE";
        wide.width = 16;
        for (std::uint32_t v = 0; v < 20000; ++v) {
            tessarin::EnumeratedValue value;
            value.value = v;
            value.name = "V" + std::to_string(v) + std::string(nameLength, 'n');
            value.description = std::string(300, 'd');
            wide.enums.push_back(value);
        }
        std::vector<std::string> sized;
        const auto fitted = readable(many, sized);
        ASSERT_FALSE(sized.empty());
        EXPECT_EQ(sized[0], "the descriptions of 20000 enumerated values left out to keep the file within the 4 MiB "
                            "a profile may hold");
        ASSERT_EQ(fitted.fields.size(), 1u);
        const auto& kept = fitted.fields[0].enums;
        if (nameLength == 8) {
            EXPECT_EQ(sized.size(), 1u);
            EXPECT_EQ(kept.size(), 20000u);
        } else {
            ASSERT_EQ(sized.size(), 2u);
            EXPECT_LT(kept.size(), 20000u);
            EXPECT_GT(kept.size(), 10000u);
            EXPECT_EQ(sized[1], std::to_string(20000 - kept.size()) +
                                    " of 20000 enumerated values left out to keep the file within the 4 MiB a "
                                    "profile may hold");
            EXPECT_EQ(kept.back().value, kept.size() - 1); // the first ones kept, in order
        }
    }
}


// A batch replaces files as one replacement does: whole or not at all, an
// old file's mode kept, a read-only one left, a symlink's target replaced;
// and a file said to be new that is there after all is still replaced.
TEST(FileBatch, ReplacesLikeOneFileDoes)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tspr-unit-batch-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto text = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(folder / "old.tspr") << "old";
    fs::permissions(folder / "old.tspr", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::ofstream(folder / "kept.tspr") << "kept";
    fs::permissions(folder / "kept.tspr", fs::perms::owner_read);
    std::ofstream(folder / "target.tspr") << "target";
    fs::create_symlink("target.tspr", folder / "link.tspr");
    std::ofstream(folder / "surprise.tspr") << "surprise";

    tessarin::FileBatch batch;
    ASSERT_TRUE(batch.enter(folder.string()));
    EXPECT_TRUE(batch.replace("new.tspr", "new", false));
    EXPECT_TRUE(batch.replace("old.tspr", "OLD", true));
    EXPECT_EQ(batch.replace("kept.tspr", "KEPT", true).failure, tessarin::ReplaceFailure::ReadOnly);
    EXPECT_TRUE(batch.replace("link.tspr", "LINKED", true));
    EXPECT_TRUE(batch.replace("surprise.tspr", "SURPRISE", false));
    EXPECT_TRUE(batch.flush());

    EXPECT_EQ(text(folder / "new.tspr"), "new");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "new.tspr").permissions()), 0666 & ~mask);
    EXPECT_EQ(text(folder / "old.tspr"), "OLD");
    EXPECT_EQ(fs::status(folder / "old.tspr").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(text(folder / "kept.tspr"), "kept");
    EXPECT_TRUE(fs::is_symlink(folder / "link.tspr"));
    EXPECT_EQ(text(folder / "target.tspr"), "LINKED");
    EXPECT_EQ(text(folder / "surprise.tspr"), "SURPRISE");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    fs::remove_all(folder);
}

// A new folder appears whole or not at all: hidden while its files are
// written straight under their names, named once, never over a folder that
// appeared meanwhile, and gone without a trace when the import stops.
TEST(StagedFolder, AppearsWholeOnlyWhenCommitted)
{
    namespace fs = std::filesystem;
    const fs::path parent = fs::temp_directory_path() / ("tspr-unit-stage-" + std::to_string(getpid()));
    fs::remove_all(parent);
    fs::create_directories(parent);
    auto names = [&] {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(parent))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    {
        tessarin::StagedFolder abandoned(parent.string(), "out");
        ASSERT_TRUE(abandoned.valid());
        std::ofstream(fs::path(abandoned.path()) / "half.tspr") << "[Bit0";
    }
    EXPECT_TRUE(names().empty());

    tessarin::StagedFolder stage(parent.string(), "out");
    ASSERT_TRUE(stage.valid());
    EXPECT_EQ(fs::path(stage.path()).filename().string().front(), '.');
    tessarin::FileBatch batch;
    ASSERT_TRUE(batch.enter(stage.path(), true));
    EXPECT_TRUE(batch.replace("a.tspr", "A", false));
    EXPECT_FALSE(batch.replace("a.tspr", "again", false)); // a name twice is a fault, not a quiet overwrite
    EXPECT_TRUE(batch.flush());
    EXPECT_FALSE(fs::exists(parent / "out"));
    ASSERT_TRUE(stage.commit());
    EXPECT_EQ(names(), std::vector<std::string>{"out"});
    std::ifstream in(parent / "out" / "a.tspr");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "A");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(parent / "out").permissions()), 0777 & ~mask);

    {
        tessarin::StagedFolder late(parent.string(), "out");
        ASSERT_TRUE(late.valid());
        std::ofstream(fs::path(late.path()) / "b.tspr") << "B";
        EXPECT_FALSE(late.commit());
    }
    EXPECT_EQ(names(), std::vector<std::string>{"out"});
    EXPECT_FALSE(fs::exists(parent / "out" / "b.tspr"));
    fs::remove_all(parent);
}

} // namespace
