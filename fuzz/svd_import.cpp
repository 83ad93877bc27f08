// CMSIS-SVD descriptions as tspr import reads them. Every profile made must
// have safe file names (none read as an option) and read back, through the
// window's reader, as the captions it was made from; the text tspr import
// writes for it must be one the reader takes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "import/svd/SvdImport.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileWriter.h"

using namespace tessarin;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ImportResult result = importSvdText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.svd");
    FUZZ_CHECK(result.error.empty() || result.profiles.empty());
    for (const ImportedProfile& profile : result.profiles) {
        for (const std::string& folder : profile.folders)
            fuzzing::checkSafeName(folder);
        fuzzing::checkSafeName(profile.name);
        FUZZ_CHECK(profile.name.front() != '-' && profile.folders.front().front() != '-');
        fuzzing::checkReadsBack(profile);
        ImportedProfile written = profile;
        std::vector<std::string> changes;
        const std::string text = readableProfileText(written, changes);
        FUZZ_CHECK(readProfileLines(fuzzing::memoryFile().holding(text)));
    }
    return 0;
}
