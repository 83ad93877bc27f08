#pragma once
// The bits whose digits the binary readout draws with a mark of TYPE, read
// from the text layout it draws, so a mark counts only once it is shown.

#include <set>

#include <gtk/gtk.h>
#include <wx/textctrl.h>

inline std::set<int> markedBinaryBits(wxTextCtrl& binary, PangoAttrType type)
{
    std::set<int> bits;
    PangoLayout* layout = gtk_entry_get_layout(GTK_ENTRY(binary.GetHandle()));
    PangoAttrList* list = layout ? pango_layout_get_attributes(layout) : nullptr;
    if (!list)
        return bits;
    const wxString text = binary.GetValue();
    PangoAttrIterator* it = pango_attr_list_get_iterator(list);
    do {
        gint start = 0;
        gint end = 0;
        pango_attr_iterator_range(it, &start, &end);
        if (pango_attr_iterator_get(it, type) == nullptr)
            continue;
        for (gint at = start; at < end && at < static_cast<gint>(text.length()); ++at) {
            int bit = 0;
            for (std::size_t after = static_cast<std::size_t>(at) + 1; after < text.length(); ++after)
                bit += text[after] == '0' || text[after] == '1';
            bits.insert(bit);
        }
    } while (pango_attr_iterator_next(it));
    pango_attr_iterator_destroy(it);
    return bits;
}
