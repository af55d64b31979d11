#!/usr/bin/env python3
"""End-to-end scenarios of finding a tile in the real viewer's window: the keys typed
there (m, M, g, n, t and the tile page's keys), a right click on the map, the help screen
by F1 and ?, and q, Ctrl+Q and Ctrl+W ending the run. Pictures are compared pixel for
pixel with what the save state says they must be."""

import sys

from run_keys_test import autorepeat_off
from run_pointer_test import point_at, window_point, window_size, xdotool
from run_window_test import demo_save_state, expect_clean_end, expect_picture, open_viewer
from viewer_session import (Failure, SaveState, ViewerSession, compare_picture, font, read_text, run_scenario,
                            wait_for)

START = (39, 236)


def marked_screen(state, top_row, left_col, mark=None, grid=False):
    """The view's 192 rows with the grid's dots on each cell's last column and row, and the
    border of every cell that holds the marked tile, in the text colour."""
    rows = state.view(top_row, left_col)
    for y in range(192):
        r = top_row + y // 8
        if not 0 <= r < state.map_rows:
            continue
        for x in range(320):
            c = left_col + x // 8
            if not 0 <= c < state.map_cols:
                continue
            dx, dy = x % 8, y % 8
            if grid and ((dx == 7 and dy % 2 == 0) or (dy == 7 and dx % 2 == 0)):
                rows[y][x] = state.text_colour
            if mark is not None and (dx in (0, 7) or dy in (0, 7)) and state.cell(r, c) == mark:
                rows[y][x] = state.text_colour
    return rows


def draw_text(screen, glyphs, colour, row, column, text):
    for i, ch in enumerate(text):
        for y in range(8):
            for x in range(8):
                lit = glyphs[ch][y] & (0x80 >> x)
                screen[8 * (row - 1) + y][8 * (column - 1 + i) + x] = colour if lit else 0


