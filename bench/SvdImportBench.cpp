// One SVD import in this process, for scripts/bench to time and to read the
// peak memory of: "svd_import_bench FILE" imports FILE as tspr import does
// (without writing the profiles); "svd_import_bench --expat FILE" only
// streams FILE through expat with handlers that do nothing, the floor any
// streaming import stands on, measured on the same machine in the same run.
// Prints the seconds taken and, for an import, the profiles made.

#include <chrono>
#include <cstdio>
#include <cstring>

#include <expat.h>
#include <wx/init.h>

#include "files/FileBytes.h"
#include "files/ReadLimits.h"
#include "import/svd/SvdImport.h"

namespace {

bool expatOnly(const wxString& path)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    bool ok = true;
    const auto failure =
        tessarin::readFileChunks(path, tessarin::limits::kSvdBytes, [&](const char* data, std::size_t size) {
            ok = XML_Parse(parser, data, static_cast<int>(size), XML_FALSE) == XML_STATUS_OK;
            return ok;
        });
    ok = ok && failure == tessarin::ReadFailure::None && XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool expat = argc == 3 && std::strcmp(argv[1], "--expat") == 0;
    if (argc != 2 && !expat) {
        std::fprintf(stderr, "usage: svd_import_bench [--expat] FILE\n");
        return 2;
    }
    wxInitializer toolkit;
    const wxString path = wxString::FromUTF8(argv[argc - 1]);
    const auto start = std::chrono::steady_clock::now();
    std::size_t profiles = 0;
    if (expat) {
        if (!expatOnly(path)) {
            std::fprintf(stderr, "svd_import_bench: %s: not read\n", argv[argc - 1]);
            return 1;
        }
    } else {
        const tessarin::ImportResult result = tessarin::importSvdFile(path);
        if (!result.error.empty()) {
            std::fprintf(stderr, "svd_import_bench: %s\n", result.error.c_str());
            return 1;
        }
        profiles = result.profiles.size();
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    std::printf("%.4f %zu\n", taken.count(), profiles);
    return 0;
}
