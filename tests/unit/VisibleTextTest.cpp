// Text shown on one line as written: captions in the window and in tspr,
// recent-profile paths in the menu.

#include <gtest/gtest.h>

#include "text/TerminalText.h"
#include "text/VisibleText.h"

namespace {

wxString utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

} // namespace

TEST(VisibleText, KeepsTextAndMarksWhatCannotShowOnOneLine)
{
    struct Case {
        wxString text;
        const char* shown; // UTF-8
        const char* menuLabel;
    };
    const Case cases[] = {
        {"R&D", "R&D", "R&&D"},
        {"&", "&", "&&"},
        {"A_B <<", "A_B <<", "A_B <<"},
        {wxString("A\0B", 3), "A?B", "A?B"},
        {"x\tCtrl+E", "x?Ctrl+E", "x?Ctrl+E"},
        {"a\r\nb\x0b\x0c", "a??b??", "a??b??"},
        {"\x1b[2J\x7f", "?[2J?", "?[2J?"},
        {utf8("\xc2\x85\xc2\x9b\xc2\xa0|"), "??\xc2\xa0|", "??\xc2\xa0|"},         // C1 controls; NBSP shows
        {utf8("a\xe2\x80\xa8" "b\xe2\x80\xa9" "c"), "a?b?c", "a?b?c"},               // line, paragraph separator
        // Bidirectional embeddings and overrides (U+202A..U+202E) and isolates
        // (U+2066..U+2069); their neighbours U+202F and U+2070 show.
        {utf8("a\xe2\x80\xaa" "b\xe2\x80\xae" "c\xe2\x81\xa6" "d\xe2\x81\xa9" "e"), "a?b?c?d?e", "a?b?c?d?e"},
        {utf8("\xe2\x80\xaf\xe2\x81\xb0"), "\xe2\x80\xaf\xe2\x81\xb0", "\xe2\x80\xaf\xe2\x81\xb0"},
        {utf8("L\xc3\xa4uft \xe2\x86\x92 \xf0\x9f\x94\xa7"), "L\xc3\xa4uft \xe2\x86\x92 \xf0\x9f\x94\xa7",
         "L\xc3\xa4uft \xe2\x86\x92 \xf0\x9f\x94\xa7"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(tessarin::visibleText(c.text).utf8_string(), c.shown);
        EXPECT_EQ(tessarin::terminalSafe(c.text), c.shown) << "tspr prints it as the window shows it";
        EXPECT_EQ(tessarin::menuLabelText(c.text).utf8_string(), c.menuLabel);
    }
}
