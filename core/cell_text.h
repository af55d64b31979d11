#pragma once
// A map cell written as COL,ROW, as the go-to prompt and --at take it: pure, so both
// refuse the same texts in the same way.
#include <cstdint>
#include <string>
#include <string_view>

enum class CellTextFault : std::uint8_t {
    none,
    malformed, // not two decimal numbers with a comma between
    too_large, // a number over 32767
    off_map,   // two numbers, but no such cell
};

struct CellText {
    CellTextFault fault = CellTextFault::none;
    std::int16_t col = 0, row = 0; // the cell, when there is no fault
    bool operator==(const CellText&) const = default;
};

CellText read_cell_text(std::string_view text, std::int16_t map_cols, std::int16_t map_rows);

// What the status row says of a refused text, in at most 24 characters where it can.
std::string cell_text_note(std::string_view text, const CellText& read);
