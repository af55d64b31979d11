#pragma once
// Following the save state: when a writer has finished it, or its permissions or times
// changed after a refused read, the viewer reads it again and shows it where it is, the
// map view at the same position or the overview, and keeps the last picture when the file
// is missing, unreadable or short.

// Asks the host to follow the file the sources name.
void follow_state_file();

// The tile page and the help are drawn again by their own waits.
enum class ShownView { map, overview, tile_page, help };

// Reads the followed file again when the news calls for it; true when a new state took
// the place of the old one. In the map view a full redraw is then due; a state not taken
// is a note on the status row there, which stands until the next key, click, wheel or drag.
bool reload_if_saved(ShownView shown);

// The overview of the map until a fresh key press or a click on the map, drawn again
// with each new state.
void show_overview_following();
