#pragma once
// Reads a CMSIS-SVD description as it streams past into the model the
// importer works from, noting on the way every element it cannot use.

#include <cstddef>
#include <memory>
#include <string>

#include "import/ImportBudget.h"
#include "import/ImportNotes.h"
#include "import/svd/SvdModel.h"

namespace tessarin::svd {

// Device descriptions nest about ten levels deep; thousands of levels are
// no description, and refusing them early keeps every later walk shallow.
constexpr int kMaxElementDepth = 256;

class Reader
{
public:
    // What arrays expand to as they are read is charged to BUDGET; past it
    // the file is refused.
    Reader(ImportNotes& notes, ImportBudget& budget);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next piece of the file; LAST when it is the end. False once the
    // file cannot be a description, error() then says why.
    bool feed(const char* data, std::size_t size, bool last);
    const std::string& error() const;

    // The device read, its elements linked to their parents. Once.
    Device take();

private:
    class Handler;
    std::unique_ptr<Handler> handler_;
};

} // namespace tessarin::svd
