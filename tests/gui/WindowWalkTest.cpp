// A long fixed-seed random walk over the shown register window, held after
// every step against a reference model of the rules.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "ReferenceModel.h"
#include "Typing.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using model_check::RegisterModel;
using A = TessarinFrmTestAccess;

namespace {

constexpr int kSteps = 3000;
// The seed fixes every draw, so a failing step comes back on the next run. Any draw added, removed
// or reordered anywhere before a step changes the rest of the walk.
constexpr std::mt19937::result_type kSeed = 0x7e55a41u;
// Largest value 32 bits hold. It is a 64-bit constant so that typedResult can compare it with a
// 64-bit sum that has already gone past the limit.
constexpr std::uint64_t kMax = 0xFFFFFFFFu;

// One profile in two forms: the window loads the file at path, the model reads the same rules from
// lines, which carry no line ends.
struct Profile {
    wxString path;
    std::vector<std::string> lines;
};

// The vector must not be empty: size() - 1 would wrap to a huge upper bound. The result is a
// reference into items, so a caller passing a braced list has to copy it or use it within the same
// expression, before the temporary vector dies.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& items)
{
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

// Gives 0 to n - 1, both included, so n must be at least 1. A test such as below(rng, 4) == 0
// therefore holds one time in four.
int below(std::mt19937& rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

std::string randomNumber(std::mt19937& rng)
{
    // A quarter of the numbers are small (0 to 299), a quarter have exactly one bit set, and the
    // remaining half are any 32-bit value. The shifted one is unsigned so that a shift by 31 gives
    // 2147483648 and not a negative number.
    switch (below(rng, 4)) {
    case 0: return std::to_string(below(rng, 300));
    case 1: return std::to_string(std::uint32_t{1} << below(rng, 32));
    default: return std::to_string(rng());
    }
}

// Lines that try every branch of the line rules: headers in and out of range
// and in odd spellings, enabling values of every kind, captions with blanks,
// equals and hash signs, and lines that only look like rules.
std::string randomProfileLine(std::mt19937& rng)
{
    // Drawn once per line and used in whichever spelling is picked: with n = 5 the odd headers
    // include "[Bit05]", "[Bit 5]" and "[Bit5x]".
    const std::string n = std::to_string(below(rng, 32));
    switch (below(rng, 10)) {
    case 0:
    case 1:
    case 2: return "[Bit" + n + "]";
    case 3:
        return pick<std::string>(rng, {"[Bit32]", "[Bit-1]", "[Bit40]", "[Bit]", "[BitX]", "[Bit " + n + "]",
                                       "[Bit0" + n + "]", "[Bit" + n + "x]", "[bit" + n + "]",
                                       "[Bit" + n + "] ", "[Bit" + n, "[Bit+" + n + "]", "[Bit" + n + "]]"});
    case 4:
    case 5:
        return "Enabled=" + pick<std::string>(rng, {"true", "TRUE", "True", "false", "0", "1", "", " true",
                                                   "true ", "yes", "False"});
    case 6:
    case 7:
        return "Label=" + pick<std::string>(rng, {"EN", "RESET_" + n, "", " spaced word", "a=b#c", "[Bit3]",
                                                 "L\xc3\xa4uft", "x"});
    case 8: return pick<std::string>(rng, {"# comment", "#[Bit3]", "", " #[Bit2]"});
    default:
        return pick<std::string>(rng, {"enabled=false", "label=lower", " Enabled=false", "Foo=bar",
                                       "Enabled =false", "Label"});
    }
}

// Puts end between the lines and, only with finalEnd, after the last one: {"a", "b"} with "\r\n"
// and no final end gives "a\r\nb". An empty list gives an empty file in both cases.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end, bool finalEnd)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || finalEnd)
            bytes += end;
    }
    return bytes;
}

// Writes five fixed profiles, the last of them empty, and six random ones of 4 to 33 lines. It
// draws from the same generator as the walk, so a change here also changes the steps that follow.
std::vector<Profile> writeProfiles(const TempDir& dir, std::mt19937& rng)
{
    std::vector<std::vector<std::string>> contents = {
        {"# Control register of the demo device", "[Bit0]", "Label=ENABLE", "[Bit1]", "Label=RESET",
         "Enabled=TRUE", "[Bit7]", "Enabled=false", "[Bit40]", "Label=SPARE"},
        {"[Bit4]", "Enabled=false", "[Bit5]", "Enabled=1", "Label=FIVE", "[Bit6]", "Enabled=",
         "[Bit7]", "Enabled=False", "[Bit31]", "Enabled=no", "[Bit0]", "Enabled=0"},
        // Shows what others hide; a disable followed by an enable still clears.
        {"[Bit4]", "Enabled=True", "[Bit7]", "Enabled=true", "[Bit31]", "Enabled=TRUE", "[Bit0]",
         "Enabled=true", "[Bit12]", "Enabled=false", "Enabled=true", "Label=FIRST", "Label=SECOND",
         "Label="},
        {"Enabled=false", "Label=EARLY", "[Bit]", "Label=ZERO", "[BitX]", "Enabled=true", "[Bit 5]",
         "Label=five", "[Bit05]", "Label=FIVE", "[Bit5x]", "Enabled=false", "[bit9]", "Enabled=false",
         "[Bit9] ", "Enabled=false", "[Bit-1]", "Label=STILL5", "[Bit32]", " #x", "enabled=true",
         "Label= spaced word", "[Bit20]", "Label=a=b#c", "Enabled= true", "[Bit21]", "Enabled=true "},
        {},
    };
    for (int i = 0; i < 6; ++i) {
        std::vector<std::string> lines;
        const int count = 4 + below(rng, 30);
        for (int k = 0; k < count; ++k)
            lines.push_back(randomProfileLine(rng));
        contents.push_back(lines);
    }

    std::vector<Profile> profiles;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // The line end goes into the file only, not into the lines kept for the model, so a window
        // that treated "\r" or "\r\n" differently from "\n" would show up as a mismatch.
        const std::string end = pick<std::string>(rng, {"\n", "\r\n", "\r"});
        const wxString name = wxString::Format("p%zu.tspr", i);
        profiles.push_back({dir.write(name, joinLines(contents[i], end, below(rng, 2) == 0)), contents[i]});
    }
    return profiles;
}

