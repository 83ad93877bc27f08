#pragma once
// The decimal field: the register's value as a whole number, typed into or
// pasted over. A view of the register model like the cells: text that names
// a value goes to the model, after which the frame renders every view again;
// text that names none is kept and marked.

#include <functional>

#include <wx/panel.h>
#include <wx/timer.h>

class wxTextCtrl;

namespace tessarin {
class RegisterModel;
}

class DecimalFieldPanel : public wxPanel
{
public:
    // CHANGED runs after the field changed the model.
    DecimalFieldPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed);

    // After any change of the value: the model's value, unless the change
    // came from this field's own text, which stays as typed ("0042").
    void render();
    // Reads the field's text into the model, as each change of it does.
    void takeText();
    // After a load or unload: wide enough for the register's largest value
    // (20 digits for 64 bits), else the size it has always had. True when
    // the size changed.
    bool fitToRegister();
    void setAccessibleName(const wxString& name);

    wxTextCtrl* field() const { return m_field; }
    // How long a refused key shows on the field.
    static constexpr int kRefusalShownMs = 2000;

private:
    void markNotAValue();
    // A key the field refused: its not-a-value look for a moment, with a
    // tooltip that says what the field takes.
    void showRefusal(const wxString& why);
    void endRefusal();
    // The field's text is a value (or empty, which the next key fills).
    bool showsAValue() const;

    tessarin::RegisterModel& m_model;
    std::function<void()> m_changed;
    wxTextCtrl* m_field = nullptr;
    // Set while the field's own text is being rendered to the other views.
    bool m_typing = false;
    // Set while the field shows the model's value: not typed, so not read.
    bool m_writing = false;
    // Set from a typed key until the text it made has been read: typed hex
    // stays as typed while the user goes on, a pasted one shows in decimal.
    bool m_keyTyped = false;
    int m_fittedBits = 32;
    wxSize m_narrowMinSize = wxDefaultSize;
    wxSize m_narrowPanelMinSize = wxDefaultSize;
    wxTimer m_refusalTimer;
};
