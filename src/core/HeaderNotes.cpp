/*
 * Collects what could not be mapped and turns it into sorted note lines. The add overloads file
 * each remark in one of three stores: groups_ for macros sharing a family, single_ for a remark
 * tied to a line, whole_ for one about the entire file. writeTo appends all three to the caller's
 * list and changes none of them, so it has to run after the last add it should cover.
 */
#include "HeaderNotes.h"

#include <algorithm>
#include <tuple>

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
    if (added || line < group.line) {
        group.line = line;
        group.reason = reason;
        group.order = groups_.size() + single_.size();
        group.macros.insert(group.macros.begin(), macro);
    } else {
        group.macros.push_back(macro);
    }
}

void HeaderNotes::add(const std::string& text, std::size_t line)
{
    single_.emplace_back(line, text);
}

void HeaderNotes::add(const std::string& text)
{
    whole_.push_back(text);
}

void HeaderNotes::writeTo(std::vector<std::string>& notes) const
{
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> lines;
    for (const auto& [family, group] : groups_) {
        std::string text;
        const auto& macros = group.macros;
        if (macros.size() == 1) {
            text = macros.front() + ": " + group.reason;
        } else {
            // Five macros of family A come out as "A_* (5 macros: A_P, A_Q, A_R, ...): A_P:
            // reason".
            text = family + "_* (" + std::to_string(macros.size()) + " macros: ";
            for (std::size_t i = 0; i < macros.size() && i < kNamesShown; ++i)
                text += (i ? ", " : "") + macros[i];
            text += macros.size() > kNamesShown ? ", ...): " : "): ";
            text += macros.front() + ": " + group.reason;
        }
        lines.emplace_back(group.line, group.order, fileName_ + ":" + std::to_string(group.line) + ": " + text);
    }
    for (std::size_t i = 0; i < single_.size(); ++i)
        lines.emplace_back(single_[i].first, i,
                           fileName_ + ":" + std::to_string(single_[i].first) + ": " + single_[i].second);
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (auto& line : lines)
        notes.push_back(std::move(std::get<2>(line)));
    for (const std::string& text : whole_)
        notes.push_back(fileName_ + ": " + text);
}

} // namespace tessarin
