#pragma once
// Hex and binary under the decimal field, on a line of their own: the hex
// field is typed into like the decimal one, the binary readout only shows.
// A view of the register model like the cells.

#include <cstdint>
#include <functional>
#include <memory>

#include "profile/ProfileView.h"

#include <wx/panel.h>

#include "register/PendingEntry.h"

class wxClipboardTextEvent;
class wxFocusEvent;
class wxBoxSizer;
class wxSizerItem;
class wxStaticText;
class wxTextCtrl;

namespace tessarin {
class RegisterModel;
struct ReservedBits;
class ValueComparison;
}

class HexBinaryPanel : public wxPanel
{
public:
    // CHANGED runs after the hex field changed the model. Digits are shown
    // at POINTSIZE, the decimal field's size.
    HexBinaryPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed, int pointSize);
    ~HexBinaryPanel() override;

    // After any change of the value: the model's value in both, but for the
    // hex text the user is typing, which stays as typed.
    void render();
    // After a load or unload: the fields sized for the register's bits (the
    // hex and binary text of a 64-bit value is twice as long). True when
    // they changed size.
    bool fitToRegister();
    void exposeAccessibleNames();

    wxTextCtrl* hexField() const { return m_hex; }
    wxTextCtrl* binaryText() const { return m_binary; }
    // The notes under the binary readout, nothing until one was first shown.
    wxStaticText* reservedNote() const { return m_reservedNote; }
    wxStaticText* comparisonNote() const { return m_comparisonNote; }

private:
    // The value's hex text in the field, not taken as typed.
    void showHex(const wxString& text);
    void onHexText();
    void onHexFocusLost(wxFocusEvent& event);
    // The entry is over: the field shows the bits' value, and says so when
    // its text set nothing.
    void showValueAfterEntry();
    void onHexPaste(wxClipboardTextEvent& event);
    // Sets the model to VALUE and renders every other view; the field keeps
    // what is typed in it.
    void setValueKeepingText(std::uint64_t value);
    // What the binary readout's digits alone do not say: set bits the
    // profile hides (RESERVED, or what a load cleared), and what differs
    // from a reference.
    void renderNotes(const tessarin::ReservedBits& reserved);
    wxString comparisonText();
    bool showNote(wxStaticText*& note, int id, const char* name, const wxString& text);

    tessarin::RegisterModel& m_model;
    std::function<void()> m_changed;
    wxTextCtrl* m_hex = nullptr;
    wxTextCtrl* m_binary = nullptr;
    // Set while the hex field's own text is being rendered to the other views.
    bool m_typing = false;
    // Set while the field shows the value, whose text event is no entry.
    bool m_writing = false;
    tessarin::PendingEntry m_entry;
    // The field's tooltip says that a text set nothing, until the next text.
    bool m_putBack = false;

    // The notes line, made when a note is first shown; indented to stand
    // under the binary readout.
    wxSizerItem* m_notesIndent = nullptr;
    wxBoxSizer* m_notesColumn = nullptr;
    wxStaticText* m_reservedNote = nullptr;
    wxStaticText* m_comparisonNote = nullptr;
    // Made for the profile loaded when a reference is pinned, again after
    // the next load.
    std::unique_ptr<tessarin::ValueComparison> m_comparison;
    tessarin::ProfileView m_comparisonView;
    unsigned m_comparisonLayout = 0;
    int m_fittedBits = 32;
};
