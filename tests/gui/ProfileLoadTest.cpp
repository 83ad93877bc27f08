// Loading a profile into the real frame: the file dialog, what a profile
// does to the cells, Unload, unreadable files and hostile input.

#include "ProfileGuiHelpers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/sizer.h>

using namespace testing_support;
using namespace profile_tests;

namespace {

const std::string kDemo =
    "# demo\n"
    "[Bit0]\nLabel=ENABLE\n"
    "[Bit1]\nLabel=RESET\nEnabled=TRUE\n"
    "[Bit7]\nEnabled=false\n"
    "[Bit40]\nLabel=SPARE\n"
    "[Bit20]\nLabel=MODE\nEnabled=0\n"
    "[Bit31]\nLabel=LAST\n";

class ProfileLoad : public ::testing::Test
{
protected:
    wxString writeProfile(const wxString& name, const std::string& text)
    {
        return fx.dir().write("profiles/" + name, text);
    }
    FrameFixture fx{true};
    TessarinFrm& f = fx.frame();
    DialogScript dialogs;
};

} // namespace

TEST_F(ProfileLoad, FileDialogLoadsAndTheProfileShapesTheCells)
{
    const wxString demo = writeProfile("demo.tspr", kDemo);
    // Bits 7 and 20 are set; the profile disables both.
    A::decimal(f)->SetValue(wxString::Format("%u", (1u << 7) | (1u << 20) | (1u << 3) | 1u));
    std::vector<wxRect> panelsBefore, boxesBefore;
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        panelsBefore.push_back(screenRect(A::cellPanel(f, bit)));
        boxesBefore.push_back(screenRect(A::bit(f, bit)));
    }

    dialogs.thenFile(demo);
    sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
    pumpFor(std::chrono::milliseconds(100));

    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& d = dialogs.shown()[0];
    EXPECT_EQ(d.kind, "file");
    EXPECT_EQ(d.title, "Select a profile");
    EXPECT_EQ(d.directory, fx.profileFolder());
    EXPECT_EQ(d.wildcard, "Tessarin profile (*.tspr)|*.tspr");
    EXPECT_EQ(d.style & (wxFD_OPEN | wxFD_SAVE | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE),
              wxFD_OPEN | wxFD_FILE_MUST_EXIST);

    EXPECT_EQ(A::label(f, 0)->GetLabel(), "ENABLE");
    EXPECT_EQ(A::label(f, 1)->GetLabel(), "RESET");
    EXPECT_EQ(A::label(f, 7)->GetLabel(), "SPARE"); // [Bit40] left bit 7 selected
    EXPECT_EQ(A::label(f, 2)->GetLabel(), "1 << 2");
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        EXPECT_EQ(A::isHidden(f, bit), bit == 7 || bit == 20) << "bit " << bit;
    // Hidden through the cell sizer: box and caption go, the panel stays.
    EXPECT_FALSE(A::labelPanel(f, 7)->IsShown());
    EXPECT_FALSE(A::cellSizer(f, 7)->AreAnyItemsShown());
    EXPECT_TRUE(A::cellPanel(f, 7)->IsShown());

    EXPECT_EQ(A::bit(f, 7)->GetValue(), "0");
    EXPECT_EQ(A::bit(f, 20)->GetValue(), "0");
    EXPECT_EQ(A::decimal(f)->GetValue(), wxString::Format("%u", (1u << 3) | 1u));
    wxString why;
    EXPECT_TRUE(A::boxesConsistent(f, &why)) << why;

    // Hidden cells leave gaps: nothing moved, nothing overlaps.
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        EXPECT_EQ(screenRect(A::cellPanel(f, bit)), panelsBefore[static_cast<size_t>(bit)]) << bit;
        if (!A::isHidden(f, bit)) {
            EXPECT_EQ(screenRect(A::bit(f, bit)), boxesBefore[static_cast<size_t>(bit)]) << bit;
        }
        for (int other = bit + 1; other < TessarinFrm::kBits; ++other)
            EXPECT_FALSE(screenRect(A::cellPanel(f, bit)).Intersects(screenRect(A::cellPanel(f, other))))
                << bit << " overlaps " << other;
    }

    EXPECT_EQ(historyOf(f), std::vector<wxString>{demo});
    EXPECT_TRUE(recentMenuEnabled(f));
    EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), demo);
}

