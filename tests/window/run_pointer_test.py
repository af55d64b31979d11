#!/usr/bin/env python3
"""End-to-end scenarios of the pointer in the real viewer's window: the wheel, dragging,
clicks in the overview, the title that names what is under the pointer, and F11."""

from fractions import Fraction
import math
import subprocess
import sys
import time

from run_window_test import (demo_save_state, demo_viewer, expect_clean_end, expect_picture, expect_rest,
                             expect_text, expect_view, most_steps, open_viewer, openbox_missing, save_by_rename)
from viewer_session import (VIDEO_MEMORY, Failure, SaveState, ViewerSession, changed_state, compare_picture, font,
                            run_scenario, saved_view, wait_for, with_map)

BASE_TITLE = "Parvane - som.zs4"


# --- where things are in the window -------------------------------------------------

def picture_rect(width, height):
    """The 4:3 rectangle the picture fills, centred, as the presenter draws it."""
    if width * 3 > height * 4:
        pw, ph = (height * 4 + 1) // 3, height
    else:
        pw, ph = width, (width * 3 + 2) // 4
    pw, ph = min(pw, width), min(ph, height)
    return (width - pw) // 2, (height - ph) // 2, pw, ph


def first_window_pixel(offset, size, screen_size, s):
    """The first window pixel whose centre lies in screen pixel s."""
    return offset + math.ceil(Fraction(s * size, screen_size) - Fraction(1, 2))


def window_point(size, sx, sy, edge="first"):
    """A window point on screen pixel (sx, sy): its first or last window pixel each way,
    or the one nearest its centre."""
    ox, oy, pw, ph = picture_rect(*size)
    if edge == "centre":
        return ox + int((sx + 0.5) * pw / 320), oy + int((sy + 0.5) * ph / 200)
    if edge == "last":
        return first_window_pixel(ox, pw, 320, sx + 1) - 1, first_window_pixel(oy, ph, 200, sy + 1) - 1
    return first_window_pixel(ox, pw, 320, sx), first_window_pixel(oy, ph, 200, sy)


def map_view_title(state, top_row, left_col, sx, sy):
    if not (0 <= sx < 320 and 0 <= sy < 192):
        return BASE_TITLE
    row, col = top_row + sy // 8, left_col + sx // 8
    tile = state.cell(row, col)
    colour = state.tiles[tile][8 * (sy % 8) + sx % 8]
    red, green, blue = state.rgb(colour)
    return (f"{BASE_TITLE} - cell {col},{row} - tile {tile} (0x{tile:02X}) at 0x{state.file_offset(row, col):05X}"
            f" - colour {colour}: 0x{state.words[colour]:04X} = #{red:02X}{green:02X}{blue:02X}")


# --- the pointer ---------------------------------------------------------------------

def xdotool(session, *args):
    return subprocess.run(["xdotool", *args], env=session.env, check=True, capture_output=True, text=True).stdout


def point_at(session, x, y):
    # "--" lets a point left of or above the window through as a number.
    xdotool(session, "mousemove", "--window", session.window, "--", str(x), str(y))


def window_size(session):
    return session.window_size()


def title(session):
    return xdotool(session, "getwindowname", session.window).strip()


def expect_title(session, want, label, timeout=30):
    seen = []
    wait_for(lambda: seen.append(title(session)) or seen[-1] == want,
             lambda: f"{label}: the title {want!r}; it is {seen[-1]!r}", timeout)


def overview_title(state, here, sx, sy):
    """The title with the pointer on screen pixel (sx, sy) of the overview of position here."""
    x0, c0, cols, y0, r0, rows = state.overview_placement(*here)
    if not (x0 <= sx < x0 + cols and y0 <= sy < y0 + rows):
        return BASE_TITLE
    row, col = r0 + sy - y0, c0 + sx - x0
    tile = state.cell(row, col)
    return f"{BASE_TITLE} - cell {col},{row} - tile {tile} (0x{tile:02X})"


def expect_position(session, state, glyphs, want, label):
    expect_view(session, state, glyphs, label, want=tuple(want))


def paged(here, keys):
    """Where paging keys take the view from here, clamped at the map's edges."""
    moves = {"Prior": (-24, 0), "Next": (24, 0), "Home": (0, -40), "End": (0, 40)}
    for key in keys:
        here = clamped(here[0] + moves[key][0], here[1] + moves[key][1])
    return here


def go_to(session, state, glyphs, keys, want):
    for key in keys:
        session.key(key)
    expect_position(session, state, glyphs, want, f"after {' '.join(keys)}")