def tile_page(state, glyphs, cursor):
    """The whole tile page: labels, the sheet, the squares, the frame round the cursor's
    tile and the status row naming it with its count."""
    screen = [bytearray(320) for _ in range(200)]
    draw_text(screen, glyphs, state.text_colour, 2, 2, "Tiles")
    draw_text(screen, glyphs, state.text_colour, 2, 22, "Colours")
    for i in range(256):
        x, square_x, y = 9 + 9 * (i % 16), 168 + 9 * (i % 16), 25 + 9 * (i // 16)
        for p in range(64):
            screen[y + p // 8][x + p % 8] = state.tiles[i][p]
            screen[y + p // 8][square_x + p % 8] = i
    x, y = 9 + 9 * (cursor % 16), 25 + 9 * (cursor // 16)
    for d in range(-1, 9):
        for edge in (-1, 8):
            screen[y + edge][x + d] = state.text_colour
            screen[y + d][x + edge] = state.text_colour
    cells = state.map.count(cursor)
    draw_text(screen, glyphs, state.text_colour, 25, 1, f"Tile {cursor} (0x{cursor:02X}): {cells} cells".ljust(39))
    return screen


def expect_view_marked(session, state, where, mark, grid, label, timeout=30):
    """Waits for the view with its marks; every pixel counts, as a mark is a few of them."""
    wanted, failures = marked_screen(state, *where, mark, grid), []

    def shown():
        try:
            compare_picture(session.screenshot(), wanted, state, label=label, allowed_misses=0)
            return True
        except Failure as failure:
            failures.append(failure)
            return False
    wait_for(shown, lambda: f"{label}: {failures[-1]}", timeout)


def next_cell(state, start, tile, step):
    """The cell n (step 1) or N (-1) finds from start in reading order, wrapping."""
    cells = state.map_rows * state.map_cols
    index = state.map_cols * start[0] + start[1]
    for _ in range(cells):
        index = (index + step) % cells
        if state.map[index] == tile:
            return divmod(index, state.map_cols)
    raise Failure(f"tile {tile} is nowhere on the map")


def tile_keys_in_the_window(args):
    """m under the pointer, g, n and N, M; then the tile page: its picture, the cursor after
    arrows and End, and Enter marking the chosen tile."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    with ViewerSession(args.viewer, data) as session:
        autorepeat_off(session)
        open_viewer(session)
        expect_view_marked(session, state, START, None, False, "the start")
        size = window_size(session)
        pointed = (100, 60)
        point_at(session, *window_point(size, *pointed, "centre"))
        mark = state.cell(START[0] + pointed[1] // 8, START[1] + pointed[0] // 8)
        session.key("m")
        expect_view_marked(session, state, START, mark, False, "m under the pointer")
        session.key("g")
        expect_view_marked(session, state, START, mark, True, "g")
        point_at(session, -40, -40)  # off the window: n and N go from the view's centre
        found = next_cell(state, (START[0] + 12, START[1] + 20), mark, 1)
        session.key("n")
        here = state.centring(*found)
        expect_view_marked(session, state, here, mark, True, f"n to {found}")
        back = next_cell(state, found, mark, -1)
        session.key("N")
        expect_view_marked(session, state, state.centring(*back), mark, True, f"N to {back}")
        session.key("M")
        expect_view_marked(session, state, state.centring(*back), None, True, "M")
        session.key("g")
        here = state.centring(*back)
        expect_view_marked(session, state, here, None, False, "g again")

        session.key("t")
        expect_picture(session, tile_page(state, glyphs, 0), state, "the tile page")
        session.key("Right", "Right", "Down", "Next", "End")
        expect_picture(session, tile_page(state, glyphs, 16 * 5 + 15), state, "the cursor after the keys")
        session.key("Left", "Return")
        chosen = 16 * 5 + 14
        expect_view_marked(session, state, here, chosen, False, "Enter on the tile page")
        session.key("Escape")
        expect_quiet_end(session)


def tile_right_click(args):
    """A right click on a map cell marks its tile."""
    data = demo_save_state(args.demo)
    state = SaveState(data)
    with ViewerSession(args.viewer, data) as session:
        open_viewer(session)
        # A person clicks on the picture they see: until it is drawn, the window may still
        # take its size, and a point worked out before would fall elsewhere.
        expect_view_marked(session, state, START, None, False, "the start")
        size = window_size(session)
        clicked = (250, 150)
        point_at(session, *window_point(size, *clicked, "centre"))
        xdotool(session, "click", "3")
        mark = state.cell(START[0] + clicked[1] // 8, START[1] + clicked[0] // 8)
        expect_view_marked(session, state, START, mark, False, "the right click")
        session.key("Escape")
        expect_quiet_end(session)


def help_text(session, state, glyphs):
    shot = session.screenshot()
    return "\n".join(read_text(shot, state, glyphs, row, 40) for row in range(1, 25))


def tile_help(args):
    """F1 and ? show the help, any key goes back to the map as it was, grid and mark too."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    named = ["Arrows", "PgUp PgDn", "Home End", "Space", "Esc q", "Ctrl+Q", "Ctrl+W", "F1 ?", " t ", " m ", " M ",
             "n N", " g ", "- +", " : ", "Ctrl+C", "Alt+Enter", "Wheel", "Ctrl+wheel", "Left drag", "Right click"]
    with ViewerSession(args.viewer, data) as session:
        autorepeat_off(session)
        open_viewer(session)
        point_at(session, -40, -40)
        session.key("g", "m")
        mark = state.cell(START[0] + 12, START[1] + 20)
        expect_view_marked(session, state, START, mark, True, "before the help")
        for key in ("F1", "question"):
            session.key(key)
            seen = []
            wait_for(lambda: seen.append(help_text(session, state, glyphs)) or all(n in seen[-1] for n in named),
                     lambda: f"the help after {key}, naming {named}; it reads\n{seen[-1]}")
            session.key("x")
            expect_view_marked(session, state, START, mark, True, f"back from the help of {key}")
        session.key("Escape")
        expect_quiet_end(session)


def expect_quiet_end(session):
    expect_clean_end(session)
    if session.stderr:
        raise Failure(f"standard error says {session.stderr!r}")


def tile_quit(args):
    """q, Ctrl+Q and Ctrl+W end the run from the map view as Esc does: status 0, nothing said."""
    data = demo_save_state(args.demo)
    for key in ("q", "ctrl+q", "ctrl+w"):
        with ViewerSession(args.viewer, data) as session:
            open_viewer(session)
            expect_view_marked(session, SaveState(data), START, None, False, f"before {key}")
            session.key(key)
            try:
                expect_quiet_end(session)
            except Failure as failure:
                raise Failure(f"{key}: {failure}")


SCENARIOS = {f.__name__: f for f in (tile_keys_in_the_window, tile_right_click, tile_help, tile_quit)}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS))
