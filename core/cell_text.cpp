/*
 * Parses COL,ROW text into a map cell with a fault code, and turns each fault into a status-row
 * note. The text splits at its first comma, and each side must be one or more decimal digits and
 * nothing else, so a sign, a space or a second comma makes it malformed.
 */
#include "core/cell_text.h"

#include <optional>

namespace {
constexpr long largest = 32767;

// Digits only; any longer number is over the largest, however many digits it has.
std::optional<long> read_number(std::string_view digits, bool& too_large)
{
    if (digits.empty()) return std::nullopt;
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Accumulation stops once the value passes 32767, so a long never overflows: "400000"
        // stops at 40000.
        if (value <= largest) value = 10 * value + (c - '0');
    }
    if (value > largest) too_large = true;
    return value;
}
} // namespace

CellText read_cell_text(std::string_view text, std::int16_t map_cols, std::int16_t map_rows)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {CellTextFault::malformed};
    bool too_large = false;
    const std::optional<long> col = read_number(text.substr(0, comma), too_large);
    const std::optional<long> row = read_number(text.substr(comma + 1), too_large);
    if (!col || !row) return {CellTextFault::malformed};
    // Malformed is decided first, so "99999,x" is malformed rather than too large.
    if (too_large) return {CellTextFault::too_large};
    // Counts, not last indices: with 64 columns, column 64 is off the map.
    if (*col >= map_cols || *row >= map_rows) return {CellTextFault::off_map};
    return {CellTextFault::none, static_cast<std::int16_t>(*col), static_cast<std::int16_t>(*row)};
}

std::string cell_text_note(std::string_view text, const CellText& read)
{
    switch (read.fault) {
    case CellTextFault::none: return "";
    case CellTextFault::malformed: return "Not column,row: " + std::string(text);
    case CellTextFault::too_large: return "Number over 32767";
    case CellTextFault::off_map: return "No cell " + std::string(text);
    }
    return "";
}
