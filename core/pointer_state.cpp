#include "core/pointer_state.h"

PointerState pointer;
std::string shown_window_title;