# --- scenarios -----------------------------------------------------------------------

def pointer_wheel(args):
    """Three cells a notch, Shift or the horizontal wheel for columns, at each limit too;
    a turn during a keyboard scroll stops it."""
    with demo_viewer(args) as (session, state, glyphs):
        point_at(session, 480, 300)
        turns = [(["click", "4"], (36, 236)), (["click", "5"], (39, 236)), (["click", "5"], (42, 236)),
                 (["click", "--repeat", "2", "--delay", "50", "4"], (36, 236)),
                 (["keydown", "shift", "click", "4", "keyup", "shift"], (36, 233)),
                 (["keydown", "shift", "click", "5", "keyup", "shift"], (36, 236)),
                 (["click", "7"], (36, 239)), (["click", "6"], (36, 236))]
        for turn, want in turns:
            xdotool(session, *turn)
            expect_position(session, state, glyphs, want, f"xdotool {' '.join(turn)}")
        limits = [(["Prior", "Prior"], ["click", "4"], (0, 236)),
                  (["Next", "Next", "Next", "Next"], ["click", "5"], (78, 236)),
                  (["Home"] * 12, ["click", "6"], (78, 0)),
                  (["Home"], ["keydown", "shift", "click", "4", "keyup", "shift"], (78, 0)),
                  (["End"] * 12, ["click", "7"], (78, 472)),
                  (["End"], ["keydown", "shift", "click", "5", "keyup", "shift"], (78, 472))]
        for keys, turn, want in limits:
            go_to(session, state, glyphs, keys, want)
            xdotool(session, *turn)
            expect_position(session, state, glyphs, want, f"xdotool {' '.join(turn)} at the limit")
        # During a keyboard scroll: the turn stops both axes where it leaves them.
        go_to(session, state, glyphs, ["Prior", "Home"], (54, 432))
        began = time.monotonic()
        session.key("Up", "Left")
        time.sleep(0.3)
        xdotool(session, "click", "5")
        turned = time.monotonic()
        time.sleep(1)  # a scroll that went on would take 18 more steps meanwhile
        stopped = expect_rest(session, state, glyphs, "the wheel during a scroll")
        if not (stopped[0] < 57 and stopped[1] < 432):
            raise Failure(f"the scroll did not move before the wheel stopped it: {stopped}")
        allowed = most_steps(turned - began)
        if 57 - stopped[0] > allowed or 432 - stopped[1] > allowed:
            raise Failure(f"the scroll went on after the wheel to {stopped}: at most {allowed} steps could come "
                          f"in the {turned - began:.2f} s before it")


def drag(session, size, start, path):
    """Presses the left button on screen pixel start and moves through the path of screen
    pixels (each may lie off the picture) before releasing."""
    point_at(session, *window_point(size, *start, "centre"))
    xdotool(session, "mousedown", "1")
    for point in path:
        point_at(session, *window_point(size, *point, "centre"))
        time.sleep(0.03)
    xdotool(session, "mouseup", "1")


def clamped(row, col):
    return min(max(row, 0), 78), min(max(col, 0), 472)


