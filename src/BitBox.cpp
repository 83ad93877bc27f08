#include "BitBox.h"

#include "BitCellLook.h"

#if defined(__WXGTK3__)
#include <gtk/gtk.h>
#endif

namespace {

#if defined(__WXGTK3__)
const char* const kSetClass = "tessarin-bit-set";
const char* const kClearClass = "tessarin-bit-clear";

// The classes' style sheet, given to the screen when the first box shows a
// set bit: until then every box keeps the colour it was made with, and the
// window opens without it.
struct ClassSheet {
    GtkCssProvider* provider = nullptr;
    wxString css;
};

ClassSheet& classSheet()
{
    static ClassSheet sheet;
    return sheet;
}

void loadClassSheet()
{
    ClassSheet& sheet = classSheet();
    if (!sheet.provider) {
        // Above the toolkit's style sheet for each widget, which holds the
        // colour the box was made with.
        sheet.provider = gtk_css_provider_new();
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(sheet.provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_USER);
    }
    gtk_css_provider_load_from_data(sheet.provider, sheet.css.utf8_str(), -1, nullptr);
}
#endif

} // namespace

void BitBox::setColours(const tessarin::look::CellColours& colours)
{
#if defined(__WXGTK3__)
    ClassSheet& sheet = classSheet();
    sheet.css = wxString::Format(
        "entry.%s { background-color: %s; background-image: none; }\n"
        "entry.%s { background-color: %s; background-image: none; font-weight: bold; }\n",
        kClearClass, colours.clearBack.GetAsString(wxC2S_CSS_SYNTAX), kSetClass,
        colours.setBack.GetAsString(wxC2S_CSS_SYNTAX));
    if (sheet.provider)
        loadClassSheet();
#else
    (void)colours;
#endif
}

void BitBox::showState(bool set, const wxFont& font, const wxColour& back)
{
#if defined(__WXGTK3__)
    if (GtkWidget* widget = GetHandle()) {
        if (!classSheet().provider)
            loadClassSheet();
        m_font = font;
        m_hasFont = font.IsOk();
        m_inheritFont = m_hasFont;
        m_backgroundColour = back;
        m_hasBgCol = back.IsOk();
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        gtk_style_context_remove_class(style, set ? kClearClass : kSetClass);
        gtk_style_context_add_class(style, set ? kSetClass : kClearClass);
        return;
    }
#endif
    SetFont(font);
    SetBackgroundColour(back);
}
