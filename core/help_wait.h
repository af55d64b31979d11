#pragma once

// F1 or ?: the help screen until a fresh key press, then the map view as it was. A save
// meanwhile is taken and the help stays.
void show_help();
