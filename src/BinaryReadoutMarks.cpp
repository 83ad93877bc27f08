#include "BinaryReadoutMarks.h"

#include "ReplaceText.h"
#include "profile/RegisterDescription.h"
#include "text/HexText.h"

#include <wx/textctrl.h>

#if defined(__WXGTK3__)
#include <gtk/gtk.h>
#endif

namespace tessarin::look {

#if defined(__WXGTK3__)

namespace {

// Colours read on light and dark themes alike: a red for what is wrong, and
// a half-transparent amber behind what differs, under the theme's own text.
constexpr guint16 kAlarm[] = {0xE000, 0x1B00, 0x2400};
constexpr guint16 kTint[] = {0xF500, 0xC200, 0x1100};
constexpr guint16 kTintAlpha = 0x7000;

void addTo(PangoAttrList* list, PangoAttribute* attribute, std::size_t at)
{
    attribute->start_index = static_cast<guint>(at);
    attribute->end_index = static_cast<guint>(at + 1);
    pango_attr_list_insert(list, attribute);
}

// The marks of RESERVED and DIFFERING bits on TEXT, added to LIST.
void addMarks(PangoAttrList* list, const wxString& text, std::uint64_t reserved, std::uint64_t differing)
{
    // The digits are ASCII: a character's place is its byte index.
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
        const std::uint64_t one = std::uint64_t{1} << bit;
        if (!((reserved | differing) & one))
            continue;
        const auto at = groupedBinaryDigit(text, bit);
        if (!at)
            continue;
        if (differing & one) {
            addTo(list, pango_attr_background_new(kTint[0], kTint[1], kTint[2]), *at);
            addTo(list, pango_attr_background_alpha_new(kTintAlpha), *at);
            addTo(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), *at);
        }
        if (reserved & one) {
            addTo(list, pango_attr_foreground_new(kAlarm[0], kAlarm[1], kAlarm[2]), *at);
            addTo(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD), *at);
        }
    }
}

gboolean every(PangoAttribute*, gpointer)
{
    return TRUE;
}

} // namespace

void showMarkedBinary(wxTextCtrl& readout, const wxString& text, std::uint64_t reserved, std::uint64_t differing)
{
    GtkWidget* widget = readout.GetHandle();
    if (widget == nullptr || !GTK_IS_ENTRY(widget)) {
        replaceText(readout, text);
        return;
    }
    GtkEntry* entry = GTK_ENTRY(widget);
    PangoAttrList* shown = gtk_entry_get_attributes(entry);
    const bool marked = (reserved | differing) != 0;
    if (shown != nullptr && readout.GetValue() != text) {
        // The new text is laid out with the entry's list as it is then:
        // changed in place, the marks cost no layout of their own.
        if (PangoAttrList* removed = pango_attr_list_filter(shown, every, nullptr))
            pango_attr_list_unref(removed);
        addMarks(shown, text, reserved, differing);
    } else if (marked || shown != nullptr) {
        PangoAttrList* wanted = pango_attr_list_new();
        addMarks(wanted, text, reserved, differing);
        if (shown == nullptr || !pango_attr_list_equal(shown, wanted))
            gtk_entry_set_attributes(entry, wanted);
        pango_attr_list_unref(wanted);
    }
    replaceText(readout, text);
}

#else

// Other toolkits: the note beside the readout says it in words alone.
void showMarkedBinary(wxTextCtrl& readout, const wxString& text, std::uint64_t, std::uint64_t)
{
    replaceText(readout, text);
}

#endif

} // namespace tessarin::look
