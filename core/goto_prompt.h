#pragma once
// The go-to prompt on the status row: ':' opens it, digits and a comma fill it, Enter
// brings the cell to the view's centre, Esc leaves everything as it was.
#include <string>

#include "platform/keyboard.h"

struct GotoPrompt {
    bool open = false;
    std::string text; // what was typed so far
};
extern GotoPrompt goto_prompt;

inline constexpr char goto_prompt_words[] = "Go to column,row: ";

// Stops both axes and shows the prompt in place of the readout.
void open_goto_prompt();
// A key while the prompt is open; keys it has no use for do nothing.
void goto_prompt_key(const Key& key);
// Writes the prompt and the typed text on the status row.
void show_goto_prompt();
