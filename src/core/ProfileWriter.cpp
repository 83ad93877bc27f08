/*
 * Writes a profile as text, one section per bit from 0 up, after the comment lines.
 */
#include "ProfileWriter.h"

namespace tessarin {

namespace {

std::string oneLine(const std::string& text)
{
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // turn into blanks.
    std::string line;
    for (const char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    return line;
}

} // namespace

std::string profileText(const ImportedProfile& profile)
{
    std::string text;
    for (const std::string& comment : profile.comments)
        text += "# " + oneLine(comment) + "\n";
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        text += "[Bit" + std::to_string(bit) + "]\n";
        const std::string caption = oneLine(profile.captions[static_cast<std::size_t>(bit)]);
        text += caption.empty() ? "Enabled=false\n" : "Label=" + caption + "\n";
    }
    return text;
}

} // namespace tessarin
