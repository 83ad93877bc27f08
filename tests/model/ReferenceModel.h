#pragma once
// A reference model of the register window's rules, written from the rules
// alone: 32 cells (value, hidden, caption) and the decimal field's text. It
// knows nothing of widgets, so a test can hold the window against it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model_check {

class RegisterModel
{
public:
    static constexpr int kBits = 32;

    RegisterModel();

    // A press on the value box or caption of a shown cell.
    void press(int bit);
    void allOn();
    void allOff();
    // The decimal field now holds this text and its text event ran. Hex or
    // binary after 0x or 0b stays as TYPED text shows it, and shows in
    // decimal when the program or a paste put it there.
    void setFieldText(const std::string& text, bool typed = false);
    // The profile's lines as read from the file, line ends removed (UTF-8).
    void loadProfile(const std::vector<std::string>& lines);
    void unload();

    bool isSet(int bit) const { return m_cells[index(bit)].set; }
    bool isHidden(int bit) const { return m_cells[index(bit)].hidden; }
    const std::string& caption(int bit) const { return m_cells[index(bit)].caption; }
    const std::string& field() const { return m_field; }
    std::uint32_t value() const;

    // The field's conversion: wcstoul's rules held to 32 bits.
    static std::optional<std::uint32_t> convert(const std::string& text);
    static std::string defaultCaption(int bit);

private:
    struct Cell {
        bool set = false;
        bool hidden = false;
        std::string caption;
    };

    static std::size_t index(int bit) { return static_cast<std::size_t>(bit); }
    void spread(std::uint32_t value);
    void recalc();
    void resetCaptions();

    std::array<Cell, kBits> m_cells;
    std::string m_field = "0";
};

} // namespace model_check
