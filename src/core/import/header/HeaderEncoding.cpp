/*
 * Decides whether bytes are UTF-8 and rewrites those that are not, one byte to one character. One
 * strict decoder serves both routes: a whole string is judged at once, while the piecewise check
 * hands it only complete characters and carries a cut one over to the next piece. A failure
 * sticks, so later pieces are ignored, and the answer holds only once the last piece has been fed.
 */
#include "import/header/HeaderEncoding.h"

#include <algorithm>
#include <cstdint>

namespace tessarin {

namespace {

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // C0 and C1 could only start overlong two-byte forms, so refusing them here leaves the
        // check after the loop no two-byte case.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
        } else {
            return false;
        }
        // A character cut short at the end counts as invalid, which is why feed must hold such a
        // tail back.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and past U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// How long the sequence LEAD starts is; 1 for a byte that starts none,
// which isUtf8 refuses where it stands.
std::size_t sequenceLength(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
}

} // namespace

void Utf8Check::feed(std::string_view piece)
{
    if (!valid_)
        return;
    if (!carry_.empty()) {
        // The carry is always shorter than its lead byte asks for, so at least one byte is wanted:
        // E2 82 wants 3 - 2 = 1.
        const std::size_t want = sequenceLength(static_cast<unsigned char>(carry_[0])) - carry_.size();
        const std::size_t take = std::min(want, piece.size());
        carry_.append(piece.substr(0, take));
        piece.remove_prefix(take);
        if (take < want)
            return;
        valid_ = isUtf8(carry_);
        carry_.clear();
    }
    // A sequence the piece ends inside waits for the next piece.
    std::size_t cut = piece.size();
    // Three bytes back is enough, since an unfinished character has at most three. For a piece
    // ending in E2 82, the second step back finds E2, whose length 3 exceeds 2, and cuts before
    // it.
    for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (sequenceLength(byte) > back)
            cut = piece.size() - back;
        break;
    }
    valid_ = valid_ && isUtf8(piece.substr(0, cut));
    carry_.assign(piece.substr(cut));
}

bool Utf8Check::finish() const
{
    return valid_ && carry_.empty();
}

std::string latin1AsUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // E9 becomes C3 A9: the top two bits go into the lead byte, the low six into the
            // second.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::string utf8Text(std::string bytes)
{
    return isUtf8(bytes) ? std::move(bytes) : latin1AsUtf8(bytes);
}

} // namespace tessarin
