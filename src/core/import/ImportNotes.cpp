/*
 * Writes notes as "FILE:LINE: message", cuts long ones and keeps one copy of repeated text.
 * Ordinary new notes count towards kMaxShown; past it, add only counts the calls and builds no
 * text. take hands the notes over and resets the counts, so collecting can start again.
 */
#include "import/ImportNotes.h"

#include <utility>

namespace tessarin {

void ImportNotes::add(std::size_t line, const std::string& message, bool always)
{
    if (!always && counted_ >= kMaxShown) {
        ++unshown_;
        return;
    }
    std::string text = file_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
    if (text.size() > kMaxNoteBytes) {
        // Cut on a character boundary, not inside a UTF-8 sequence.
        std::size_t cut = kMaxNoteBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        text += "...";
    }
    // Compared after the cut: long notes that differ only past it count as one.
    if (seen_.insert(text).second) {
        shown_.push_back(std::move(text));
        counted_ += always ? 0 : 1;
    }
}

std::vector<std::string> ImportNotes::take()
{
    std::vector<std::string> notes = std::move(shown_);
    if (unshown_ > 0)
        notes.push_back(file_ + ": ... and " + std::to_string(unshown_) + " more notes not shown");
    shown_.clear();
    seen_.clear();
    unshown_ = 0;
    counted_ = 0;
    return notes;
}

} // namespace tessarin
