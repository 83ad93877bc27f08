#include <gtest/gtest.h>

#include "UpdateDatabase.h"

#include <wx/defs.h>

namespace updates = tessarin::updates;
using updates::Outcome;

namespace {

struct BodyCase {
    const char* name;
    const char* body;
    const char* listed;
    Outcome outcome;
};

// Bodies as a server might send them, the version the check reads from
// each, and what it then does.
const BodyCase kBodies[] = {
    {"plain", "Tessarin=1.2.0\n", "1.2.0", Outcome::NewVersion},
    {"running version", "Tessarin=1.1.0", "1.1.0", Outcome::NoNewVersion},
    {"lower version", "Tessarin=1.0.9\n", "1.0.9", Outcome::NewVersion},
    {"malformed version", "Tessarin=next!\n", "next!", Outcome::NewVersion},
    {"CR LF keeps the CR", "Tessarin=1.1.0\r\n", "1.1.0\r", Outcome::NewVersion},
    {"other letter case", "tessarin=1.2.0\nTESSARIN=1.2.0\n", "", Outcome::NoProductLine},
    {"space before =", "Tessarin =1.2.0\n", "", Outcome::NoProductLine},
    {"first product line decides", "Tessarin=1.1.0\nTessarin=9.9.9\n", "1.1.0",
     Outcome::NoNewVersion},
    {"empty version", "Tessarin=\nTessarin=1.2.0\n", "", Outcome::NoProductLine},
    {"empty body", "", "", Outcome::NoProductLine},
    {"only newlines", "\n\n\n", "", Outcome::NoProductLine},
    {"blank and other products first", "\n\nOther=2.0\n  \nTessarinPro=3\nTessarin=1.1.0\n",
     "1.1.0", Outcome::NoNewVersion},
    {"version keeps spaces", "Tessarin= 1.1.0 \n", " 1.1.0 ", Outcome::NewVersion},
    {"html error page", "<html><body>Moved</body></html>", "", Outcome::NoProductLine},
};

TEST(UpdateDatabaseTest, ReadsTheListedVersionAndDecides)
{
    for (const auto& c : kBodies) {
        SCOPED_TRACE(c.name);
        const wxString listed = updates::listedVersion(wxString::FromUTF8(c.body));
        EXPECT_EQ(listed, wxString::FromUTF8(c.listed));
        EXPECT_EQ(updates::decide(listed), c.outcome);
    }
}

TEST(UpdateDatabaseTest, QuestionIsBuiltExactly)
{
    EXPECT_EQ(updates::newVersionQuestion("1.2.0"),
              "Tessarin 1.2.0 is now available to download.\n"
              "Would you like to go to the website to download it now?");
    EXPECT_EQ(updates::newVersionQuestion("1.1.0\r"),
              "Tessarin 1.1.0\r is now available to download.\n"
              "Would you like to go to the website to download it now?");
}

TEST(UpdateDatabaseTest, BoxTable)
{
    struct Row {
        Outcome outcome;
        const char* caption;
        const char* text;
        long style;
        bool silent;
    };
    const Row rows[] = {
        {Outcome::RequestFailed, "Version Check Failed",
         "An error occurred accessing the version database.\nPlease try again.",
         wxOK | wxICON_ERROR, false},
        {Outcome::NoProductLine, "Error", "Unable to access the update database.\n Please try again.",
         wxOK | wxICON_ERROR, false},
        {Outcome::NoNewVersion, "No New Updates", "No new versions available.", wxOK, false},
        {Outcome::NewVersion, "Download New Version?",
         "Tessarin 2.0 is now available to download.\n"
         "Would you like to go to the website to download it now?",
         wxYES_NO | wxICON_EXCLAMATION, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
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
        unsigned short port;
    };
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
        ASSERT_TRUE(server);
        EXPECT_EQ(server->host, c.host);
        EXPECT_EQ(server->port, c.port);
    }
}

TEST(UpdateDatabaseTest, ProductPagesDifferOnlyInTheTrailingSlash)
{
    const updates::ServerAddress standard{"updates.tessarin.example", 80};
    EXPECT_EQ(updates::productPageForUpdate(standard), "http://updates.tessarin.example/software/tessarin");
    EXPECT_EQ(updates::productPageForWebsite(standard),
              "http://updates.tessarin.example/software/tessarin/");
    const updates::ServerAddress local{"127.0.0.1", 8080};
    EXPECT_EQ(updates::productPageForUpdate(local), "http://127.0.0.1:8080/software/tessarin");
}

} // namespace
