/*
 * Lays a bold weight over a label and reads back whether it shows one. On GTK 3 both functions
 * work on the text attributes of the native label and leave the wxFont alone; elsewhere, or when
 * the handle is no GtkLabel, both fall back to the font, so they agree on where the weight is
 * kept.
 */
#include "BoldLabel.h"

#include <wx/stattext.h>

#if defined(__WXGTK3__)
#include <gtk/gtk.h>
#endif

namespace tessarin::look {

#if defined(__WXGTK3__)
namespace {

GtkLabel* gtkLabel(const wxStaticText& label)
{
    GtkWidget* widget = label.GetHandle();
    return widget != nullptr && GTK_IS_LABEL(widget) ? GTK_LABEL(widget) : nullptr;
}

} // namespace
#endif

void showBold(wxStaticText& label, bool bold)
{
#if defined(__WXGTK3__)
    if (GtkLabel* gtk = gtkLabel(label)) {
        // The label's own attributes outlive a new text.
        PangoAttrList* list = nullptr;
        if (bold) {
            list = pango_attr_list_new();
            pango_attr_list_insert(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        }
        // A null list removes the attributes, which ends the bold. The label takes its own
        // reference to a list, so ours is dropped below.
        gtk_label_set_attributes(gtk, list);
        if (list)
            pango_attr_list_unref(list);
        return;
    }
#endif
    label.SetFont(bold ? label.GetFont().Bold() : label.GetFont().GetBaseFont());
}

bool showsBold(const wxStaticText& label)
{
#if defined(__WXGTK3__)
    if (GtkLabel* gtk = gtkLabel(label)) {
        PangoAttrList* list = gtk_label_get_attributes(gtk);
        // Without a list the label was never made bold here, or was set back.
        if (list == nullptr)
            return false;
        PangoAttrIterator* at = pango_attr_list_get_iterator(list);
        const PangoAttribute* weight = pango_attr_iterator_get(at, PANGO_ATTR_WEIGHT);
        const bool bold = weight != nullptr && reinterpret_cast<const PangoAttrInt*>(weight)->value >= PANGO_WEIGHT_BOLD;
        pango_attr_iterator_destroy(at);
        return bold;
    }
#endif
    return label.GetFont().GetWeight() >= wxFONTWEIGHT_BOLD;
}

} // namespace tessarin::look
