#pragma once
// Whether standard input is the viewer's to read now. A terminal whose foreground is
// another process group (the job was put in the background) belongs to the shell: a read
// from there stops the viewer (SIGTTIN), and a wait on it wakes for keys that are not its.
struct StandardInputView {
    bool is_terminal = false;
    bool in_foreground = false; // the terminal's foreground process group is the viewer's
    bool ended = false;
    bool lent = false; // the shell's settings are on it since a stop or the background
};

bool standard_input_ours(const StandardInputView& input);
// A terminal the shell has now: fg may give it back, with or without a signal.
bool standard_input_in_background(const StandardInputView& input);
// The terminal is the viewer's again, by fg with or without a signal, but still as the
// shell left it: raw keys and the alternate screen are to be taken back before anything.
bool standard_input_to_take_back(const StandardInputView& input);
