#pragma once
// The words a profile uses for access kinds and write/read side effects,
// spelled as CMSIS-SVD spells them, so an imported value is written as is.

#include <optional>
#include <string>
#include <string_view>

#include "profile/RegisterDescription.h"

namespace tessarin {

// "read-only", "write-only", ...; empty for Unspecified.
const char* accessWord(FieldAccess access);
std::optional<FieldAccess> accessFromWord(const std::string& word);

// oneToClear, oneToSet, oneToToggle, zeroToClear, zeroToSet, zeroToToggle,
// clear, set, modify.
bool isModifiedWriteValuesWord(const std::string& word);
// clear, set, modify, modifyExternal.
bool isReadActionWord(const std::string& word);

// A description as one line: what a datasheet wraps and indents over several
// lines reads the same folded. Each run of blanks and control characters is
// one space, and none is left at either end.
std::string foldedDescription(std::string_view text);

} // namespace tessarin
