#include "EditCommands.h"

#include "ClipboardText.h"
#include "HistoryDialog.h"
#include "WindowIds.h"
#include "profile/ProfileView.h"
#include "register/CExpression.h"
#include "register/RegisterModel.h"
#include "register/ValueText.h"

#include <optional>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

namespace {

// The text field that has the focus, if it is one (a combo box is one too).
wxTextEntry* focusedEntry()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? dynamic_cast<wxTextEntry*>(focus) : nullptr;
}

bool hasSelection(const wxTextEntry& entry)
{
    long from = 0;
    long to = 0;
    entry.GetSelection(&from, &to);
    return from != to;
}

bool profileNamesBits(const tessarin::RegisterModel& model)
{
    if (!model.description().fields.empty())
        return true;
    for (int bit = 0; bit < model.bits(); ++bit)
        if (model.caption(bit) != tessarin::defaultCaption(bit))
            return true;
    return false;
}

} // namespace

EditCommands::EditCommands(wxFrame& frame, tessarin::RegisterModel& model, std::function<void()> render)
    : m_frame(frame)
    , m_model(model)
    , m_render(std::move(render))
    , m_history(model.value())
{
    // Before any field sees the key, so Ctrl+C and Ctrl+V reach the
    // register from a field that would take them for its own text.
    m_frame.Bind(wxEVT_CHAR_HOOK, &EditCommands::onCharHook, this);
    m_frame.Bind(wxEVT_CHILD_FOCUS, &EditCommands::onChildFocus, this);
    // A field's paste reaches the frame when the field lets it through.
    m_frame.Bind(wxEVT_TEXT_PASTE, &EditCommands::onTextPaste, this);
}

EditCommands::~EditCommands()
{
    // The list lives as long as the frame, a little longer than this.
    if (m_dialog)
        m_dialog->detach();
}

wxMenu* EditCommands::createMenu()
{
    m_menu = new wxMenu();
    // Method pointers, not lambdas: the frame forgets bindings to a
    // handler object when it goes, which it cannot do for a lambda.
    m_frame.Bind(wxEVT_MENU, &EditCommands::onCommand, this, WindowIds::ID_MNU_UNDO_1721,
                 WindowIds::ID_MNU_HISTORY_1729);
    // The items (a GTK widget and a key each) are made once the window is
    // up: they are wanted at the first click or key, not before the window
    // shows. The menu's title is there from the start, so the menu bar
    // does not shift under the user.
    m_frame.Bind(wxEVT_IDLE, &EditCommands::onFirstIdle, this);
    return m_menu;
}

void EditCommands::onFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    m_frame.Unbind(wxEVT_IDLE, &EditCommands::onFirstIdle, this);
    fillMenu();
}

void EditCommands::fillMenu()
{
    if (!m_menu || m_undoItem)
        return;
    m_undoItem = m_menu->Append(WindowIds::ID_MNU_UNDO_1721, _("&Undo\tCtrl+Z"));
    m_redoItem = m_menu->Append(WindowIds::ID_MNU_REDO_1722, _("&Redo\tCtrl+Shift+Z"));
    m_menu->AppendSeparator();
    m_menu->Append(WindowIds::ID_MNU_COPY_1723, _("&Copy\tCtrl+C"));
    m_menu->Append(WindowIds::ID_MNU_COPYHEX_1724, _("Copy as &Hex"));
    m_menu->Append(WindowIds::ID_MNU_COPYDECIMAL_1725, _("Copy as &Decimal"));
    m_menu->Append(WindowIds::ID_MNU_COPYBINARY_1726, _("Copy as &Binary"));
    m_cExpressionItem = m_menu->Append(WindowIds::ID_MNU_COPYCEXPRESSION_1727, _("Copy as C &Expression"));
    m_menu->Append(WindowIds::ID_MNU_PASTE_1728, _("&Paste\tCtrl+V"));
    m_menu->AppendSeparator();
    m_menu->Append(WindowIds::ID_MNU_HISTORY_1729, _("H&istory...\tCtrl+H"));
    updateMenu();
    layoutChanged();
}

void EditCommands::typedIn(const wxWindow* field)
{
    m_typed = field != nullptr;
    m_typedField = field ? field->GetId() : 0;
}

void EditCommands::rendered()
{
    const std::uint64_t value = m_model.value();
    // What is typed after a paste into a field is a step of its own as
    // well: record() ends the run.
    if (m_typed && !m_pasteIntoField)
        m_history.recordTyped(value, m_typedField);
    else
        m_history.record(value);
    m_typed = false;
    m_pasteIntoField = false;
    updateMenu();
    if (m_dialog && m_dialog->IsShown())
        m_dialog->refresh();
}

void EditCommands::layoutChanged()
{
    const bool names = profileNamesBits(m_model);
    if (names != m_hasNames && m_cExpressionItem) {
        m_hasNames = names;
        m_cExpressionItem->Enable(names);
    }
    if (m_dialog && m_dialog->IsShown())
        m_dialog->redraw();
}

