#!/usr/bin/env python3
"""End-to-end scenarios of the real viewer in a real X window (see viewer_session.py)."""

import argparse
from contextlib import contextmanager
import signal
import time
import subprocess
import sys
import tempfile
from pathlib import Path

from viewer_session import (DisplayUnavailable, Failure, SaveState, ViewerSession, compare_picture, font,
                            position, read_text)


def demo_save_state(demo_tool):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "som.zs4"
        subprocess.run([demo_tool, str(path)], check=True, stdout=subprocess.DEVNULL)
        return path.read_bytes()


def open_viewer(session):
    session.start()
    session.press_key_for_window()


@contextmanager
def demo_viewer(args, window_manager=False):
    """The viewer open on the demo world; at the end Esc must end it cleanly."""
    data = demo_save_state(args.demo)
    with ViewerSession(args.viewer, data, window_manager) as session:
        open_viewer(session)
        yield session, SaveState(data), font()
        session.key("Escape")
        expect_clean_end(session)


def expect_view(session, state, glyphs, label):
    """The window shows the map at the position its readout names; returns that position."""
    shot = session.settled_screenshot()
    top_row, left_col = position(shot, state, glyphs)
    compare_picture(shot, state.view(top_row, left_col), state, label=f"{label} at {top_row}, {left_col}")
    return top_row, left_col


def expect_clean_end(session):
    status = session.wait_exit()
    if status != 0:
        raise Failure(f"exit status {status}; standard error: {session.stderr!r}")
    if not session.terminal_settings_restored():
        raise Failure("the terminal's settings were not restored")


def terminal_and_window(args):
    """Banner in the terminal, a key, the window, Esc: status 0 and the terminal as it was."""
    with ViewerSession(args.viewer, demo_save_state(args.demo)) as session:
        session.start()
        if b"Parvane - simple scrollable tilemap viewer" not in session.output:
            raise Failure(f"no banner: {session.output!r}")
        if session.window_exists():
            raise Failure("the window opened before a key was pressed")
        session.press_key_for_window()
        session.key("Escape")
        expect_clean_end(session)
        if not session.output.endswith(b"\x1b[H\x1b[2J"):
            raise Failure("the terminal was not left empty")


def signals(args):
    """SIGINT at the banner and SIGTERM with the window open leave the terminal as it was."""
    data = demo_save_state(args.demo)
    for signal_number, with_window in ((signal.SIGINT, False), (signal.SIGTERM, True), (signal.SIGHUP, True)):
        with ViewerSession(args.viewer, data) as session:
            if with_window:
                open_viewer(session)
            else:
                session.start()
            session.process.send_signal(signal_number)
            status = session.wait_exit()
            if status != -signal_number:
                raise Failure(f"{signal_number.name}: the viewer ended with {status}")
            if not session.terminal_settings_restored():
                raise Failure(f"{signal_number.name}: the terminal's settings were not restored")


def launcher_input(args):
    """Started with no terminal: the end of standard input is the key that opens the window."""
    with ViewerSession(args.viewer, demo_save_state(args.demo)) as session:
        session.process = subprocess.Popen([args.viewer], cwd=session.workdir.name, env=session.env,
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
        session.wait_for_window()
        session.key("Escape")
        status = session.process.wait(10)
        output = session.process.stdout.read()
        if status != 0 or not output.startswith(b"Parvane - simple scrollable tilemap viewer"):
            raise Failure(f"exit status {status}, output {output[:60]!r}")


def full_screen(args):
    """Alt+Enter fills the screen, letterboxed, and back; the picture stays right. Full
    screen is the window manager's business, so one runs here."""
    with demo_viewer(args, window_manager=True) as (session, state, glyphs):
        session.key("alt+Return")
        shot = session.settled_screenshot()
        if (shot.width, shot.height) != (1280, 1024):
            raise Failure(f"full screen is {shot.width} x {shot.height}")
        compare_picture(shot, state.view(39, 236), state, label="full screen")
        session.key("alt+Return")
        shot = session.settled_screenshot()
        if (shot.width, shot.height) == (1280, 1024):
            raise Failure("Alt+Enter did not leave full screen")
        expect_view(session, state, glyphs, "after full screen")


def first_picture_and_paging(args):
    with demo_viewer(args) as (session, state, glyphs):
        steps = [(None, (39, 236)), ("Next", (63, 236)), ("End", (63, 276)), ("Home", (63, 236)),
                 ("Prior", (39, 236)), ("Next", (63, 236)), ("Next", (78, 236)), ("Prior", (54, 236))]
        for key, want in steps:
            if key:
                session.key(key)
            seen = expect_view(session, state, glyphs, key or "first picture")
            if seen != want:
                raise Failure(f"after {key} the readout says {seen}, not {want}")


def arrows(args):
    with demo_viewer(args) as (session, state, glyphs):
        session.key("Right", "Down", pause=0.05)
        session.key("Left", "Up")  # a press against each motion stops it
        top_row, left_col = expect_view(session, state, glyphs, "after the arrows")
        if not (top_row > 39 and left_col > 236):
            raise Failure(f"the arrows did not move the view: {top_row}, {left_col}")
        again = expect_view(session, state, glyphs, "at rest")
        if again != (top_row, left_col):
            raise Failure(f"the view kept moving after the stop: {again}")


def scroll_pace(args):
    """One arrow press scrolls a cell per clock tick, 18.2 a second; five presses five cells."""
    with demo_viewer(args) as (session, state, glyphs):
        for presses, seconds in ((1, 2.0), (5, 0.8)):
            start_col = expect_view(session, state, glyphs, "at rest")[1]
            began = time.monotonic()
            session.key_burst(["Right"] * presses)  # one xdotool call: the presses come within a tick or two
            time.sleep(seconds)
            session.key("Left")  # stops the axis
            elapsed = time.monotonic() - began
            moved = expect_view(session, state, glyphs, "stopped")[1] - start_col
            rate = moved / presses / elapsed
            print(f"{presses} press(es): {moved} columns in {elapsed:.2f} s, {rate:.1f} steps a second")
            if not 14 <= rate <= 20:
                raise Failure(f"{presses} press(es) scrolled at {rate:.1f} steps a second")


def overview(args):
    with demo_viewer(args) as (session, state, glyphs):
        session.key("End", "Next")
        top_row, left_col = expect_view(session, state, glyphs, "before the overview")
        session.key("space")
        shot = session.settled_screenshot()
        compare_picture(shot, state.overview(top_row, left_col), state, label="overview")
        session.key("a")
        expect_view(session, state, glyphs, "back from the overview")


def missing_file(args):
    with ViewerSession(args.viewer, None) as session:
        open_viewer(session)
        shot = session.settled_screenshot()
        state = SaveState(b"")
        glyphs = font()
        rows = [read_text(shot, state, glyphs, row, 40).rstrip() for row in (23, 25)]
        if rows != ["Could not open som.zs4", "Loading VRAM..."]:
            raise Failure(f"the screen says {rows}")
        session.key("space")
        expect_clean_end(session)
        if Path(session.save_state_path).exists():
            raise Failure("a file was created")


SCENARIOS = {f.__name__: f for f in (terminal_and_window, signals, launcher_input, first_picture_and_paging, arrows, scroll_pace,
                                     full_screen, overview, missing_file)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    try:
        try:
            SCENARIOS[args.scenario](args)
        except DisplayUnavailable as hiccup:
            print(f"{args.scenario}: {hiccup}; once more on a fresh display", file=sys.stderr)
            SCENARIOS[args.scenario](args)
    except Failure as failure:
        print(f"{args.scenario}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
