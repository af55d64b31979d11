#!/usr/bin/env python3
"""End-to-end scenarios of the zoom levels in the real viewer's window: the zoom keys and
Ctrl+wheel, paging to the limits at each level, a drag at 4 pixels a cell, the go-to
prompt typed in the window, --at and --zoom, and the place copied to the clipboard.
Every picture is compared pixel for pixel with the map worked out at that cell size."""

import subprocess
import sys
import time

from run_pointer_test import point_at, window_point, window_size, xdotool
from run_window_test import demo_save_state, demo_viewer, expect_clean_end, expect_picture, expect_view, open_viewer
from viewer_session import Failure, SaveState, ViewerSession, font, read_text, run_scenario, wait_for


def expect_zoomed(session, state, glyphs, size, want, label, timeout=30):
    """Waits until the readout says want and the view is the map at that cell size, every pixel."""
    expect_view(session, state, glyphs, label, want, timeout, size=size, allowed_misses=0)


def expect_status_text(session, state, glyphs, text, label, first_column=1, timeout=30):
    """Waits until the status row shows the text from the column on."""
    seen = []
    wait_for(lambda: seen.append(read_text(session.screenshot(), state, glyphs,
                                           columns=first_column - 1 + len(text))[first_column - 1:]) or
             seen[-1] == text, lambda: f"{label}: the status row {text!r}; it reads {seen[-1]!r}", timeout)


NOTE_COLUMN = 16


