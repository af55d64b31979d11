#include "platform/input_owner.h"

// A script's input has no foreground: it is read wherever the viewer runs.
bool standard_input_ours(const StandardInputView& input)
{
    return !input.ended && (!input.is_terminal || input.in_foreground);
}

bool standard_input_in_background(const StandardInputView& input)
{
    return !input.ended && input.is_terminal && !input.in_foreground;
}

bool standard_input_to_take_back(const StandardInputView& input)
{
    return standard_input_ours(input) && input.is_terminal && input.lent;
}