// Text the program (not the keyboard) puts in the decimal field.
std::string randomFieldText(std::mt19937& rng, const std::string& current)
{
    const std::string n = randomNumber(rng);
    switch (below(rng, 12)) {
    case 0:
    case 1: return n;
    // One to three leading zeros, so 42 may become "00042".
    case 2: return std::string(static_cast<std::size_t>(1 + below(rng, 3)), '0') + n;
    case 3: return "+" + n;
    case 4: return pick<std::string>(rng, {" ", "\t", "  ", " \t"}) + n;
    case 5: return "-" + n;
    case 6:
        // Numbers at and beyond 2^32, with a sign, with leading zeros and at the 64-bit maximum,
        // to catch a conversion that cuts off high bits instead of refusing.
        return pick<std::string>(rng, {"4294967296", "4294967297", "99999999999", "-4294967296",
                                       "18446744073709551615", "00004294967296"});
    case 7: return n + pick<std::string>(rng, {"abc", " ", "x1", "-", "."});
    case 8: return "";
    case 9: return pick<std::string>(rng, {" ", "-", "+", "abc", "+-1", "--1", "- 1", "0x10", "1 2"});
    case 10: return pick<std::string>(rng, {"4294967295", "0", "-0", "-4294967295", "+0", "0000"});
    // Sets the text the field already holds, which must leave window and model in agreement too.
    default: return current;
    }
}

// Keys go only into digits that convert: a failed conversion gives the field
// the focus, GTK then selects the whole text, and the next key replaces it.
bool typable(const std::string& s)
{
    // The digit test alone would let "4294967296" through, and convert alone would let " +42"
    // through; both are needed. An empty text is refused, which also lets backspace count on at
    // least one character.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           RegisterModel::convert(s);
}

