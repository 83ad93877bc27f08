#pragma once
// The line rules of bit-naming profiles (.tspr). The window and the command
// line both read profiles through here, so a profile means the same thing
// wherever it is opened.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "profile/DescriptionSections.h"

#include "files/FileBytes.h"
#include "files/ReadLimits.h"

namespace tessarin {

// The bits a "[BitN]" header selects, and a register's width unless its
// profile says otherwise; bits 32..63 of a 64-bit register are named by
// sections a reader that knows only bits passes over.
constexpr int kRegisterBits = 32;

// What a profile asks of one bit cell once all its lines have been read.
struct BitDirective {
    std::optional<wxString> caption; // last non-empty Label= wins
    std::optional<bool> shown;       // last Enabled= wins
    bool cleared = false;            // any disabling line zeroes the value, even if re-enabled later
    std::size_t captionLine = 0;     // 1-based line that gave the caption, 0 when none did
};

// Lines the loader passes over; kept for tools that explain a profile.
enum class IgnoredLine {
    BeforeFirstHeader,   // an Enabled=/Label= line with no bit selected yet
    HeaderWithoutBracket, // "[Bit..." not ending in "]"
    HeaderOutOfRange,    // a header whose number is not 0..31
    Unrecognised,        // anything else that is not empty
    UnknownKey,          // "Key=value" whose key is neither Enabled nor Label (e.g. "label=")
};

struct IgnoredLineNote {
    std::size_t lineNumber; // 1-based
    IgnoredLine why;
};

struct ProfileLayout {
    std::array<BitDirective, kMaxRegisterBits> bits; // 32..63 from [Cell N] sections
    std::vector<IgnoredLineNote> ignored; // lines of the description sections are not among them
    // What the [Register] and [Field NAME] sections say, and what in them
    // could not be used. Neither changes a bit above.
    RegisterDescription description;
    std::vector<DescriptionNote> descriptionNotes;
};

// The number a "[Bit" header names, or nothing when the line is not a
// well-formed header (no closing bracket). Conversion follows atoi: blanks
// and a sign before the digits, stop at the first non-digit, no digits is 0.
// Numbers beyond the range of int saturate, so they stay out of range.
std::optional<long long> bitHeaderNumber(const wxString& line);

ProfileLayout interpretProfileLines(const std::vector<wxString>& lines);

// A profile file's lines, or why there are none.
struct ProfileLines {
    std::vector<wxString> lines;
    ReadFailure readFailure = ReadFailure::None; // the file itself could not be read whole
    bool undecodable = false;                    // read, but its bytes are not text in the encoding they claim
    std::size_t overlongLine = 0;                // 1-based number of a line over limits::kProfileLineChars
    explicit operator bool() const { return readFailure == ReadFailure::None && !undecodable && overlongLine == 0; }
    // Refused for its size rather than for what it holds.
    bool overLimit() const { return readFailure == ReadFailure::TooLarge || overlongLine != 0; }
};

// Reads a profile file with automatic decoding (a byte-order mark picks
// UTF-8/16/32; otherwise UTF-8 when valid, else ISO-8859-1) and any of the
// LF, CR LF or CR line ends. A file over limits::kProfileBytes is refused
// before it is read, and one with a line over limits::kProfileLineChars
// before any line is interpreted.
ProfileLines readProfileLines(const wxString& path);

// One line naming the file, and for a refusal over a limit the limit, in the
// style of describeReadFailure. Empty when the read succeeded.
wxString describeProfileFailure(const wxString& path, const ProfileLines& read);

} // namespace tessarin
