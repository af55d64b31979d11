#pragma once
// A message of the program's own on the status row, beside the position readout: the
// readout keeps columns 1 to 14, the note stands in columns 16 to 39. It is written again
// after each readout while it stands, and the next key, click, wheel or drag blanks it.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::int16_t status_note_column = 16;
inline constexpr std::size_t status_note_columns = 24;

// The note to stand from the next readout on; at most 24 characters are shown.
void set_status_note(std::string_view text);
// Writes the note, if one stands, after the readout.
void show_status_note();
// The user acted: a note that stands is blanked and stands no more.
void end_status_note();