def zoom_keys(args):
    """- and + about the view's centre cell at each level, = and the keypad's keys too,
    the overview framing the view of each level; PgDn, End, PgUp and Home to the limits
    at each level."""
    with demo_viewer(args) as (session, state, glyphs):
        here, size = (39, 236), 8
        for key, new_size in (("minus", 4), ("minus", 2), ("minus", 2), ("plus", 4), ("equal", 8), ("KP_Subtract", 4),
                              ("KP_Add", 8), ("minus", 4)):
            centre = (here[0] + 96 // size, here[1] + 160 // size)
            size = new_size
            here = state.centring(*centre, size)
            session.key(key)
            expect_zoomed(session, state, glyphs, size, here, f"after {key}")
            session.key("space")
            expect_picture(session, state.overview(*here, size), state, f"the overview at {size} pixels")
            session.key("a")
            expect_zoomed(session, state, glyphs, size, here, f"back from the overview at {size} pixels")
        for key, new_size in (("minus", 2), ("plus", 4)):
            centre = (here[0] + 96 // size, here[1] + 160 // size)
            size = new_size
            session.key(key)
            here = state.centring(*centre, size)
            expect_zoomed(session, state, glyphs, size, here, f"at {size}")
            (_, low_row, high_row), (_, low_col, high_col) = state.limits(size)
            for key, limit in (("Next", (high_row, here[1])), ("End", (high_row, high_col)),
                               ("Prior", (low_row, high_col)), ("Home", (low_row, low_col))):
                session.key(*[key] * 8)
                here = limit
                expect_zoomed(session, state, glyphs, size, here, f"{key} to the limit at {size} pixels")


def zoom_ctrl_wheel(args):
    """Ctrl with the wheel zooms about the cell under the pointer, which stays under it as
    far as the limits allow; the wheel alone still scrolls by 3 cells at that level."""
    with demo_viewer(args) as (session, state, glyphs):
        here, size = (39, 236), 8
        # The pointer goes where the first picture is seen, the window's size taken by then.
        expect_zoomed(session, state, glyphs, size, here, "the start")
        for (sx, sy), button, new_size in (((100, 50), "5", 4), ((300, 150), "5", 2), ((40, 20), "4", 4),
                                           ((160, 96), "4", 8)):
            point_at(session, *window_point(window_size(session), sx, sy, "centre"))
            cell = (here[0] + sy // size, here[1] + sx // size)
            xdotool(session, "keydown", "ctrl", "click", button, "keyup", "ctrl")
            size = new_size
            here = state.clamped(cell[0] - sy // size, cell[1] - sx // size, size)
            expect_zoomed(session, state, glyphs, size, here, f"Ctrl+wheel {button} at {sx},{sy}")
        session.key("minus")
        size, here = 4, state.centring(here[0] + 12, here[1] + 20, 4)
        expect_zoomed(session, state, glyphs, size, here, "out with the key")
        xdotool(session, "click", "5")
        here = state.clamped(here[0] + 3, here[1], size)
        expect_zoomed(session, state, glyphs, size, here, "the wheel alone at 4")


def zoom_drag_at_4(args):
    """At 4 pixels a cell a drag moves the view by whole cells of 4 pixels."""
    with demo_viewer(args) as (session, state, glyphs):
        session.key("minus")
        here = state.centring(51, 256, 4)
        expect_zoomed(session, state, glyphs, 4, here, "zoomed out")
        size = window_size(session)
        for start, end, (rows, cols) in (((160, 96), (148, 96), (0, 3)), ((100, 100), (120, 60), (10, -5)),
                                         ((10, 10), (10, 190), (-45, 0))):
            point_at(session, *window_point(size, *start, "centre"))
            xdotool(session, "mousedown", "1")
            point_at(session, *window_point(size, (start[0] + end[0]) // 2, (start[1] + end[1]) // 2, "centre"))
            time.sleep(0.03)
            point_at(session, *window_point(size, *end, "centre"))
            time.sleep(0.03)
            xdotool(session, "mouseup", "1")
            here = state.clamped(here[0] + rows, here[1] + cols, 4)
            expect_zoomed(session, state, glyphs, 4, here, f"dragged from {start} to {end}")


def zoom_prompt(args):
    """: opens the prompt; a good cell comes to the centre, a cell off the map, a number
    over 32767 and a malformed text say so and leave the view, Esc cancels."""
    with demo_viewer(args) as (session, state, glyphs):
        here = (39, 236)
        cases = [("100,20", state.centring(20, 100, 8), ""),
                 ("600,10", None, "No cell 600,10"),
                 ("40000,1", None, "Number over 32767"),
                 ("1,", None, "Not column,row: 1,"),
                 ("511,101", state.centring(101, 511, 8), "")]
        for text, want, note in cases:
            session.key("colon")
            expect_status_text(session, state, glyphs, "Go to column,row: ", f"the prompt for {text}")
            session.key(*[{",": "comma"}.get(c, c) for c in text])
            expect_status_text(session, state, glyphs, "Go to column,row: " + text, f"typed {text}")
            session.key("Return")
            here = want or here
            expect_zoomed(session, state, glyphs, 8, here, f"after {text}")
            if note:
                expect_status_text(session, state, glyphs, note, f"the note for {text}", NOTE_COLUMN)
        session.key("colon", "5", "comma", "5", "Escape")
        expect_zoomed(session, state, glyphs, 8, here, "cancelled")
        session.key("minus", "colon", "3", "0", "0", "comma", "6", "0", "Return")
        expect_zoomed(session, state, glyphs, 4, state.centring(60, 300, 4), "the prompt at 4 pixels")


def zoom_command_line(args):
    """--at and --zoom as a table: the start picture of each good one, the status and the
    message of each refused one."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    usage = b"\nparvane: Try 'parvane --help' for more information.\n"
    cases = [
        (["--at", "100,20"], 0, 8, state.centring(20, 100, 8), b""),
        (["--zoom", "4"], 0, 4, (state.limits(4)[0][0], state.limits(4)[1][0]), b""),
        (["--zoom", "2", "--at", "0,0"], 0, 2, (0, 0), b""),
        (["--at=511,101", "--zoom=4", "som.zs4"], 0, 4, state.centring(101, 511, 4), b""),
        (["--at", "600,10"], 2, None, None,
         b"parvane: --at 600,10: no such cell; the map has 512 columns and 102 rows" + usage),
        (["--at", "40000,1"], 2, None, None, b"parvane: --at 40000,1: a number over 32767" + usage),
        (["--at", "1;2"], 2, None, None, b"parvane: --at takes COL,ROW, not '1;2'" + usage),
        (["--zoom", "3"], 2, None, None, b"parvane: --zoom takes 8, 4 or 2, not 3" + usage),
    ]
    for arguments, status, size, want, err in cases:
        label = " ".join(arguments)
        with ViewerSession(args.viewer, data, arguments=arguments) as session:
            if size is None:
                session.start_with_input(subprocess.DEVNULL)
                seen_status = session.process.wait(timeout=30)
                seen_err = session.process.stderr.read()
                if session.window_exists():
                    raise Failure(f"{label}: a window opened")
            else:
                open_viewer(session)
                expect_zoomed(session, state, glyphs, size, want, label)
                session.key("Escape")
                seen_status = session.wait_exit()
                seen_err = session.stderr
            if seen_status != status or seen_err != err:
                raise Failure(f"{label}: status {seen_status}, standard error {seen_err!r}")


def clipboard(session):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=session.env, capture_output=True,
                          text=True, timeout=30).stdout


def zoom_clipboard(args):
    """Ctrl+C puts the command line of the cell under the pointer, or of the view's
    centre cell, on the clipboard, and says Copied on the status row."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    with ViewerSession(args.viewer, data, arguments=["--no-follow", "my game's.zs4"]) as session:
        (session.save_state_path.parent / "my game's.zs4").write_bytes(data)
        open_viewer(session)
        expect_zoomed(session, state, glyphs, 8, (39, 236), "the start")
        name = "\"my game's.zs4\""
        for setup, sx_sy, cell, level in ((None, None, (256, 51), ""), ((100, 50), (100, 50), (248, 45), ""),
                                          ("minus", (100, 50), (241, 39), " --zoom 4")):
            if setup == "minus":
                session.key("minus")
                expect_zoomed(session, state, glyphs, 4, (27, 216), "zoomed out")
            if sx_sy:
                point_at(session, *window_point(window_size(session), *sx_sy, "centre"))
            session.key("ctrl+c")
            want = f"parvane --at {cell[0]},{cell[1]}{level} {name}"
            seen = []
            wait_for(lambda: seen.append(clipboard(session)) or seen[-1] == want,
                     lambda: f"the clipboard {want!r}; it holds {seen[-1]!r}")
            expect_status_text(session, state, glyphs, f"Copied {cell[0]},{cell[1]}", "the note", NOTE_COLUMN)
        session.key("Escape")
        expect_clean_end(session)


SCENARIOS = {f.__name__: f for f in (zoom_keys, zoom_ctrl_wheel, zoom_drag_at_4, zoom_prompt, zoom_command_line,
                                     zoom_clipboard)}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS))
