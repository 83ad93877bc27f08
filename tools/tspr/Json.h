#pragma once
// JSON string quoting for --json output; captions may hold anything a
// profile line can.

#include <string>

namespace tspr {

// The UTF-8 text as a JSON string literal, quotes included.
std::string jsonString(const std::string& utf8);

} // namespace tspr
