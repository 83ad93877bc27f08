// C headers as tspr import reads them, with the same promises as the SVD
// import: safe file names, profiles that read back as they were made. An
// input holding a line "#--" is two files: the header, and after the mark
// a header beside it named inc.h, so #include and the conditions that
// depend on what it defines are fuzzed too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzSupport.h"
#include "import/header/HeaderImport.h"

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
    const ImportResult result = importHeaderText(std::move(text), "fuzz.h", place);
    FUZZ_CHECK(result.error.empty());
    for (const ImportedProfile& profile : result.profiles) {
        FUZZ_CHECK(profile.folders.empty());
        fuzzing::checkSafeName(profile.name);
        fuzzing::checkReadsBack(profile);
    }
    return 0;
}
