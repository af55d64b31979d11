#pragma once

// Discards the keys already pressed, then waits for one fresh key press and discards it too.
void wait_key();
