#pragma once
// The names closest to one that was mistyped, for a message that suggests
// them instead of listing every name a profile has.

#include <cstddef>
#include <string>
#include <vector>

namespace tessarin {

// Edits between two names without regard to ASCII letter case: inserting,
// deleting or replacing a character, or swapping two neighbours, each count
// one. Stops counting past LIMIT and returns LIMIT + 1 then, so a long name
// costs no more than the limit allows.
std::size_t editDistance(const std::string& a, const std::string& b, std::size_t limit);

// The names in NAMES nearest to TYPED, nearest first (ties in their order in
// NAMES), at most MAX of them: only those within a few edits of it (a third
// of its length, at least one; none for a name under three characters), so
// that a name far from anything gets no suggestion rather than a wrong one.
// Duplicates are given once.
std::vector<std::string> nearestNames(const std::string& typed, const std::vector<std::string>& names,
                                      std::size_t max = 5);

} // namespace tessarin
