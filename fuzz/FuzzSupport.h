#pragma once
// What every target shares: the toolkit's base started once, a file that
// lives only in memory (the profile reader takes a path, and the bytes must
// go through exactly the reader the window uses), and an abort that
// libFuzzer records with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include "profile/ImportedProfile.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileView.h"
#include "profile/ProfileWriter.h"

namespace fuzzing {

// Not assert(): it must hold in every build type.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

inline void startToolkit()
{
    static const auto initializer = std::make_unique<wxInitializer>();
    FUZZ_CHECK(initializer->IsOk());
    // A reader's complaint about one bad input is not news here.
    wxLog::EnableLogging(false);
}

// One memory file per process, rewritten for each input.
class MemoryFile
{
public:
    MemoryFile() : fd_(memfd_create("fuzz-input", 0))
    {
        FUZZ_CHECK(fd_ >= 0);
        path_ = wxString::Format("/proc/self/fd/%d", fd_);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const wxString& holding(std::string_view bytes)
    {
        FUZZ_CHECK(ftruncate(fd_, 0) == 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            FUZZ_CHECK(n > 0);
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

private:
    int fd_;
    wxString path_;
};

inline MemoryFile& memoryFile()
{
    static MemoryFile file;
    return file;
}

// The promise of the profile writer: read back through the window's reader,
// the text gives each bit its caption (control characters as blanks) and
// shows it, or states the bit's visibility, and the reader passes over none
// of its lines.
inline void checkReadsBack(const tessarin::ImportedProfile& profile)
{
    const std::string text = tessarin::profileText(profile);
    const auto lines = tessarin::readProfileLines(memoryFile().holding(text));
    FUZZ_CHECK(lines);
    const tessarin::ProfileLayout layout = tessarin::interpretProfileLines(lines.lines);
    FUZZ_CHECK(layout.ignored.empty() && layout.descriptionNotes.empty());
    const tessarin::ProfileView view = tessarin::viewOf(layout);
    for (std::size_t bit = 0; bit < layout.bits.size(); ++bit) {
        std::string expected = profile.captions[bit];
        for (char& c : expected)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' ';
        const tessarin::BitDirective& read = layout.bits[bit];
        // Bits 32..63 exist only in a 64-bit profile, named by its fields or
        // [Cell] sections and hidden only where it says so.
        if (bit >= static_cast<std::size_t>(tessarin::kRegisterBits)) {
            if (layout.description.cellCount() <= tessarin::kRegisterBits) {
                FUZZ_CHECK(expected.empty());
                continue;
            }
            const tessarin::BitView& cell = view[bit];
            if (!expected.empty())
                FUZZ_CHECK(!cell.hidden && cell.caption == wxString::FromUTF8(expected));
            continue;
        }
        // Every bit is stated, so the profile shows its own layout after another.
        FUZZ_CHECK(read.shown.has_value());
        if (expected.empty()) {
            // A field's own caption, a plain register's bit as it is, or hidden.
            FUZZ_CHECK(*read.shown || !read.caption);
        } else {
            FUZZ_CHECK(read.caption && *read.caption == wxString::FromUTF8(expected));
            FUZZ_CHECK(*read.shown);
        }
    }
}

// A file name part an importer hands to the file system.
inline void checkSafeName(const std::string& part)
{
    FUZZ_CHECK(!part.empty() && part != "." && part != "..");
    FUZZ_CHECK(part.find('/') == std::string::npos && part.find('\0') == std::string::npos);
}

} // namespace fuzzing