TEST_F(ProfileLoad, DialogAlwaysStartsInTheProfileFolderAndCancelDoesNothing)
{
    TempDir elsewhere;
    const wxString outside = elsewhere.write("outside.tspr", "[Bit2]\nLabel=OUT\n");
    dialogs.thenFile(outside).then(wxID_CANCEL);
    sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
    ASSERT_EQ(A::label(f, 2)->GetLabel(), "OUT");

    sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].directory, fx.profileFolder());
    EXPECT_EQ(A::label(f, 2)->GetLabel(), "OUT");
    EXPECT_EQ(historyOf(f), std::vector<wxString>{outside});
    EXPECT_TRUE(dialogs.allAnswered());
}

// A file inside a folder whose name is not UTF-8 reaches the program with
// its name lost (empty, or altered so that it names nothing): that is said
// as such, not reported as a missing profile with an offer to forget it.
TEST_F(ProfileLoad, ChosenFileWhoseNameCannotBeReadIsToldSo)
{
    for (const wxString& lost : {wxString(), fx.dir().file("profiles/caf\u00e9-mangled.tspr")}) {
        DialogScript answers;
        answers.thenFile(lost).then(wxID_OK);
        sendMenu(f, TessarinFrm::ID_MNU_LOADPROFILE_1195);
        ASSERT_EQ(answers.shown().size(), 2u);
        EXPECT_EQ(answers.shown()[1].kind, "message");
        EXPECT_NE(answers.shown()[1].message.find("UTF-8"), wxString::npos) << answers.shown()[1].message;
        EXPECT_TRUE(historyOf(f).empty());
        EXPECT_EQ(answers.unexpected(), 0);
    }
}

TEST_F(ProfileLoad, NextProfileResetsCaptionsButNotVisibilityAndUnloadShowsAll)
{
    const wxString a = writeProfile("a.tspr", "[Bit3]\nLabel=A3\nEnabled=false\n[Bit4]\nLabel=A4\n");
    const wxString b = writeProfile("b.tspr", "[Bit5]\nLabel=B5\n");
    A::decimal(f)->SetValue("24"); // bits 3 and 4
    A::loadProfile(f, a);
    ASSERT_TRUE(A::isHidden(f, 3));
    EXPECT_EQ(A::decimal(f)->GetValue(), "16");

    A::loadProfile(f, b);
    EXPECT_TRUE(A::isHidden(f, 3)) << "b says nothing about bit 3";
    EXPECT_EQ(A::label(f, 3)->GetLabel(), "1 << 3");
    EXPECT_EQ(A::label(f, 4)->GetLabel(), "1 << 4");
    EXPECT_EQ(A::label(f, 5)->GetLabel(), "B5");

    // A decimal entry may set a hidden bit; Unload shows it with that value.
    A::decimal(f)->SetValue("40"); // bits 3 and 5
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    expectPlainCaptions(f);
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        EXPECT_FALSE(A::isHidden(f, bit)) << bit;
        EXPECT_TRUE(A::labelPanel(f, bit)->IsShown()) << bit;
    }
    EXPECT_EQ(A::bit(f, 3)->GetValue(), "1");
    EXPECT_EQ(A::decimal(f)->GetValue(), "40");
    EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), wxString());
    EXPECT_EQ(historyOf(f), (std::vector<wxString>{b, a}));
    EXPECT_TRUE(recentMenuEnabled(f));
}

