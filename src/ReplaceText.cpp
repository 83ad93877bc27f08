#include "ReplaceText.h"

#include <wx/textctrl.h>

#if defined(__WXGTK3__)
#include <gtk/gtk.h>
#endif

namespace tessarin::look {

void replaceText(wxTextCtrl& field, const wxString& text)
{
    if (field.GetValue() == text)
        return;
#if defined(__WXGTK3__)
    GtkWidget* widget = field.GetHandle();
    if (widget != nullptr && GTK_IS_ENTRY(widget)) {
        // Inserted at the cursor's place 0, the cursor stays there.
        gtk_entry_set_text(GTK_ENTRY(widget), text.utf8_str());
        return;
    }
#endif
    field.ChangeValue(text);
}

} // namespace tessarin::look
