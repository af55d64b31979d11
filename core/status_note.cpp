/*
 * Keeps one note string and writes it into its columns of the status row on request; an empty
 * string means no note stands.
 */
#include "core/status_note.h"

#include <string>

#include "core/status_line.h"

namespace {
std::string note;

void write_note_columns(std::string_view text) { status_row_text(status_note_column, status_note_columns, text); }
} // namespace

void set_status_note(std::string_view text) { note = text; }

void show_status_note()
{
    if (!note.empty()) write_note_columns(note);
}

void end_status_note()
{
    if (note.empty()) return;
    note.clear();
    write_note_columns("");
}
