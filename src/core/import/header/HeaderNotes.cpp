/*
 * Collects findings in three stores, by macro family, by line and for the whole file, and merges
 * them into one ordered list at the end. Findings may be added in any line order, as sorting waits
 * until take(). That works on copies, so it leaves the stores as they were.
 */
#include "import/header/HeaderNotes.h"

#include <algorithm>
#include <tuple>

#include "import/ImportNotes.h"

namespace tessarin {

namespace {

// Names listed in one note before the rest are only counted.
constexpr std::size_t kNamesShown = 3;

} // namespace

void HeaderNotes::add(const std::string& family, std::size_t line, const std::string& macro,
                      const std::string& reason)
{
    auto [at, added] = groups_.try_emplace(family);
    Group& group = at->second;
    // Strictly lower, so of macros on the same line the first added gives the reason. The stable
    // sort in take() puts that same macro in front, which keeps name and reason paired.
    if (added || line < group.line) {
        group.line = line;
        group.reason = reason;
    }
    group.macros.emplace_back(line, macro);
}

void HeaderNotes::add(const std::string& text, std::size_t line, bool always)
{
    single_.push_back({line, text, always});
}

void HeaderNotes::add(const std::string& text)
{
    whole_.push_back(text);
}

std::vector<std::string> HeaderNotes::take() const
{
    struct Line {
        std::size_t line;
        std::size_t order;
        std::string text;
        bool always;
    };
    std::vector<Line> lines;
    for (const auto& [family, group] : groups_) {
        auto macros = group.macros;
        std::stable_sort(macros.begin(), macros.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        // Macros A, B, C and D of family F read "F_* (4 macros: A, B, C, ...): A: reason"; a lone
        // A reads "A: reason".
        if (macros.size() > 1) {
            text = family + "_* (" + std::to_string(macros.size()) + " macros: ";
            for (std::size_t i = 0; i < macros.size() && i < kNamesShown; ++i)
                text += (i ? ", " : "") + macros[i].second;
            text += macros.size() > kNamesShown ? ", ...): " : "): ";
        }
        lines.push_back({group.line, lines.size(), text + macros.front().second + ": " + group.reason, false});
    }
    for (const Single& single : single_)
        lines.push_back({single.line, lines.size(), single.text, single.always});
    // std::sort is not stable, so order settles ties: on one line, families come first by name,
    // then single notes as added.
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return std::tie(a.line, a.order) < std::tie(b.line, b.order); });

    ImportNotes notes(fileName_);
    for (const Line& line : lines)
        notes.add(line.line, line.text, line.always);
    for (const std::string& text : whole_)
        notes.add(0, text, true);
    return notes.take();
}

} // namespace tessarin
