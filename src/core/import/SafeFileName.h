#pragma once
// File names made from names in someone else's description (an SVD, a C
// header) must stay inside the output folder, whatever those names hold.

#include <string>

namespace tessarin {

// Keeps letters, digits, '_', '-' and '.'; every other byte (separators,
// NUL, blanks, non-ASCII) becomes '_'. A leading '.' or '-' becomes '_' as
// well, so neither "." nor ".." nor a hidden file nor an option to a command
// run on the folder's files can come out, and an empty name becomes "_". The result is never longer than 200 bytes, which keeps
// "NAME.tspr" within any file system's limit.
std::string safeFileName(const std::string& name);

} // namespace tessarin
