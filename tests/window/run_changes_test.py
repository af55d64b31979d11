#!/usr/bin/env python3
"""End-to-end scenarios of what a save changed, in the real viewer's window: the changed
cells outlined in the map view and lit in the overview, the status row's words, and the
next key taking them away. Pictures are compared pixel for pixel with what the save
states say they must be."""

import sys

from run_window_test import demo_save_state, expect_clean_end, open_viewer, save_by_rename, save_in_place
from viewer_session import (COLOUR_MEMORY, MAP_BLOCK, VIDEO_MEMORY, Failure, SaveState, ViewerSession,
                            changed_cells, compare_picture, font, marked_overview, outlined_view, read_text,
                            run_scenario, wait_for)

START = (39, 236)


def changed_save(data, cells, tile_cell, colours):
    """The state with each listed cell's tile number one more, the image of the tile at
    tile_cell changed in every pixel, and the listed colours' words changed."""
    changed = bytearray(data)
    for r, c in cells:
        changed[MAP_BLOCK + 512 * r + c] = (data[MAP_BLOCK + 512 * r + c] + 1) & 0xFF
    tile = data[MAP_BLOCK + 512 * tile_cell[0] + tile_cell[1]]
    for p in range(64):
        at = VIDEO_MEMORY + 128 * tile + 2 * p + 1
        changed[at] = (data[at] + 37) & 0xFF
    for n in colours:
        changed[COLOUR_MEMORY + 2 * n] ^= 0x21
        changed[COLOUR_MEMORY + 2 * n + 1] ^= 0x04
    return bytes(changed)


def expect_screen(session, state, glyphs, rows, note, label, timeout=30):
    """Waits until the window shows the rows exactly, every pixel, and, for the map view
    (note not None), the note in columns 16 to 39 of the status row."""
    failures = []

    def shown():
        shot = session.screenshot()
        try:
            compare_picture(shot, rows, state, label=label, allowed_misses=0)
            if note is not None:
                said = read_text(shot, state, glyphs, 25, 39)[15:39]
                if said != note.ljust(24):
                    raise Failure(f"{label}: the status row says {said!r}, not {note!r}")
            return True
        except Failure as failure:
            failures.append(failure)
            return False
    wait_for(shown, lambda: f"{label}: {failures[-1] if failures else 'no capture'}", timeout)


def changes_shown(args):
    """A save of 3 changed cells, 1 tile image and 2 colours: the two cells on the view
    outlined and the note; a key takes them away. In the overview a second save lights
    its 3 cells; they stay for the map view until the next key."""
    first = demo_save_state(args.demo)
    # Two cells on the start's view, one at its last corner, one off it on the overview.
    second = changed_save(first, [(45, 240), (62, 275), (10, 100)], (50, 250), [3, 200])
    third = changed_save(second, [(20, 150), (70, 300), (39, 236)], (40, 260), [7, 99])
    old, new, last = SaveState(first), SaveState(second), SaveState(third)
    cells, more = changed_cells(old, new), changed_cells(new, last)
    if len(cells) != 3 or len(more) != 3:
        raise Failure(f"the saves change {len(cells)} and {len(more)} cells, not 3")
    glyphs = font()
    with ViewerSession(args.viewer, first) as session:
        open_viewer(session)
        expect_screen(session, old, glyphs, old.view(*START), "", "the start")
        save_in_place(session.save_state_path, second)
        expect_screen(session, new, glyphs, outlined_view(new, *START, cells), "3 cells changed", "the save")
        session.key("x")
        expect_screen(session, new, glyphs, new.view(*START), "", "the next key")

        session.key("space")
        expect_screen(session, new, glyphs, new.overview(*START), None, "the overview")
        save_by_rename(session.save_state_path, third)
        expect_screen(session, last, glyphs, marked_overview(last, *START, more), None, "the overview's marks")
        session.key("x")
        expect_screen(session, last, glyphs, outlined_view(last, *START, more), "3 cells changed",
                      "back from the overview")
        session.key("x")
        expect_screen(session, last, glyphs, last.view(*START), "", "the key after")
        session.key("Escape")
        expect_clean_end(session)


def changes_saved_again(args):
    """A save of the same bytes says so and changes no pixel; a save of colours alone
    says tiles or colours changed."""
    first = demo_save_state(args.demo)
    recoloured = bytearray(first)
    recoloured[COLOUR_MEMORY + 2 * 5] ^= 0x21
    recoloured = bytes(recoloured)
    state, other = SaveState(first), SaveState(recoloured)
    glyphs = font()
    with ViewerSession(args.viewer, first) as session:
        open_viewer(session)
        expect_screen(session, state, glyphs, state.view(*START), "", "the start")
        save_in_place(session.save_state_path, first)
        expect_screen(session, state, glyphs, state.view(*START), "Saved again, no change", "the same bytes")
        session.key("x")
        expect_screen(session, state, glyphs, state.view(*START), "", "the next key")
        save_by_rename(session.save_state_path, recoloured)
        expect_screen(session, other, glyphs, other.view(*START), "Tiles or colours changed", "a colour alone")
        session.key("Escape")
        expect_clean_end(session)


SCENARIOS = {f.__name__: f for f in (changes_shown, changes_saved_again)}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS))