def pointer_drag(args):
    """The grabbed cell stays under the pointer in whole cells, as far as the limits allow."""
    with demo_viewer(args) as (session, state, glyphs):
        size = window_size(session)
        # Keys first, then a drag from a screen pixel through a path: the view moves by
        # the cells between the press and the last point.
        cases = [("8 pixels left", [], (160, 96), [(156, 96), (152, 96)], (0, 1)),
                 ("3 cells right", [], (160, 96), [(170, 96), (184, 96)], (0, -3)),
                 ("5 rows up, 2 columns left", [], (100, 150), [(90, 130), (84, 110)], (5, 2)),
                 ("7 rows down", [], (10, 10), [(10, 40), (10, 66)], (-7, 0)),
                 ("one pixel over a cell edge", [], (104, 100), [(103, 100)], (0, 1)),
                 ("out of the window and back", [], (160, 96), [(-60, 96), (152, 96)], (0, 1)),
                 ("past the top limit", ["Prior"] * 2, (160, 0), [(160, 100), (160, 199)], (-24, 0)),
                 ("past the right limit", ["End"] * 12, (300, 96), [(200, 96), (0, 96)], (0, 37)),
                 ("past the bottom and left limits", ["Next"] * 4 + ["Home"] * 12, (10, 150), [(300, 10)], (17, -36))]
        here = (39, 236)
        for label, keys, start, path, (rows, cols) in cases:
            session.key(*keys)
            top_row, left_col = here = paged(here, keys)
            expect_position(session, state, glyphs, here, f"before {label}")
            drag(session, size, start, path)
            here = clamped(top_row + rows, left_col + cols)
            expect_position(session, state, glyphs, here, label)
        # A key during the drag acts; the next motion takes the view back under the hand.
        go_to(session, state, glyphs, ["Prior"] * 4, (0, 0))
        point_at(session, *window_point(size, 160, 96, "centre"))
        xdotool(session, "mousedown", "1")
        point_at(session, *window_point(size, 160, 80, "centre"))
        expect_position(session, state, glyphs, (2, 0), "dragged 2 rows")
        session.key("Next")
        expect_position(session, state, glyphs, (26, 0), "PgDn during the drag")
        point_at(session, *window_point(size, 160, 72, "centre"))
        expect_position(session, state, glyphs, (3, 0), "the motion after the key")
        xdotool(session, "mouseup", "1")
        point_at(session, *window_point(size, 10, 10, "centre"))
        expect_position(session, state, glyphs, (3, 0), "after the release")
        # Other buttons do not drag.
        for button in ("2", "3"):
            xdotool(session, "mousedown", button)
            point_at(session, *window_point(size, 200, 150, "centre"))
            xdotool(session, "mouseup", button)
            if button == "3":
                session.key("M")  # the right click marked the tile it was on; M takes the mark away
            expect_position(session, state, glyphs, (3, 0), f"button {button}")


def pointer_overview_click(args):
    """A click on a cell of the overview brings it to view row 12, column 20, clamped as
    paging; a click beside the map or with another button does nothing."""
    with demo_viewer(args) as (session, state, glyphs):
        size = window_size(session)
        # The overview shows the map's rows 0..101 on screen rows 45..146.
        here = (39, 236)
        for label, point in [("top left corner", (0, 45)), ("bottom right corner", (319, 146)),
                             ("top right corner", (319, 45)), ("bottom left corner", (0, 146)),
                             ("centre", (160, 96)), ("a cell right of the centre", (230, 70))]:
            expect_position(session, state, glyphs, here, f"before the {label}")
            session.key("space")
            expect_picture(session, state.overview(*here), state, f"overview for {label}")
            point_at(session, *window_point(size, *point, "centre"))
            xdotool(session, "click", "1")
            c0 = min(max(here[1] - 140, 0), 192)
            row, col = point[1] - 45, c0 + point[0]
            want = clamped(row - 12, col - 20)
            expect_position(session, state, glyphs, want, f"click at the {label} from {here}")
            here = want
        # What is no click: the overview stays until a key, which goes back without moving.
        session.key("space")
        overview = state.overview(*here)
        expect_picture(session, overview, state, "the overview before the non-clicks")
        # Pointer events are taken in order: once the title names the cell a later motion
        # points at, the events before it have been taken.
        markers = [(60, 100), (61, 100)]
        for n, (label, actions) in enumerate([("blank row above", [("move", (100, 20)), ("click", "1")]),
                               ("blank row below", [("move", (100, 170)), ("click", "1")]),
                               ("status row", [("move", (100, 196)), ("click", "1")]),
                               ("right button", [("move", (160, 96)), ("click", "3")]),
                               ("middle button", [("move", (160, 96)), ("click", "2")]),
                               ("wheel", [("move", (160, 96)), ("click", "4"), ("click", "5")]),
                               ("released elsewhere", [("move", (160, 96)), ("mousedown", "1"),
                                                       ("move", (170, 96)), ("mouseup", "1")])]):
            for action, value in actions:
                if action == "move":
                    point_at(session, *window_point(size, *value, "centre"))
                else:
                    xdotool(session, action, value)
            marker = markers[n % 2]
            point_at(session, *window_point(size, *marker, "centre"))
            expect_title(session, overview_title(state, here, *marker), f"the overview's title after {label}")
            compare_picture(session.screenshot(), overview, state, label=f"still the overview after {label}")
        session.key("a")
        expect_position(session, state, glyphs, here, "a key goes back without moving")


def pointer_motion_changes_no_pixel(args):
    with demo_viewer(args) as (session, state, glyphs):
        size = window_size(session)
        expect_position(session, state, glyphs, (39, 236), "before the pointer moves")
        before = session.screenshot()
        for point in [(0, 0), (319, 199), (160, 96), (100, 195), (-20, 50), (5, 5)]:
            point_at(session, *window_point(size, *point, "centre"))
            time.sleep(0.05)
        # The title names the last point once the motions before it have been taken.
        expect_title(session, map_view_title(state, 39, 236, 5, 5), "the title at the last point")
        after = session.screenshot()
        if after.pixels != before.pixels:
            raise Failure("moving the pointer changed the picture")


