// The update check's reading of a downloaded version database: the listed
// version, the decision and the text the user is asked. The first line
// also goes through the server setting's rule.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "update/UpdateDatabase.h"

using namespace tessarin::updates;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxDatabaseBytes) // the check refuses such a body before reading it
        return 0;
    // Decoded exactly as the check decodes it.
    const wxString body = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);

    const wxString listed = listedVersion(body);
    FUZZ_CHECK(listed.find('\n') == wxString::npos);
    if (!listed.empty()) {
        const wxString line = "Tessarin=" + listed;
        FUZZ_CHECK(body.StartsWith(line) || body.Find("\n" + line) != wxNOT_FOUND);
    }

    const Outcome outcome = decide(listed);
    FUZZ_CHECK(!listed.empty() || outcome == Outcome::NoUsableVersion);
    FUZZ_CHECK((outcome == Outcome::NoNewVersion) == (listed == kRunningVersion));
    const UpdateBox box = boxFor(outcome, listed);
    FUZZ_CHECK(!box.caption.empty() && !box.text.empty());
    if (outcome == Outcome::NewVersion) {
        FUZZ_CHECK(box.text == newVersionQuestion(listed) && box.shownWhenSilent);
        FUZZ_CHECK(box.text.Find(listed) != wxNOT_FOUND);
        // A short question of printable ASCII whose only line break is its own.
        FUZZ_CHECK(listed.length() <= kMaxVersionLength && box.text.Freq('\n') == 1);
        for (const wxUniChar c : box.text)
            FUZZ_CHECK(c == '\n' || (c >= ' ' && c <= '~'));
    }

    // The host lands in a URL given to the desktop's launcher.
    if (const auto server = parseServer(body.BeforeFirst('\n'))) {
        FUZZ_CHECK(!server->host.empty() && server->port != 0);
        for (const wxUniChar c : server->host)
            FUZZ_CHECK(wxString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.").Find(c) !=
                       wxNOT_FOUND);
        const wxString page = productPageForWebsite(*server);
        FUZZ_CHECK(page.StartsWith("http://" + server->host) && page.EndsWith("/software/tessarin/"));
    }
    return 0;
}
