// CMSIS-SVD descriptions as tspr import reads them. Every profile made must
// have safe file names and read back, through the window's reader, as the
// captions it was made from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "import/svd/SvdImport.h"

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
        fuzzing::checkReadsBack(profile);
    }
    return 0;
}