TEST_F(ProfileLoad, EmptyProfileStillCountsAsLoaded)
{
    const wxString named = writeProfile("named.tspr", "[Bit9]\nLabel=NINE\n");
    const wxString empty = writeProfile("empty.tspr", "");
    A::loadProfile(f, named);
    A::loadProfile(f, empty);
    expectPlainCaptions(f);
    EXPECT_EQ(historyOf(f), (std::vector<wxString>{empty, named}));
    EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), empty);
}

TEST_F(ProfileLoad, FileThatExistsButCannotBeReadChangesNothing)
{
    const wxString good = writeProfile("good.tspr", "[Bit6]\nLabel=SIX\nEnabled=false\n");
    A::loadProfile(f, good);
    // Root reads any file whatever its mode, so the failing read here is a
    // decoding one: each file opens, but its byte-order mark promises text
    // that its bytes are not (a lone UTF-16 surrogate, a UTF-32 unit beyond
    // Unicode, ISO-8859-1 behind a UTF-8 mark).
    const wxString broken[] = {
        writeProfile("utf16.tspr", std::string("\xff\xfe[\0B\0i\0t\0" "1\0]\0\n\0\x00\xd8", 18)),
        writeProfile("utf32.tspr", std::string("\xff\xfe\0\0[\0\0\0\0\0\0\x7f", 12)),
        writeProfile("bom.tspr", "\xef\xbb\xbf[Bit1]\nLabel=Gr\xfc\xdf\n"),
    };
    for (const wxString& path : broken) {
        SCOPED_TRACE(path.utf8_string());
        dialogs.then(wxID_OK);
        A::loadProfile(f, path);
        ASSERT_FALSE(dialogs.shown().empty());
        const ShownDialog& d = dialogs.shown().back();
        EXPECT_EQ(d.kind, "message");
        EXPECT_EQ(d.message, "Unable to open profile.");
        EXPECT_EQ(d.title, "Message");
        EXPECT_EQ(d.style & ~wxICON_MASK, wxOK | wxCENTRE);

        EXPECT_EQ(A::label(f, 6)->GetLabel(), "SIX");
        EXPECT_TRUE(A::isHidden(f, 6));
        EXPECT_EQ(A::label(f, 1)->GetLabel(), "1 << 1");
        EXPECT_EQ(historyOf(f), std::vector<wxString>{good});
        EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), good);
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Hostile input: whatever a file holds, the window ends up where the line
// rules say, without a crash or a hang.
TEST_F(ProfileLoad, BinaryHugeAndHeaderFloodFilesFollowTheRules)
{
    std::mt19937 random(20240601);
    std::string binary;
    for (int chunk = 0; chunk < 64; ++chunk) {
        for (int i = 0; i < 1024; ++i)
            binary.push_back(static_cast<char>(random() & 0xff));
        // Lines a parser must survive: control bytes and NULs in captions.
        binary += "\n[Bit" + std::to_string(chunk % 40) + "]\nLabel=\x01\x02\xff" + std::string(1, '\0') +
                  "x\nEnabled=" + (chunk % 3 ? "true" : "\x7f") + "\n";
    }

    // As large as a profile may be.
    std::string huge;
    for (int i = 0; huge.size() < tessarin::limits::kProfileBytes - 1024; ++i) {
        huge += "[Bit" + std::to_string(i % 37) + "]\nLabel=field_" + std::to_string(i) +
                "_with_a_reasonably_long_caption\n# comment " + std::to_string(i) + "\n";
        if (i % 5 == 0)
            huge += i % 2 ? "Enabled=true\n" : "Enabled=false\n";
    }

    std::string flood;
    for (int i = 0; i < 100000; ++i)
        flood += "[Bit" + std::to_string(i % 33) + "]\n" + (i % 7 ? "" : "Label=L" + std::to_string(i) + "\n");

    const std::pair<const char*, std::string> inputs[] = {
        {"binary.tspr", binary}, {"huge.tspr", huge}, {"flood.tspr", flood}};
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
        const wxString path = writeProfile(name, bytes);
        A::loadProfile(f, path);
        expectFrameFollowsRules(f, path);
        EXPECT_EQ(historyOf(f).front(), path);
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// A file refused for its size names itself and the limit, so the user can
// tell it from a file that cannot be read; nothing else changes.
TEST_F(ProfileLoad, ProfileOverASizeLimitIsRefusedNamingFileAndLimit)
{
    const wxString good = writeProfile("good.tspr", "[Bit6]\nLabel=SIX\nEnabled=false\n");
    A::loadProfile(f, good);

    std::string big = "[Bit1]\nLabel=BIG\n";
    big.resize(tessarin::limits::kProfileBytes + 1, '\n');
    const wxString large = writeProfile("large.tspr", big);
    // Line 2 is one character over the limit.
    const wxString wide =
        writeProfile("wide.tspr", "[Bit1]\nLabel=" + std::string(tessarin::limits::kProfileLineChars - 5, 'W') + "\n");
    const std::pair<wxString, wxString> cases[] = {
        {large, large + ": larger than 4 MiB, the most read from a file of this kind"},
        {wide, wide + ":2: line longer than 65536 characters, the most a profile line may hold"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path.utf8_string());
        dialogs.then(wxID_OK);
        A::loadProfile(f, path);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().kind, "message");
        EXPECT_EQ(dialogs.shown().back().message, "Unable to open profile.\n\n" + why);

        EXPECT_EQ(A::label(f, 6)->GetLabel(), "SIX");
        EXPECT_TRUE(A::isHidden(f, 6));
        EXPECT_EQ(A::label(f, 1)->GetLabel(), "1 << 1");
        EXPECT_EQ(historyOf(f), std::vector<wxString>{good});
        EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), good);
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// The profile is swapped for a FIFO and back, as fast as rename allows,
// while the window loads it again and again, directly and from the recent
// list. Whatever each load meets (file, FIFO, or the file at the check and
// the FIFO at the read), it ends: loaded, or one of the two boxes for a file
// that is not there or cannot be read. A watchdog releases a load stuck on
// the FIFO, so a regression fails the test instead of hanging the run.
TEST_F(ProfileLoad, ProfileSwappedForAFifoWhileLoadingNeverBlocks)
{
    const wxString profile = writeProfile("race.tspr", "[Bit5]\nLabel=RACE\n");
    const std::string path = profile.utf8_string();
    const std::string file = path + ".file";
    const std::string fifo = path + ".fifo";
    const std::string staged = path + ".next";
    ASSERT_EQ(::link(path.c_str(), file.c_str()), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    A::loadProfile(f, profile); // into the recent list while it is still a file

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            for (const std::string* next : {&fifo, &file}) {
                // Replaced in one step: the name always exists.
                if (::link(next->c_str(), staged.c_str()) == 0)
                    ::rename(staged.c_str(), path.c_str());
            }
        }
    });

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> hung{false};
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(60), [&] { return done; }))
            return;
        hung = true;
        // Opening the FIFO for writing wakes a reader blocked in open; closing
        // it again gives that reader an end of file.
        while (!done) {
            lock.unlock();
            ::close(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
            lock.lock();
            finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
        }
    });

    // A load that meets the FIFO at its check ends in microseconds, one that
    // meets the file takes milliseconds; so count the loads that got past
    // the check, the only ones a swap can catch before the read.
    const auto missingBoxes = [&] {
        return std::count_if(dialogs.shown().begin(), dialogs.shown().end(),
                             [](const ShownDialog& d) { return d.kind == "rich"; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (long loads = 0; loads - missingBoxes() < 100 && !hung && std::chrono::steady_clock::now() < deadline;
         ++loads) {
        dialogs.then(wxID_OK); // at most one box per load; OK is no "Yes": the entry stays
        if (loads % 2)
            sendMenu(f, wxID_FILE1);
        else
            A::loadProfile(f, profile);
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    stop = true;
    swapper.join();
    EXPECT_FALSE(hung) << "a load blocked on the FIFO";

    for (const ShownDialog& d : dialogs.shown()) {
        const bool missing = d.kind == "rich" && d.title == "Cannot find profile";
        const bool unreadable = d.kind == "message" && d.message == "Unable to open profile.";
        EXPECT_TRUE(missing || unreadable) << d.kind << ": " << d.message;
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
    ASSERT_EQ(::rename(file.c_str(), path.c_str()), 0);
    sendMenu(f, wxID_FILE1);
    EXPECT_EQ(A::label(f, 5)->GetLabel(), "RACE");
    EXPECT_EQ(historyOf(f).front(), profile);
    wxString why;
    EXPECT_TRUE(A::boxesConsistent(f, &why)) << why;
}

// ---- Captions as the window shows them ----

#include "text/TerminalText.h"

#include <gtk/gtk.h>

namespace {

wxString shownText(wxStaticText* label)
{
    return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label->GetHandle())));
}

wxString spokenName(wxWindow* window)
{
    const char* name = atk_object_get_name(gtk_widget_get_accessible(static_cast<GtkWidget*>(window->GetHandle())));
    return wxString::FromUTF8(name ? name : "");
}

bool ellipsized(wxStaticText* label)
{
    return pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(label->GetHandle())));
}

} // namespace

