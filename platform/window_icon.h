#pragma once
// The program's icon as its window shows it: the desktop icon at 48 x 48, RGBA row by
// row, built into the program from the icon's drawing so that no file is needed at run time.
#include <cstdint>

struct WindowIcon {
    int width_px;
    int height_px;
    const std::uint8_t* rgba;
};

extern const WindowIcon window_icon;
