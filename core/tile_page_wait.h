#pragma once

// t: the tile page, with the cursor on the marked tile or else on tile 0, until Enter or
// a click on a tile marks one, or t, Esc, Space, q, Ctrl+Q or Ctrl+W goes back; then the
// map view as it was. A save meanwhile draws the page again from the new state.
void show_tile_page();