// What the field's key filter lets through when keys are typed at the end
// of the text: digits as long as the number stays within 32 bits; after a
// lone 0, an x, and then hex digits within 32 bits.
std::string typedResult(std::string text, const std::string& keys)
{
    // Each key is judged against the text built so far, and a refused key does not stop the ones
    // after it. "0" with keys "x1f" grows to "0x", "0x1", "0x1f"; "42949672" with keys "96" takes
    // the 9 and refuses the 6, since 4294967296 is one too many.
    for (const char key : keys) {
        const bool hex = text.size() >= 2 && text[0] == '0' && text[1] == 'x';
        if (!hex && key == 'x' && text == "0") {
            text += key;
            continue;
        }
        const bool digit = (key >= '0' && key <= '9') || (hex && key >= 'a' && key <= 'f');
        if (!digit)
            continue;
        const std::string candidate = text + key;
        std::uint64_t value = 0;
        bool fits = true;
        // Starts behind the "0x" in hex. Stopping at the first value over the limit keeps the sum
        // small: it is at most kMax * 16 + 15 here, so 64 bits cannot overflow however long the
        // text is.
        for (std::size_t i = hex ? 2 : 0; i < candidate.size(); ++i) {
            const char c = candidate[i];
            value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
            if (value > kMax) {
                fits = false;
                break;
            }
        }
        if (fits)
            text = candidate;
    }
    return text;
}

