#include "Accessibility.h"

#include <wx/string.h>
#include <wx/window.h>

#if defined(__WXGTK3__)
#include <cstring>

#include <gtk/gtk.h>
#endif

namespace tessarin::accessibility {

wxString bitCellName(const wxString& caption, int bit)
{
    const wxString number = wxString::Format("bit %d", bit);
    return caption.empty() ? number : caption + ", " + number;
}

#if defined(__WXGTK3__)

namespace {

// wxGTK has no wxAccessible; the toolkit's own ATK objects are what the
// accessibility bus shows. The handle is the widget AT-SPI lists: the
// GtkEntry of a one-line text box, the GtkLabel of a static text, the
// GtkButton of a button.
AtkObject* accessibleOf(const wxWindow& window)
{
    auto* const widget = static_cast<GtkWidget*>(window.GetHandle());
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

} // namespace

void setName(const wxWindow& window, const wxString& name)
{
    AtkObject* const object = accessibleOf(window);
    if (!object)
        return;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    // Each change is announced on the bus; a caption rewritten with the same
    // text (every profile load resets all 32 first) stays silent.
    if (object->name && std::strcmp(object->name, utf8.data()) == 0)
        return;
    atk_object_set_name(object, utf8.data());
}

void exposeWindowName(const wxWindow& window)
{
    if (AtkObject* const object = accessibleOf(window))
        atk_object_set_accessible_id(object, window.GetName().utf8_str().data());
}

void exposeWindowNames(const wxWindow& root)
{
    exposeWindowName(root);
    for (const wxWindow* child : root.GetChildren())
        exposeWindowNames(*child);
}

#else

// Other toolkits get their accessible names from the controls' own labels.
void setName(const wxWindow&, const wxString&) {}
void exposeWindowName(const wxWindow&) {}
void exposeWindowNames(const wxWindow&) {}

#endif

} // namespace tessarin::accessibility
