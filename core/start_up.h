#pragma once

// Everything from the blocks to the loaded palette, ready for the main loop.
void start_up();