TEST_F(ProfileLoad, CaptionsShowAsWrittenAsTsprPrintsThem)
{
    struct Case {
        int bit;
        std::string written;
        const char* shown;
    };
    const Case cases[] = {
        {1, "R&D", "R&D"},                          // no mnemonic
        {2, "&", "&"},
        {3, "A_B", "A_B"},
        {4, std::string("A\0B", 3), "A?B"},         // NUL cut the caption
        {5, "AB\xe2\x80\xa8" "CD", "AB?CD"},        // U+2028 hid the rest
        {6, "x\ty", "x?y"},
        {9, "x\x1b[2Jy", "x?[2Jy"},
        {10, "ab\xe2\x80\xae" "cd\xe2\x81\xa6" "e", "ab?cd?e"}, // U+202E, U+2066 turned the rest round
    };
    std::string profile;
    for (const Case& c : cases)
        profile += "[Bit" + std::to_string(c.bit) + "]\nLabel=" + c.written + "\n";
    const std::string longCaption = "A_VERY_LONG_CAPTION_THAT_CANNOT_FIT";
    profile += "[Bit8]\nLabel=" + longCaption + "\n";
    const wxSize labelSize = A::label(f, 8)->GetSize();
    A::loadProfile(f, writeProfile("captions.tspr", profile));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        wxStaticText* label = A::label(f, c.bit);
        EXPECT_EQ(shownText(label).utf8_string(), c.shown);
        EXPECT_EQ(tessarin::terminalSafe(wxString::FromUTF8(c.written.data(), c.written.size())), c.shown)
            << "tspr prints the caption alike";
        const std::string spoken = std::string(c.shown) + ", bit " + std::to_string(c.bit);
        EXPECT_EQ(spokenName(label).utf8_string(), spoken);
        EXPECT_EQ(spokenName(A::bit(f, c.bit)).utf8_string(), spoken);
    }

    wxStaticText* label = A::label(f, 8);
    EXPECT_TRUE(pumpUntil([&] { return ellipsized(label); }, std::chrono::milliseconds(1000)))
        << "a caption too long for its label ends in an ellipsis";
    EXPECT_EQ(shownText(label).utf8_string(), longCaption);
    EXPECT_EQ(label->GetSize(), labelSize);
    EXPECT_FALSE(ellipsized(A::label(f, 1)));

    // Back to the defaults, which fit.
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    EXPECT_EQ(shownText(A::label(f, 1)), "1 << 1");
    EXPECT_TRUE(pumpUntil([&] { return !ellipsized(label); }, std::chrono::milliseconds(1000)));
}
