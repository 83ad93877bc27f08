// Profile bytes as the window reads them: decoding, line ends, the line
// rules, and what `tspr check` says about them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileRules.h"

using namespace tessarin;

namespace {

std::size_t lineOf(const IgnoredLineNote& note)
{
    return note.lineNumber;
}

std::size_t lineOf(std::size_t line)
{
    return line;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = readProfileLines(fuzzing::memoryFile().holding(bytes));
    if (!read)
        return 0;
    const std::vector<wxString>* const lines = &read.lines;

    for (const wxString& line : *lines) {
        FUZZ_CHECK(line.find('\n') == wxString::npos && line.find('\r') == wxString::npos);
        // Every caption must survive the trip to UTF-8 that labels and
        // messages take.
        FUZZ_CHECK(wxString::FromUTF8(line.utf8_string()) == line);
    }

    const ProfileLayout layout = interpretProfileLines(*lines);
    std::size_t previous = 0;
    for (const IgnoredLineNote& note : layout.ignored) {
        FUZZ_CHECK(note.lineNumber > previous && note.lineNumber <= lines->size());
        previous = note.lineNumber;
    }
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const BitDirective& d = layout.bits[static_cast<std::size_t>(bit)];
        FUZZ_CHECK(d.caption.has_value() == (d.captionLine != 0));
        if (d.shown == std::optional<bool>(false))
            FUZZ_CHECK(d.cleared);
        if (!d.caption)
            continue;
        // The caption is the rest of a Label= line under a header of this bit.
        FUZZ_CHECK(d.captionLine <= lines->size() && !d.caption->empty());
        FUZZ_CHECK((*lines)[d.captionLine - 1] == "Label=" + *d.caption);
        std::optional<long long> header;
        for (std::size_t i = d.captionLine - 1; i-- > 0 && !header;)
            if ((*lines)[i].StartsWith("[Bit")) {
                const auto number = bitHeaderNumber((*lines)[i]);
                if (number && *number >= 0 && *number < kRegisterBits)
                    header = number;
            }
        FUZZ_CHECK(header == bit);
    }

    // The description's lines are never also ignored lines, its notes come
    // in line order, and every field it keeps lies within the 64 bits a
    // register may have (one past a narrower register is the window's to
    // leave out).
    previous = 0;
    for (const DescriptionNote& note : layout.descriptionNotes) {
        FUZZ_CHECK(note.lineNumber >= previous && note.lineNumber >= 1 && note.lineNumber <= lines->size());
        previous = note.lineNumber;
        FUZZ_CHECK(!std::binary_search(layout.ignored.begin(), layout.ignored.end(), note.lineNumber,
                                       [](const auto& a, const auto& b) { return lineOf(a) < lineOf(b); }));
    }
    for (const FieldDescription& field : layout.description.fields)
        FUZZ_CHECK(field.lsb >= 0 && field.lsb < kMaxRegisterBits && field.width >= 1 && field.width <= kMaxRegisterBits);

    previous = 0;
    for (const Finding& finding : checkProfileLines(*lines)) {
        FUZZ_CHECK(finding.lineNumber >= previous && finding.lineNumber >= 1 && finding.lineNumber <= lines->size());
        previous = finding.lineNumber;
        // A message is one line a terminal shows as written.
        for (const char c : finding.message)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        FUZZ_CHECK(wxString::FromUTF8(finding.message).utf8_string() == finding.message);
    }
    return 0;
}