void EditCommands::updateMenu()
{
    if (!m_undoItem)
        return;
    if (m_history.canUndo() != m_canUndo) {
        m_canUndo = m_history.canUndo();
        m_undoItem->Enable(m_canUndo);
    }
    if (m_history.canRedo() != m_canRedo) {
        m_canRedo = m_history.canRedo();
        m_redoItem->Enable(m_canRedo);
    }
}

void EditCommands::copyValue(const wxString& text)
{
    wxClipboardLocker locker;
    if (!locker)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    // Copied, then the window closed: the desktop's clipboard manager (where
    // there is one) keeps the value for the program it is pasted into.
    wxTheClipboard->Flush();
}

void EditCommands::copyHex()
{
    copyValue(tessarin::copyHexText(m_model.value(), m_model.width()));
}

void EditCommands::copyDecimal()
{
    copyValue(tessarin::copyDecimalText(m_model.value()));
}

void EditCommands::copyBinary()
{
    copyValue(tessarin::copyBinaryText(m_model.value(), m_model.width()));
}

void EditCommands::copyCExpression()
{
    copyValue(tessarin::cExpression(m_model));
}

void EditCommands::pasteValue()
{
    // The box comes once the clipboard is closed again.
    const std::optional<wxString> text = tessarin::clipboard::text();
    if (!text) {
        showPasteProblem(_("The clipboard holds no text."));
        return;
    }
    const tessarin::ParsedValue parsed = tessarin::parsePastedValue(*text, m_model.bits());
    if (!parsed.ok) {
        wxString shown = text->Strip(wxString::both);
        if (shown.length() > 40)
            shown = shown.Left(40) + wxString::FromUTF8("\xE2\x80\xA6");
        showPasteProblem(wxString::Format(_("\"%s\" is no register value (%s). The bits still hold %s."), shown,
                                          wxString::FromUTF8(parsed.error),
                                          tessarin::copyHexText(m_model.value(), m_model.width())));
        return;
    }
    m_pasteProblem.clear();
    setValue(parsed.value);
}

void EditCommands::showPasteProblem(const wxString& why)
{
    // Said where the user looks, not only with a beep: the paste was asked
    // for, and nothing in the window changes to show it failed.
    m_pasteProblem = why;
    wxMessageBox(why, _("Nothing pasted"), wxOK | wxICON_WARNING, &m_frame);
}

void EditCommands::setValue(std::uint64_t value)
{
    m_model.setValue(value);
    m_render();
}

void EditCommands::undo()
{
    if (const auto value = m_history.undo())
        setValue(*value);
}

void EditCommands::redo()
{
    if (const auto value = m_history.redo())
        setValue(*value);
}

void EditCommands::restore(std::size_t index)
{
    if (const auto value = m_history.restore(index))
        setValue(*value);
}

void EditCommands::showHistory()
{
    if (!m_dialog)
        m_dialog = new HistoryDialog(&m_frame, m_history, m_model, [this](std::size_t index) { restore(index); });
    else
        m_dialog->redraw();
    m_dialog->Show();
    m_dialog->Raise();
}

void EditCommands::onCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case WindowIds::ID_MNU_UNDO_1721:
        undo();
        break;
    case WindowIds::ID_MNU_REDO_1722:
        redo();
        break;
    case WindowIds::ID_MNU_COPY_1723:
        copyOrCopySelection();
        break;
    case WindowIds::ID_MNU_COPYHEX_1724:
        copyHex();
        break;
    case WindowIds::ID_MNU_COPYDECIMAL_1725:
        copyDecimal();
        break;
    case WindowIds::ID_MNU_COPYBINARY_1726:
        copyBinary();
        break;
    case WindowIds::ID_MNU_COPYCEXPRESSION_1727:
        copyCExpression();
        break;
    case WindowIds::ID_MNU_PASTE_1728:
        pasteOrPasteIntoField();
        break;
    case WindowIds::ID_MNU_HISTORY_1729:
        showHistory();
        break;
    default:
        event.Skip();
    }
}

void EditCommands::copyOrCopySelection()
{
    wxTextEntry* entry = focusedEntry();
    if (entry && hasSelection(*entry))
        entry->Copy();
    else
        copyHex();
}

void EditCommands::pasteOrPasteIntoField()
{
    wxTextEntry* entry = focusedEntry();
    if (entry && entry->IsEditable())
        entry->Paste();
    else
        pasteValue();
}

void EditCommands::onCharHook(wxKeyEvent& event)
{
    event.Skip();
    if (event.GetModifiers() != wxMOD_CONTROL)
        return;
    const int key = event.GetKeyCode();
    wxTextEntry* entry = focusedEntry();
    // Only where the field would take the key for a copy or paste of its
    // own that does nothing: other keys reach the menu as accelerators.
    if (key == 'C' && entry && !hasSelection(*entry)) {
        event.Skip(false);
        copyHex();
    } else if (key == 'V' && entry && !entry->IsEditable()) {
        event.Skip(false);
        pasteValue();
    }
}

void EditCommands::onChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // Typing after the focus came back is a new step.
    m_history.endRun();
}

void EditCommands::onTextPaste(wxClipboardTextEvent& event)
{
    event.Skip();
    m_history.endRun();
    m_pasteIntoField = true;
}
