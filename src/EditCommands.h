#pragma once
// The Edit menu: the value copied in the forms code needs, a value pasted
// from anywhere, and Undo, Redo and the history list over every value the
// register held.
//
// Keys: Ctrl+C copies the value as hex unless a text field has a
// selection, which it then copies; Ctrl+V pastes into a text field that
// takes text, and anywhere else reads the clipboard as a value. Ctrl+Z,
// Ctrl+Shift+Z (and Ctrl+Y) undo and redo the register even while a field
// has the focus: GTK's entries keep no undo of their own, and the history
// holds a field's whole typing run as one step, so Ctrl+Z in a field takes
// back what was typed there at once.

#include <cstdint>
#include <functional>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "register/RegisterHistory.h"

class wxFrame;
class wxMenu;
class wxMenuItem;
class wxWindow;
class HistoryDialog;

namespace tessarin {
class RegisterModel;
}

// A handler of its own, so the frame's bindings to it go when it goes.
class EditCommands : public wxEvtHandler
{
public:
    // RENDER shows the model's value in every view (the frame's
    // renderRegister, which in turn calls rendered()).
    EditCommands(wxFrame& frame, tessarin::RegisterModel& model, std::function<void()> render);
    ~EditCommands() override;

    // The Edit menu, for the frame's menu bar; its items come when the
    // window is first idle.
    wxMenu* createMenu();
    // Its items now, if they are not there yet.
    void fillMenu();

    // The next change comes from text typed into FIELD: one typing run
    // there is one step of the history.
    void typedIn(const wxWindow* field);
    // Every change of the value ends here, once it is shown.
    void rendered();
    // A profile was loaded or unloaded: other names, perhaps other fields.
    void layoutChanged();

    const tessarin::RegisterHistory& history() const { return m_history; }
    // Why the last paste set nothing; empty after one that did.
    const wxString& pasteProblem() const { return m_pasteProblem; }
    // The history list, once it was first shown.
    HistoryDialog* historyDialog() const { return m_dialog.get(); }

    // What each command does, for the menu, the keys and the tests.
    void copyValue(const wxString& text);
    void copyHex();
    void copyDecimal();
    void copyBinary();
    void copyCExpression();
    // The clipboard's text read as a value into the register.
    void pasteValue();
    void undo();
    void redo();
    void restore(std::size_t index);
    void showHistory();

private:
    void onFirstIdle(wxIdleEvent& event);
    void onCharHook(wxKeyEvent& event);
    void onChildFocus(wxChildFocusEvent& event);
    void onTextPaste(wxClipboardTextEvent& event);
    void onCommand(wxCommandEvent& event);
    // Edit > Copy and Paste: a field's own where it has the focus and
    // something to copy, or takes text; the value's elsewhere.
    void copyOrCopySelection();
    void pasteOrPasteIntoField();
    void setValue(std::uint64_t value);
    void showPasteProblem(const wxString& why);
    // Undo and Redo as the history allows them.
    void updateMenu();

    wxFrame& m_frame;
    tessarin::RegisterModel& m_model;
    std::function<void()> m_render;
    tessarin::RegisterHistory m_history;
    wxWeakRef<HistoryDialog> m_dialog;
    wxString m_pasteProblem;

    // The field the change being rendered was typed into, if any.
    int m_typedField = 0;
    bool m_typed = false;
    // A paste into a field is a step of its own, not part of a typing run.
    bool m_pasteIntoField = false;

    wxMenu* m_menu = nullptr; // the menu bar's
    wxMenuItem* m_undoItem = nullptr;
    wxMenuItem* m_redoItem = nullptr;
    wxMenuItem* m_cExpressionItem = nullptr;
    // As the menu shows them, so a render touches no item that stays.
    bool m_canUndo = true;
    bool m_canRedo = true;
    bool m_hasNames = true;
};
