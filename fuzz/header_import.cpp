// C headers as tspr import reads them, with the same promises as the SVD
// import: safe file names, profiles that read back as they were made.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "import/header/HeaderImport.h"

using namespace tessarin;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ImportResult result = importHeaderText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.h");
    FUZZ_CHECK(result.error.empty());
    for (const ImportedProfile& profile : result.profiles) {
        FUZZ_CHECK(profile.folders.empty());
        fuzzing::checkSafeName(profile.name);
        fuzzing::checkReadsBack(profile);
    }
    return 0;
}