// For failure messages: the quotes show blanks at either end, and tabs and line ends become
// readable instead of breaking the output.
std::string escaped(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// Cuts the window's rectangle down to what each ancestor's client area and then the display leave
// of it, and returns the middle of the rest. The middle of the uncut rectangle could lie on
// another window. Only geometry is looked at, not whether the window is shown.
std::optional<wxPoint> visibleCenter(wxWindow* w)
{
    wxRect r = w->GetScreenRect();
    for (wxWindow* p = w->GetParent(); p; p = p->GetParent()) {
        r.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
        if (p->IsTopLevel())
            break;
    }
    r.Intersect(wxGetClientDisplayRect());
    // With no overlap the rectangle is empty and ends here too; a strip under three pixels is too
    // thin to aim at.
    if (r.width < 3 || r.height < 3)
        return std::nullopt;
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// Each operation draws its details from rng, notes itself for the failure message, changes the
// model and does the same thing to the window. The model goes first because settle waits for the
// window to reach the model's state; with the old state there, it could return before the input
// arrived.
class WindowWalk : public ::testing::Test
{
protected:
    WindowWalk() : fx(true), rng(kSeed)
    {
        // A click whose outcome the window already shows must still be
        // waited for, or it lands in the next step.
        for (wxButton* b : {A::allOn(f()), A::allOff(f())})
            b->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
                ++buttonClicks;
                // Without Skip the event would end in this counter and the frame's own button
                // handler would not run.
                event.Skip();
            });
    }

    TessarinFrm& f() { return fx.frame(); }

    // Empty when the window shows what the model holds.
    std::string diff()
    {
        // Collects every difference rather than the first, so one failure shows the whole picture.
        // It also runs over and over as the condition in settle, so it must only read.
        std::ostringstream out;
        for (int n = 0; n < RegisterModel::kBits; ++n) {
            wxTextCtrl* box = A::bit(f(), n);
            const std::string text = box->GetValue().utf8_string();
            const bool set = model.isSet(n);
            if (text != (set ? "1" : "0"))
                out << "  bit " << n << ": box reads " << escaped(text) << ", model " << set << "\n";
            const bool bold = box->GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
            if (bold != set)
                out << "  bit " << n << ": font " << (bold ? "bold" : "normal") << ", model value " << set
                    << "\n";
            const bool shown = !model.isHidden(n);
            if (box->IsShownOnScreen() != shown || A::label(f(), n)->IsShownOnScreen() != shown)
                out << "  bit " << n << ": box shown " << box->IsShownOnScreen() << ", caption shown "
                    << A::label(f(), n)->IsShownOnScreen() << ", model shown " << shown << "\n";
            // Value, font and caption are compared for hidden bits as well, so a change made to a
            // cell while it is hidden is caught at that step.
            const std::string caption = A::label(f(), n)->GetLabel().utf8_string();
            if (caption != model.caption(n))
                out << "  bit " << n << ": caption " << escaped(caption) << ", model " << escaped(model.caption(n))
                    << "\n";
        }
        const std::string field = A::decimal(f())->GetValue().utf8_string();
        if (field != model.field())
            out << "  field " << escaped(field) << ", model " << escaped(model.field()) << "\n";
        return out.str();
    }

    void note(const std::string& operation)
    {
        history.push_back(operation);
        // Keeps the last 25 operations: the 26th pushes out the oldest.
        if (history.size() > 25)
            history.pop_front();
    }

    std::string historyTail() const
    {
        std::string out;
        for (const std::string& line : history)
            out += "  " + line + "\n";
        return out;
    }

    // Asks the model, not the window, so the choice of target does not depend on the window under
    // test.
    std::vector<int> shownBits() const
    {
        std::vector<int> bits;
        for (int n = 0; n < RegisterModel::kBits; ++n)
            if (!model.isHidden(n))
                bits.push_back(n);
        return bits;
    }

    // Real input arrives later; wait for the window to settle on the model.
    // A machine busy building beside the test can hold the X server back for
    // seconds; the wait ends as soon as the window agrees.
    void settle() { pumpUntil([&] { return diff().empty(); }, 10000ms); }

    // Where the target sits once the window has stopped moving it: after a
    // load or unload the frame is resized and refitted over several events,
    // and a point read too early lands beside the target.
    std::optional<wxPoint> settledCenter(wxWindow* w)
    {
        std::optional<wxPoint> at = visibleCenter(w);
        const auto deadline = std::chrono::steady_clock::now() + 2000ms;
        // Ends after three reads in a row, 10 ms apart, that equal the one before. Two reads with
        // nothing visible count as equal, so a target out of sight does not use up the deadline.
        // If the deadline passes first, the last point read is returned although it may still be
        // moving.
        for (int sameReads = 0; sameReads < 3 && std::chrono::steady_clock::now() < deadline;) {
            pumpFor(10ms);
            const std::optional<wxPoint> now = visibleCenter(w);
            sameReads = now == at ? sameReads + 1 : 0;
            at = now;
        }
        return at;
    }

    // Returns false, without clicking, when the target has no visible spot; the callers then send
    // the event directly. After moving the pointer it looks again and starts over if the target
    // has shifted, up to tries times, then clicks where it is.
    bool realClick(wxWindow* w, int tries = 3)
    {
        std::optional<wxPoint> at = settledCenter(w);
        if (!at)
            return false;
        // Two presses on one spot in quick succession make a double click,
        // whose second press never arrives as a press.
        const auto sinceLast = std::chrono::steady_clock::now() - lastClickTime;
        // Distance is the sum of both axes: from (100, 200) to (106, 205) is 11, so a click 300 ms
        // after the last one waits another 400 ms.
        if (std::abs(at->x - lastClickAt.x) + std::abs(at->y - lastClickAt.y) < 16 && sinceLast < 700ms)
            pumpFor(std::chrono::duration_cast<std::chrono::milliseconds>(700ms - sinceLast));
        sim.MouseMove(*at);
        pumpFor(10ms);
        if (visibleCenter(w) != at && tries > 0) // moved under the pointer after all
            return realClick(w, tries - 1);
        sim.MouseClick();
        ++realClicks;
        lastClickAt = *at;
        lastClickTime = std::chrono::steady_clock::now();
        return true;
    }

    void press(bool real)
    {
        const std::vector<int> bits = shownBits();
        // With every bit hidden there is nothing to press, so the step becomes an All Off, which
        // makes its own note and model change.
        if (bits.empty()) {
            allOff(false);
            return;
        }
        const int bit = pick(rng, bits);
        const bool onCaption = below(rng, 2) == 0;
        wxWindow* target = onCaption ? static_cast<wxWindow*>(A::label(f(), bit)) : A::bit(f(), bit);
        note(std::string(real ? "real " : "") + "press on " + (onCaption ? "caption" : "box") + " of bit " +
             std::to_string(bit));
        // Applied once, before the branch, because the real click and the direct event below are
        // two ways to do the same single press.
        model.press(bit);
        if (real && realClick(target)) {
            settle();
            return;
        }
        pressLeft(target);
    }

    void button(wxButton* b, bool real)
    {
        // Read afresh for each call because directly sent events pass the counting handler as well
        // and raise the number.
        const int before = buttonClicks;
        if (real && realClick(b)) {
            pumpUntil([&] { return buttonClicks > before; }, 2000ms);
            settle();
            return;
        }
        wxCommandEvent event(wxEVT_BUTTON, b->GetId());
        event.SetEventObject(b);
        b->ProcessWindowEvent(event);
    }

    void allOn(bool real)
    {
        note(real ? "real All On" : "All On");
        model.allOn();
        button(A::allOn(f()), real);
    }

    void allOff(bool real)
    {
        note(real ? "real All Off" : "All Off");
        model.allOff();
        button(A::allOff(f()), real);
    }

    void setText()
    {
        const std::string text = randomFieldText(rng, model.field());
        note("SetValue " + escaped(text));
        model.setFieldText(text);
        // SetValue, unlike ChangeValue, sends a text event, so the frame reacts as it does to an
        // edit.
        A::decimal(f())->SetValue(wxString::FromUTF8(text));
    }

    void focusFieldAtEnd() { testing_support::focusAtEnd(A::decimal(f())); }

    void type()
    {
        const std::string before = model.field();
        if (!typable(before)) {
            setText();
            return;
        }
        std::string keys = randomNumber(rng).substr(0, static_cast<std::size_t>(1 + below(rng, 4)));
        // One time in four a single odd character goes in at any position, the end included: "107"
        // may become "1x07" or "107-".
        if (below(rng, 4) == 0)
            keys.insert(static_cast<std::size_t>(below(rng, static_cast<int>(keys.size()) + 1)), 1,
                        pick<char>(rng, {'a', '-', '+', ' ', '.', 'x'}));
        note("type " + escaped(keys) + " after " + escaped(before));
        const std::string after = typedResult(before, keys);
        // When every key is refused the field does not change, so the model must not be told of an
        // edit.
        if (after != before)
            model.setFieldText(after, true);
        focusFieldAtEnd();
        sim.Text(keys.c_str());
        // Counts runs of typing, not single keys.
        ++realKeys;
        settle();
        pumpFor(20ms); // a refused key still on its way must not slip in
    }

    void backspace()
    {
        std::string text = model.field();
        if (!typable(text)) {
            setText();
            return;
        }
        const int count = 1 + below(rng, static_cast<int>(text.size()));
        note("backspace x" + std::to_string(count) + " on " + escaped(text));
        // The model goes through each shorter text as the field does key by key: "120" with two
        // backspaces becomes "12", then "1". A count equal to the length ends with the empty text.
        for (int i = 0; i < count; ++i) {
            text.pop_back();
            model.setFieldText(text);
        }
        focusFieldAtEnd();
        for (int i = 0; i < count; ++i)
            sim.Char(WXK_BACK);
        settle();
    }

    void load(const std::vector<Profile>& profiles)
    {
        const std::size_t which = static_cast<std::size_t>(below(rng, static_cast<int>(profiles.size())));
        const Profile& profile = profiles[which];
        // A load may follow another load with no unload between them, so this also checks what is
        // left of the earlier profile.
        model.loadProfile(profile.lines);
        wxFileHistory* recent = A::history(f());
        for (std::size_t i = 0; i < recent->GetCount(); ++i) {
            // A profile found in the recent files is opened through its menu entry one time in
            // three, otherwise by path. The draw happens only on a match, so the random sequence
            // also depends on what the history holds.
            if (recent->GetHistoryFile(i) == profile.path && below(rng, 3) == 0) {
                note("recent entry " + std::to_string(i) + " (profile " + std::to_string(which) + ")");
                sendMenu(f(), wxID_FILE1 + static_cast<int>(i));
                return;
            }
        }
        note("load profile " + std::to_string(which));
        A::loadProfile(f(), profile.path);
    }

    // Rolled whether or not a profile is loaded, so window and model must also agree on an unload
    // that has nothing to remove.
    void unload()
    {
        note("Unload");
        model.unload();
        sendMenu(f(), TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    }

    // Declared first so that the frame exists before the constructor body binds to its buttons.
    FrameFixture fx;
    wxUIActionSimulator sim;
    std::mt19937 rng;
    RegisterModel model;
    std::deque<std::string> history;
    int buttonClicks = 0;
    int realClicks = 0;
    int realKeys = 0;
    // Starts off the display so that the first real click is not taken for the second half of a
    // double click.
    wxPoint lastClickAt{-100, -100};
    std::chrono::steady_clock::time_point lastClickTime{};
};

} // namespace

