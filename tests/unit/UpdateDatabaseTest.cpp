/*
 * Runs the steps of an update check on text held in memory, so the expected results need no
 * server. A body goes through listedVersion to get the version text, decide turns that text into
 * an Outcome, and boxFor turns the Outcome into the caption, text and style of a message box. When
 * a check fails, failureReason builds a sentence from a Failure and a ServerAddress, and
 * boxWithReason adds it to the box. The server setting is parsed on its own, and the resulting
 * address also yields the product page links. Expected versions are built from kRunning and
 * kNewer, so the tables follow those constants.
 */
#include <gtest/gtest.h>

#include "TestVersions.h"
#include "update/UpdateDatabase.h"
#include "update/UpdateFailure.h"

#include <wx/defs.h>

namespace updates = tessarin::updates;
using updates::Outcome;
using test_versions::kNewer;
using test_versions::kRunning;

namespace {

// One body and the result of both steps: listed is what listedVersion must return, outcome is what
// decide must make of that text.
struct BodyCase {
    const char* name;
    std::string body;
    // Exact text after the equals sign, with spaces and a CR kept. It is empty both when no line
    // matches and when the matching line has nothing after the sign, so decide treats the two
    // alike.
    std::string listed;
    // NewVersion is expected for 1.0.9 as well as for kNewer, so a usable version that is lower
    // than the running one is offered too.
    Outcome outcome;
};

// Bodies as a server might send them, the version the check reads from
// each, and what it then does.
const BodyCase kBodies[] = {
    {"plain", "Tessarin=" + kNewer + "\n", kNewer, Outcome::NewVersion},
    {"running version", "Tessarin=" + kRunning, kRunning, Outcome::NoNewVersion},
    {"lower version", "Tessarin=1.0.9\n", "1.0.9", Outcome::NewVersion},
    {"not a version", "Tessarin=next!\n", "next!", Outcome::NoUsableVersion},
    {"CR LF: the CR stays, and is no version", "Tessarin=" + kRunning + "\r\n", kRunning + "\r",
     Outcome::NoUsableVersion},
    {"other letter case", "tessarin=" + kNewer + "\nTESSARIN=" + kNewer + "\n", "", Outcome::NoUsableVersion},
    {"space before =", "Tessarin =" + kNewer + "\n", "", Outcome::NoUsableVersion},
    {"first product line decides", "Tessarin=" + kRunning + "\nTessarin=9.9.9\n", kRunning,
     Outcome::NoNewVersion},
    {"first decides even when unusable", "Tessarin=1.2 \nTessarin=" + kNewer + "\n", "1.2 ",
     Outcome::NoUsableVersion},
    {"empty version", "Tessarin=\nTessarin=" + kNewer + "\n", "", Outcome::NoUsableVersion},
    {"empty body", "", "", Outcome::NoUsableVersion},
    {"only newlines", "\n\n\n", "", Outcome::NoUsableVersion},
    {"blank and other products first", "\n\nOther=2.0\n  \nTessarinPro=3\nTessarin=" + kRunning + "\n",
     kRunning, Outcome::NoNewVersion},
    {"version keeps spaces", "Tessarin= " + kRunning + " \n", " " + kRunning + " ", Outcome::NoUsableVersion},
    {"html error page", "<html><body>Moved</body></html>", "", Outcome::NoUsableVersion},
};

TEST(UpdateDatabaseTest, ReadsTheListedVersionAndDecides)
{
    // The product name must match in letter case and be followed directly by the equals sign, so
    // "TessarinPro=3" and "Tessarin =" are passed over. The first matching line settles the
    // result: with "Tessarin=1.2 " before a good line, listed is "1.2 " and the good line is not
    // reached.
    for (const auto& c : kBodies) {
        SCOPED_TRACE(c.name);
        const wxString listed = updates::listedVersion(wxString::FromUTF8(c.body.c_str()));
        EXPECT_EQ(listed, wxString::FromUTF8(c.listed.c_str()));
        // Takes the text just read, not the expected one, so a wrong reading can fail both checks
        // of a row.
        EXPECT_EQ(updates::decide(listed), c.outcome);
    }
}

// Only a short run of letters, digits, dots, dashes and pluses is shown to
// the user; the rest would stretch, split or cut the question's box.
TEST(UpdateDatabaseTest, OnlyShortPlainVersionsAreUsable)
{
    struct Case {
        const char* name;
        wxString version;
        bool usable;
    };
    // The limit is 32 characters: 32 nines pass and 33 do not. The NUL row gives its length, 6,
    // because a plain C string would end after "1.2" and look usable. In the last row the literal
    // is split so that the hex escape does not take in the 9 that follows it.
    const Case cases[] = {
        {"release", kNewer, true},
        {"pre-release and build", "2.0.0-rc.1+build.7", true},
        {"letters", "Beta", true},
        {"limit", wxString(32, '9'), true},
        {"one over the limit", wxString(33, '9'), false},
        {"60 KB", wxString(60 * 1024, '9'), false},
        {"empty", "", false},
        {"CR", kNewer + "\r", false},
        {"NUL", wxString("1.2\0.0", 6), false},
        {"blank inside", "1.2 beta", false},
        {"tab", "1.2\t", false},
        {"markup", "<b>1.2</b>", false},
        {"underscore", "1_2", false},
        {"non-ASCII digit", wxString::FromUTF8("\xef\xbc\x94\xef\xbc\x92"), false},
        {"line separator", wxString::FromUTF8("1.2\xe2\x80\xa8" "9.9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(updates::isUsableVersion(c.version), c.usable);
        // Only unusable versions have a fixed outcome. For a usable one, decide depends on the
        // running version, which this table leaves out.
        if (!c.usable) {
            EXPECT_EQ(updates::decide(c.version), Outcome::NoUsableVersion);
        }
    }
}

TEST(UpdateDatabaseTest, QuestionIsBuiltExactly)
{
    EXPECT_EQ(updates::newVersionQuestion(kNewer),
              "Tessarin " + kNewer + " is now available to download.\n"
              "Would you like to go to the website to download it now?");
}

TEST(UpdateDatabaseTest, BoxTable)
{
    struct Row {
        Outcome outcome;
        const char* caption;
        const char* text;
        long style;
        // True for NewVersion alone: a silent check stays quiet about failures and about having
        // nothing new.
        bool silent;
    };
    const Row rows[] = {
        {Outcome::RequestFailed, "Version Check Failed",
         "An error occurred accessing the version database.\nPlease try again.",
         wxOK | wxICON_ERROR, false},
        {Outcome::NoUsableVersion, "Error", "Unable to access the update database.\n Please try again.",
         wxOK | wxICON_ERROR, false},
        {Outcome::NoNewVersion, "No New Updates", "No new versions available.", wxOK, false},
        {Outcome::NewVersion, "Download New Version?",
         "Tessarin 2.0 is now available to download.\n"
         "Would you like to go to the website to download it now?",
         wxYES_NO | wxICON_EXCLAMATION, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        // The same version is passed for each outcome, but only the NewVersion text contains it.
        const auto box = updates::boxFor(row.outcome, "2.0");
        EXPECT_EQ(box.caption, row.caption);
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(box.style, row.style);
        EXPECT_EQ(box.shownWhenSilent, row.silent);
    }
}

TEST(UpdateDatabaseTest, ServerSetting)
{
    struct Case {
        const char* text;
        const char* host; // nullptr: refused
        // Without a colon the port becomes 80. Refused rows hold 0 here, which is not compared.
        unsigned short port;
    };
    // A port is digits only, from 1 to 65535, so 0, 65536, "+80" and an empty port are refused. A
    // refused port rejects the whole setting; it does not fall back to 80. A host may contain a
    // dash but not start with one, as "my-host" and "-oProxy" show.
    const Case cases[] = {
        {"updates.tessarin.example", "updates.tessarin.example", 80},
        {"127.0.0.1:8080", "127.0.0.1", 8080},
        {"localhost:65535", "localhost", 65535},
        {"my-host:1", "my-host", 1},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:", nullptr, 0},
        {"host:80x", nullptr, 0},
        {"host:+80", nullptr, 0},
        {"host:80:81", nullptr, 0},
        {":80", nullptr, 0},
        {"", nullptr, 0},
        {"-oProxy", nullptr, 0},
        {"host/path", nullptr, 0},
        {"host name", nullptr, 0},
        {"host\"x", nullptr, 0},
        {"user@host", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto server = updates::parseServer(c.text);
        if (!c.host) {
            EXPECT_FALSE(server);
            continue;
        }
        // Must come before the lines below, which dereference server. A failure here ends the
        // test, so later rows are not run.
        ASSERT_TRUE(server);
        EXPECT_EQ(server->host, c.host);
        EXPECT_EQ(server->port, c.port);
    }
}

TEST(UpdateDatabaseTest, ProductPagesDifferOnlyInTheTrailingSlash)
{
    // Port 80 is left out of the link, while 8080 below is written after the host.
    const updates::ServerAddress standard{"updates.tessarin.example", 80};
    EXPECT_EQ(updates::productPageForUpdate(standard), "http://updates.tessarin.example/software/tessarin");
    EXPECT_EQ(updates::productPageForWebsite(standard),
              "http://updates.tessarin.example/software/tessarin/");
    const updates::ServerAddress local{"127.0.0.1", 8080};
    EXPECT_EQ(updates::productPageForUpdate(local), "http://127.0.0.1:8080/software/tessarin");
}

} // namespace

// A failed check from the menu names the server and says why, below the
// box's own text; what the server sent is shown short and as plain text.
TEST(UpdateFailureTest, ReasonNamesTheServerAndWhatWentWrong)
{
    using updates::FailureKind;
    const updates::ServerAddress named{"updates.tessarin.example", 80};
    const updates::ServerAddress local{"127.0.0.1", 8080};
    struct Case {
        updates::Failure failure;
        // A reference, so the address must outlive the table; named and local are declared before
        // it for that reason.
        const updates::ServerAddress& server;
        const char* reason; // UTF-8
    };
    // A 404 gets its own wording, while other statuses are quoted, and a long one is cut and ended
    // with three dots. In a listed version, the CR and the three-byte character each become one
    // question mark. An empty version gives the "lists no version" sentence instead of empty
    // quotes.
    const Case cases[] = {
        {{FailureKind::NotFound, {}}, named,
         "The server updates.tessarin.example was not found (its name does not resolve)."},
        {{FailureKind::Refused, {}}, local, "The server 127.0.0.1:8080 refused the connection."},
        {{FailureKind::NoAnswer, {}}, local, "The server 127.0.0.1:8080 gave no answer within 10 seconds."},
        {{FailureKind::Status, "404 Not Found"}, local,
         "The server 127.0.0.1:8080 has no version database (/versionDB.txt not found: 404 Not Found)."},
        {{FailureKind::Status, "302 Found"}, local,
         "The server 127.0.0.1:8080 answered \"302 Found\" instead of sending the version database."},
        {{FailureKind::Status, "500 " + wxString(60, 'x')}, local,
         "The server 127.0.0.1:8080 answered \"500 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" instead of "
         "sending the version database."},
        {{FailureKind::NotAVersion, {}}, local, "The server 127.0.0.1:8080 lists no version of Tessarin."},
        {{FailureKind::NotAVersion, "9.9\r"}, local,
         "The server 127.0.0.1:8080 lists \"9.9?\" for Tessarin, which is not a version."},
        {{FailureKind::NotAVersion, wxString::FromUTF8("1\xe2\x80\xae" "2")}, local,
         "The server 127.0.0.1:8080 lists \"1?2\" for Tessarin, which is not a version."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(updates::failureReason(c.failure, c.server).utf8_string(), c.reason);
    }

    // The reason is added after a blank line and the caption stays as it was. The version can be
    // empty because the RequestFailed text does not use it.
    const auto box = updates::boxWithReason(updates::boxFor(Outcome::RequestFailed, ""), "Why.");
    EXPECT_EQ(box.text, "An error occurred accessing the version database.\nPlease try again.\n\nWhy.");
    EXPECT_EQ(box.caption, "Version Check Failed");
}
