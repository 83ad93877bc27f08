#pragma once
// "Compare with…": asks for the value to pin as the reference. The box
// starts with the current value, selected, so Enter pins it and typing
// replaces it; it takes a value in any form the window's fields take, and
// the documented reset value is one button away when the profile gives one.

#include <cstdint>
#include <optional>

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class CompareDialog : public wxDialog
{
public:
    // CURRENT fills the box; RESET, when given, gets a button of its own.
    CompareDialog(wxWindow* parent, std::uint64_t current, std::optional<std::uint64_t> reset, int widthBits);

    // The value the box holds, nothing while its text is no value.
    std::optional<std::uint64_t> value() const;

    wxTextCtrl* valueField() const { return m_field; }

private:
    void onText();
    void fill(std::uint64_t value);

    int m_width;
    int m_bits;       // 32, or 64 for a 64-bit register
    wxString m_takes; // what the field takes, for its tooltip
    wxTextCtrl* m_field = nullptr;
    wxStaticText* m_problem = nullptr;
    wxButton* m_ok = nullptr;
};
