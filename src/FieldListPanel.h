#pragma once
// The loaded register's fields, one row each: name, bit range, value in hex
// (typed into, or chosen by name), value in decimal and what it means; and
// the "Reset value" button when the profile documents a reset value. A view
// of the register model like the cells: it renders the model and forwards
// what the user enters, then lets the frame render every view again.

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/panel.h>

class wxButton;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxStaticText;
class wxTextEntry;

namespace tessarin {
class RegisterModel;
}

class FieldListPanel : public wxPanel
{
public:
    // CHANGED runs after the panel changed the model, so the frame can
    // render every view of it (this panel's refresh() among them).
    FieldListPanel(wxWindow* parent, wxWindowID id, wxWindowID resetButtonId, tessarin::RegisterModel& model,
                   std::function<void()> changed);

    // After a profile was loaded or unloaded: one row per field, the reset
    // button when there is a reset value, and the panel shown only when it
    // has either; the frame is resized to take it, or back to its size
    // without it.
    void rebuild();
    // After any change of the value: every row shows the model's value,
    // except the text the user is typing in.
    void refresh();

    std::size_t rowCount() const { return m_rows.size(); }
    // The row's typed value: a combo box when the field names values.
    wxWindow* valueEditor(std::size_t row) const { return m_rows.at(row).editor; }
    wxStaticText* decimalText(std::size_t row) const { return m_rows.at(row).decimal; }
    wxStaticText* meaningText(std::size_t row) const { return m_rows.at(row).meaning; }
    wxButton* resetButton() const { return m_reset; }
    // The row's text sets nothing, and the box shows it.
    bool isInvalid(std::size_t row) const { return m_invalid.at(row); }

private:
    struct Row {
        wxWindow* editor = nullptr;
        wxTextEntry* entry = nullptr;
        wxStaticText* decimal = nullptr;
        wxStaticText* meaning = nullptr;
        wxString help; // the editor's tooltip while its text is a value
    };

    void addRow(std::size_t field);
    void onEdited(std::size_t row);
    void showRow(std::size_t row);
    void markInvalid(std::size_t row, const wxString& why);
    void clearInvalid(std::size_t row);
    void fitFrame(bool wasShown);

    tessarin::RegisterModel& m_model;
    std::function<void()> m_changed;
    wxScrolledWindow* m_scroller = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    wxButton* m_reset = nullptr;
    std::vector<Row> m_rows;
    std::vector<bool> m_invalid;
    // The row whose text the user is typing: its change must not rewrite it.
    std::size_t m_editing = static_cast<std::size_t>(-1);
};
