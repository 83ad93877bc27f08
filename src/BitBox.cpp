#include "BitBox.h"

#include "BitCellLook.h"

#if defined(__WXGTK3__)
#include <gtk/gtk.h>
#endif

namespace {

#if defined(__WXGTK3__)
const char* const kSetClass = "tessarin-bit-set";
const char* const kClearClass = "tessarin-bit-clear";

// Above the toolkit's style sheet for each widget, which holds the colour
// the box was made with.
GtkCssProvider* classProvider()
{
    static GtkCssProvider* const provider = [] {
        GtkCssProvider* made = gtk_css_provider_new();
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(made),
                                                  GTK_STYLE_PROVIDER_PRIORITY_USER);
        return made;
    }();
    return provider;
}
#endif

} // namespace

void BitBox::setColours(const tessarin::look::CellColours& colours)
{
#if defined(__WXGTK3__)
    const wxString css = wxString::Format(
        "entry.%s { background-color: %s; background-image: none; }\n"
        "entry.%s { background-color: %s; background-image: none; font-weight: bold; }\n",
        kClearClass, colours.clearBack.GetAsString(wxC2S_CSS_SYNTAX), kSetClass,
        colours.setBack.GetAsString(wxC2S_CSS_SYNTAX));
    gtk_css_provider_load_from_data(classProvider(), css.utf8_str(), -1, nullptr);
#else
    (void)colours;
#endif
}

void BitBox::showState(bool set, const wxFont& font, const wxColour& back)
{
#if defined(__WXGTK3__)
    if (GtkWidget* widget = GetHandle()) {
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
