// C headers as tspr import reads them, with the same promises as the SVD
// import: safe file names, profiles that read back as they were made; and
// read in pieces (as from a file), the same macros and lines as whole. An
// input holding a line "#--" is two files: the header, and after the mark
// a header beside it named inc.h, so #include and the conditions that
// depend on what it defines are fuzzed too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "FuzzSupport.h"
#include "import/header/HeaderImport.h"
#include "import/header/HeaderPreprocessor.h"

using namespace tessarin;

namespace {

const std::string& folder()
{
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() / ("tessarin-fuzz-header-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

// TEXT read in pieces of a size it chooses preprocesses as it does whole.
void checkPieces(const std::string& text, const HeaderPlace& place)
{
    const std::size_t size = 1 + (text.empty() ? 0 : static_cast<unsigned char>(text.back()) % 13);
    const HeaderPieces pieces = [&](const std::function<void(std::string_view)>& sink) {
        for (std::size_t at = 0; at < text.size(); at += size)
            sink(std::string_view(text).substr(at, size));
        return true;
    };
    const auto read = preprocessHeaderPieces(pieces, place);
    FUZZ_CHECK(read.has_value());
    const PreprocessedHeader whole = preprocessHeader(text, place);
    FUZZ_CHECK(read->macros.size() == whole.macros.size());
    for (std::size_t i = 0; i < whole.macros.size(); ++i) {
        const Macro& a = read->macros[i];
        const Macro& b = whole.macros[i];
        FUZZ_CHECK(a.name() == b.name() && a.parameters() == b.parameters() && a.body() == b.body() &&
                   a.comment() == b.comment() && a.line == b.line);
    }
    FUZZ_CHECK(read->defineLines == whole.defineLines);
    FUZZ_CHECK(read->lines.size() == whole.lines.size());
    for (std::size_t i = 0; i < whole.lines.size(); ++i)
        FUZZ_CHECK(read->lines[i].number == whole.lines[i].number && read->lines[i].code == whole.lines[i].code &&
                   read->lines[i].comment == whole.lines[i].comment);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    HeaderPlace place;
    if (const auto mark = text.find("\n#--\n"); mark != std::string::npos) {
        std::ofstream(folder() + "/inc.h", std::ios::binary | std::ios::trunc) << text.substr(mark + 5);
        text.erase(mark);
        place.directory = folder();
    }
    checkPieces(text, place);
    const ImportResult result = importHeaderText(std::move(text), "fuzz.h", place);
    FUZZ_CHECK(result.error.empty());
    for (const ImportedProfile& profile : result.profiles) {
        FUZZ_CHECK(profile.folders.empty());
        fuzzing::checkSafeName(profile.name);
        fuzzing::checkReadsBack(profile);
    }
    return 0;
}