def title_cases(size):
    ox, oy, pw, ph = picture_rect(*size)
    width, height = size
    cases = [("first pixel of cell 0,0", window_point(size, 0, 0), (0, 0)),
             ("last pixel of cell 0,0", window_point(size, 7, 7, "last"), (7, 7)),
             ("first pixel of cell 1,1", window_point(size, 8, 8), (8, 8)),
             ("last pixel of the view", window_point(size, 319, 191, "last"), (319, 191)),
             ("top right corner", window_point(size, 319, 0, "last"), (319, 0)),
             ("middle", window_point(size, 160, 96, "centre"), (160, 96)),
             ("first pixel of the status row", window_point(size, 0, 192), (0, 192)),
             ("bottom right corner", (ox + pw - 1, oy + ph - 1), (319, 199))]
    if ox > 0:
        cases += [("left bar", (ox - 1, height // 2), None), ("right bar", (ox + pw, height // 2), None)]
    if oy > 0:
        cases += [("top bar", (width // 2, oy - 1), None), ("bottom bar", (width // 2, oy + ph), None)]
    return cases


def pointer_title(args):
    """The title names the cell, tile, offset and colour under the pointer, in the default
    window and in a wide letterboxed one; beside the view it is the file's name alone."""
    with demo_viewer(args) as (session, state, glyphs):
        for size in (window_size(session), (1200, 500)):
            if window_size(session) != size:
                # Wholly on the screen, or the capture would be cut.
                xdotool(session, "windowmove", session.window, "0", "0")
                xdotool(session, "windowsize", session.window, str(size[0]), str(size[1]))
                wait_for(lambda: window_size(session) == size, f"the window to become {size}")
            here = (39, 236)
            expect_position(session, state, glyphs, here, f"the {size} window")
            for label, point, screen in title_cases(size):
                point_at(session, *point)
                want = map_view_title(state, *here, *screen) if screen else BASE_TITLE
                expect_title(session, want, f"{size[0]} x {size[1]}: {label} at {point}")
            # The pointer out of the window.
            xdotool(session, "mousemove", "0", "0")
            expect_title(session, BASE_TITLE, f"{size}: outside the window")
        # The overview names cell and tile.
        size = window_size(session)
        point_at(session, *window_point(size, 160, 96, "centre"))
        session.key("space")
        c0 = min(max(here[1] - 140, 0), 192)
        tile = state.map[512 * 51 + c0 + 160]
        expect_title(session, f"{BASE_TITLE} - cell {c0 + 160},51 - tile {tile} (0x{tile:02X})", "overview")
        point_at(session, *window_point(size, 160, 20, "centre"))
        expect_title(session, BASE_TITLE, "overview's blank row")
        session.key("a")
        expect_title(session, map_view_title(state, *here, 160, 20), "back in the map view")


def f11_full_screen(args):
    """F11 fills the screen and back like Alt+Enter, and is no key to the viewer: the
    overview it is pressed in stays up."""
    with demo_viewer(args, window_manager=True) as (session, state, glyphs):
        size = window_size(session)
        session.key("space")
        overview = state.overview(39, 236)
        expect_picture(session, overview, state, "overview")
        session.key("F11")
        wait_for(lambda: window_size(session) == (1280, 1024),
                 lambda: f"F11 to fill the screen; the window is {window_size(session)}")
        expect_picture(session, overview, state, "overview in full screen")
        session.key("F11")
        wait_for(lambda: window_size(session) == size,
                 lambda: f"a second F11 to give the window back its {size}; it is {window_size(session)}")
        expect_picture(session, overview, state, "overview after F11 twice")
        session.key("a")
        expect_position(session, state, glyphs, (39, 236), "back from the overview")


def pointer_during_a_wait_for_a_key(args):
    """Pointer events nobody takes keep no wait awake: with "Could not open som.zs4" on the
    screen the viewer waits for a key, and a moving pointer leaves it asleep."""
    with ViewerSession(args.viewer, None) as session:
        open_viewer(session)
        expect_text(session, SaveState(b""), font(), {23: "Could not open som.zs4"})
        size = window_size(session)
        cpu_before, began = session.cpu_seconds(), time.monotonic()
        for step in range(60):
            point_at(session, *window_point(size, 5 * step, 2 * step, "centre"))
            if step % 10 == 0:
                xdotool(session, "click", "1")
        busy = (session.cpu_seconds() - cpu_before) / (time.monotonic() - began)
        if busy > 0.3:
            raise Failure(f"the wait for a key took {busy:.0%} of the processor while the pointer moved")
        session.key("space")
        if session.wait_exit() != 1:
            raise Failure("a key did not end the run after the failed open")


def map_options(args):
    """--plane and --map-at: the map of the chosen place and size at the start, after
    paging to its limits, in the overview with the frame, the file offset in the title
    under the pointer, and a new state saved while the viewer runs shown at the same place."""
    demo = demo_save_state(args.demo)
    glyphs = font()
    plane = dict(offset=VIDEO_MEMORY, cols=128, rows=128, entry_bytes=2)
    # The plane is the low bytes of the video memory's first 16,384 words; the saved state
    # changes its plane, its tiles and its colours.
    plane_data = with_map(demo, **plane, seed=0)
    saved_plane = with_map(changed_state(plane_data), **plane, seed=91)
    small = dict(offset=100000, cols=64, rows=64, entry_bytes=1)
    wide = dict(offset=0x1000, cols=300, rows=200, entry_bytes=1)
    # Smaller than the view both ways: fixed at minus half the excess, the rest empty.
    tiny = dict(offset=0x1000, cols=31, rows=11, entry_bytes=1)
    cases = [
        # label, arguments, map, state, start, [(keys, position after them)], title's screen pixel, saved state
        ("--plane", ["--plane"], plane, plane_data, (52, 44),
         [(["End", "End"], (52, 88)), (["Next", "Next", "Next"], (104, 88))], (203, 117), saved_plane),
        ("--map-at 64 x 64", ["--map-at", "100000", "--map-size", "64x64"], small, with_map(demo, **small, seed=40),
         (20, 12), [(["End", "Next"], (40, 24))], (17, 180), None),
        ("--map-at 300 x 200", ["--map-at", "0x1000", "--map-size", "300x200"], wide, with_map(demo, **wide, seed=170),
         (88, 130), [(["End", "Next"], (112, 170))], (311, 3), None),
        ("--map-at 31 x 11", ["--map-at", "4096", "--map-size", "31x11"], tiny, with_map(demo, **tiny, seed=220),
         (-6, -4), [(["End", "Next"], (-6, -4))], (61, 97), None),
    ]
    for label, arguments, layout, data, start, moves, pointed, saved in cases:
        print(label)
        shown = SaveState(data, layout["offset"], layout["cols"], layout["rows"], layout["entry_bytes"])
        with ViewerSession(args.viewer, data, arguments=arguments) as session:
            open_viewer(session)
            try:
                expect_position(session, shown, glyphs, start, "the start")
                here = start
                for keys, want in [([], start)] + moves:
                    if keys:
                        go_to(session, shown, glyphs, keys, want)
                        here = want
                    session.key("space")
                    expect_picture(session, shown.overview(*here), shown, f"the overview at {here}")
                    x0, _, cols, y0, _, rows = shown.overview_placement(*here)
                    for point in ((x0 + cols // 3, y0 + rows // 2), (x0 + cols, y0 + rows - 1)):
                        point_at(session, *window_point(window_size(session), *point, "centre"))
                        expect_title(session, overview_title(shown, here, *point), f"the overview's title at {point}")
                    session.key("a")
                    expect_position(session, shown, glyphs, here, f"back from the overview at {here}")
                point_at(session, *window_point(window_size(session), *pointed, "centre"))
                expect_title(session, map_view_title(shown, *here, *pointed), f"the pointer at {pointed}")
                if saved is not None:
                    save_by_rename(session.save_state_path, saved)
                    now = SaveState(saved, layout["offset"], layout["cols"], layout["rows"], layout["entry_bytes"])
                    expect_picture(session, saved_view(shown, now, *here), now, "the saved state")
                    session.key("x")  # takes away the outlines of the cells it changed
                    expect_position(session, now, glyphs, here, "the saved state")
            except Failure as failure:
                raise Failure(f"{label}: {failure}")
            session.key("Escape")
            expect_clean_end(session)


SCENARIOS = {f.__name__: f for f in (pointer_wheel, pointer_drag, pointer_overview_click,
                                     pointer_motion_changes_no_pixel, pointer_title, f11_full_screen,
                                     pointer_during_a_wait_for_a_key, map_options)}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS, cannot_run={"f11_full_screen": openbox_missing}))