// Checks the model by itself, since the walk can only be as right as the model it compares with. A
// minus wraps modulo 2^32, so "-1" is 4294967295 and "-4294967295" is 1. Blanks are accepted in
// front but not behind.
TEST(ReferenceModelRules, ConversionFollowsTheFieldRules)
{
    EXPECT_EQ(RegisterModel::convert("4294967295"), 4294967295u);
    EXPECT_EQ(RegisterModel::convert(" \t+42"), 42u);
    EXPECT_EQ(RegisterModel::convert("-1"), 4294967295u);
    EXPECT_EQ(RegisterModel::convert("-4294967295"), 1u);
    EXPECT_EQ(RegisterModel::convert("0042"), 42u);
    for (const char* bad : {"", " ", "-", "+-1", "42 ", "12abc", "4294967296", "-4294967296", "0x10"})
        EXPECT_FALSE(RegisterModel::convert(bad)) << bad;
}

TEST_F(WindowWalk, LongRandomWalkMatchesTheRules)
{
    // Must outlive the whole walk, because any step may load one of these files again.
    const TempDir profileDir;
    const std::vector<Profile> profiles = writeProfiles(profileDir, rng);
    ASSERT_EQ(diff(), "") << "the fresh window already differs";

    for (int step = 1; step <= kSteps; ++step) {
        // Out of 100: 34 direct and 4 real presses, 6 All On, 6 All Off, 24 set texts, 3 typed
        // runs, 2 backspaces, 14 loads and 7 unloads. Over 3000 steps that is about 120 real
        // presses.
        const int roll = below(rng, 100);
        // Real input is slow, so it is a small share of the walk.
        if (roll < 34)
            press(false);
        else if (roll < 38)
            press(true);
        else if (roll < 44)
            allOn(below(rng, 10) == 0);
        else if (roll < 50)
            allOff(below(rng, 10) == 0);
        else if (roll < 74)
            setText();
        else if (roll < 77)
            type();
        else if (roll < 79)
            backspace();
        else if (roll < 93)
            load(profiles);
        else
            unload();
        // Lets events still queued by the step run before the comparison; otherwise a late update
        // would look like a mismatch.
        wxTheApp->Yield(true);

        const std::string mismatch = diff();
        // Stops at the first mismatch, since later steps would start from a window and a model
        // that already disagree.
        ASSERT_EQ(mismatch, "") << "step " << step << " of " << kSteps << "\nlast operations:\n"
                                << historyTail() << "window against model:\n"
                                << mismatch;
    }
    // A layout that hid every target would quietly make the walk synthetic.
    EXPECT_GT(realClicks, 0);
    EXPECT_GT(realKeys, 0);
}
