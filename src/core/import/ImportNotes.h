#pragma once
// The notes an importer leaves, "FILE:LINE: what", kept within bounds:
// arrays in a description multiply, and a few hundred bytes can fault a
// million elements. The first notes say what is wrong; after them a count
// is all a reader can use.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace tessarin {

class ImportNotes
{
public:
    static constexpr std::size_t kMaxShown = 1000;
    // Names in a note come from the description; one that is megabytes
    // long must not make every note as long.
    static constexpr std::size_t kMaxNoteBytes = 1024;

    explicit ImportNotes(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    // LINE 0 leaves the line out. ALWAYS: shown even past the limit (for
    // the one note that says the import stopped). A note given twice is
    // shown once.
    void add(std::size_t line, const std::string& message, bool always = false);

    // The notes shown, then a count of those that were not.
    std::vector<std::string> take();

private:
    std::string file_;
    std::vector<std::string> shown_;
    std::set<std::string> seen_;
    std::size_t counted_ = 0;
    std::size_t unshown_ = 0;
};

} // namespace tessarin
