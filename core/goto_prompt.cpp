/*
 * Keeps the go-to prompt's shared state. Opening it stops scrolling, and each key edits the typed
 * text and rewrites the status row. Enter or Esc close it. Closing clears the state, blanks the
 * row and asks for a moved redraw to bring the readout back. Enter then moves to the typed cell,
 * or leaves a note naming the fault.
 */
#include "core/goto_prompt.h"

#include "core/cell_text.h"
#include "core/quit_keys.h"
#include "core/scroll_model.h"
#include "core/status_line.h"
#include "core/status_note.h"

GotoPrompt goto_prompt;

namespace {
// What fits on the status row after the words: "32767,32767" and room to spare.
constexpr std::size_t longest_text = 39 - (sizeof goto_prompt_words - 1);

constexpr char enter = static_cast<char>(raw_key::enter.char_code);
constexpr char backspace = static_cast<char>(raw_key::backspace.char_code);
constexpr char erase = 0x7F; // Backspace as most terminals send it

void close_prompt()
{
    goto_prompt = {};
    // The readout writes only its own characters: the prompt's go first.
    status_line("");
    RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_moved);
}

void go_to_typed_cell()
{
    // Copied first, because close_prompt resets goto_prompt and empties its text.
    const std::string text = goto_prompt.text;
    close_prompt();
    const CellText read = read_cell_text(text, view_geometry.map_cols, view_geometry.map_rows);
    if (read.fault == CellTextFault::none)
        move_window_to_cell(read.row, read.col);
    else
        set_status_note(cell_text_note(text, read));
}
} // namespace

void open_goto_prompt()
{
    scroll.row_velocity = 0;
    scroll.col_velocity = 0;
    goto_prompt = {true, ""};
    show_goto_prompt();
}

void goto_prompt_key(const Key& key)
{
    // Extended keys arrive as two characters and are ignored here.
    if (key.size() != 1) return;
    const char c = key[0];
    if ((c >= '0' && c <= '9') || c == ',') {
        // Typing stops at longest_text characters, and further characters are dropped.
        if (goto_prompt.text.size() < longest_text) goto_prompt.text += c;
    } else if (c == backspace || c == erase) {
        if (!goto_prompt.text.empty()) goto_prompt.text.pop_back();
    } else if (c == enter || c == '\n') {
        return go_to_typed_cell();
    } else if (c == esc_char) {
        return close_prompt();
    } else {
        // Other keys leave the prompt as it is and skip the rewrite.
        return;
    }
    show_goto_prompt();
}

void show_goto_prompt() { status_line(goto_prompt_words + goto_prompt.text); }
