/*
 * Checks profile words against fixed tables and folds descriptions onto one line. Matching is
 * exact, including case, and a word outside its table gives an empty result or false, leaving the
 * report to the caller.
 */
#include "profile/DescriptionWords.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tessarin {

namespace {

const std::pair<FieldAccess, const char*> kAccessWords[] = {
    {FieldAccess::ReadOnly, "read-only"},   {FieldAccess::WriteOnly, "write-only"},
    {FieldAccess::ReadWrite, "read-write"}, {FieldAccess::WriteOnce, "writeOnce"},
    {FieldAccess::ReadWriteOnce, "read-writeOnce"},
};

const char* const kModifiedWriteValues[] = {"oneToClear",  "oneToSet",  "oneToToggle", "zeroToClear", "zeroToSet",
                                            "zeroToToggle", "clear",    "set",         "modify"};

const char* const kReadActions[] = {"clear", "set", "modify", "modifyExternal"};

template <std::size_t N>
bool among(const char* const (&words)[N], const std::string& word)
{
    // Comparing with a std::string compares the characters, not the pointers.
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

} // namespace

const char* accessWord(FieldAccess access)
{
    for (const auto& [kind, word] : kAccessWords)
        if (kind == access)
            return word;
    return "";
}

std::optional<FieldAccess> accessFromWord(const std::string& word)
{
    for (const auto& [kind, spelled] : kAccessWords)
        if (word == spelled)
            return kind;
    return std::nullopt;
}

bool isModifiedWriteValuesWord(const std::string& word)
{
    return among(kModifiedWriteValues, word);
}

bool isReadActionWord(const std::string& word)
{
    return among(kReadActions, word);
}

std::string foldedDescription(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be dropped as blanks.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            // A blank is only remembered until the next visible character, so leading and trailing
            // ones are not written: " a \n b " becomes "a b".
            blank = !line.empty();
            continue;
        }
        if (blank)
            line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

} // namespace tessarin
