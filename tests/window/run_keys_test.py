#!/usr/bin/env python3
"""End-to-end scenarios of the keys on every route of the real host: typed into the
window with xdotool, in two keyboard layouts, and sent by a terminal. key_probe opens the
window and the terminal as the viewer does and prints each key it receives as hex, one
line each, until Esc; so a key that the viewer ignores can be seen to arrive all the same.
One scenario types into the viewer itself, where keys show their effect."""

import ctypes
import curses
import fcntl
import os
import pty
import signal
import subprocess
import sys
import termios
import time

from run_pointer_test import paged
from run_window_test import demo_save_state, expect_clean_end, expect_picture, expect_view, open_viewer
from viewer_session import Failure, SaveState, ViewerSession, font, run_scenario

PROBE_READY = b"ready\r\n"


class ProbeSession(ViewerSession):
    """key_probe in a pseudo-terminal that is its controlling terminal, so that Ctrl+C
    typed there is SIGINT, with TERM=xterm; its window on a private Xvfb display."""

    def __init__(self, probe, layout=None):
        super().__init__(probe, None)
        self.layout = layout

    def start_probe(self):
        autorepeat_off(self)
        if self.layout:
            set_layout(self, self.layout)
        self.master, self.slave = pty.openpty()
        self.settings_before = termios.tcgetattr(self.slave)

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        self.process = subprocess.Popen([self.viewer], cwd=self.workdir.name, env=self.env, stdin=self.slave,
                                        stdout=self.slave, stderr=subprocess.PIPE, preexec_fn=own_terminal)
        self.read_until(PROBE_READY)
        self.wait_for_window()

    def keys_seen(self):
        """The keys printed so far, as hex, one for each whole line after "ready"."""
        lines = self.output[self.output.index(PROBE_READY) + len(PROBE_READY):].split(b"\r\n")
        return [line.decode() for line in lines[:-1]]


def autorepeat_off(session):
    """A press held long on a loaded machine, between xdotool's press and release, would
    repeat; the keys must arrive once each."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(session.env["DISPLAY"].encode())
    if not display:
        raise Failure("cannot reach the X server to turn its key repeat off")
    xlib.XAutoRepeatOff(display)
    xlib.XCloseDisplay(display)  # flushes the request; the setting stays with the server


def set_layout(session, layout):
    subprocess.run(["setxkbmap", layout], env=session.env, check=True, capture_output=True)
    query = subprocess.run(["setxkbmap", "-query"], env=session.env, check=True, capture_output=True, text=True)
    if f"layout:     {layout}" not in query.stdout:
        raise Failure(f"the keyboard layout is not {layout}: {query.stdout!r}")


def expect_keys(session, want, label, timeout=30):
    """Waits until the probe has printed the keys wanted, in order, and nothing else."""
    deadline = time.monotonic() + timeout
    while len(session.keys_seen()) < len(want) and time.monotonic() < deadline:
        session.read_available()
    seen = session.keys_seen()
    if seen != want:
        pairs = list(zip(seen + ["(none)"] * (len(want) - len(seen)), want))
        first = next((i for i, (s, w) in enumerate(pairs) if s != w), len(want))
        raise Failure(f"{label}: key {first} arrived as {seen[first:first + 1] or 'nothing'}, not "
                      f"{want[first:first + 1]}; every key seen: {seen}")


def type_into_window(session, strokes):
    """Presses each stroke (an xdotool key name, or a keycode) into the window, in order;
    returns the keys that must arrive: a stroke that types nothing brings none."""
    want = []
    for stroke, key in strokes:
        subprocess.run(["xdotool", "key", stroke], env=session.env, check=True)
        if key is not None:
            want.append(key)
    return want


def expect_probe_end(session, status):
    ended = session.wait_exit()
    if ended != status:
        raise Failure(f"the probe ended with {ended}, not {status}: {session.stderr!r}")
    if not session.terminal_settings_restored():
        raise Failure("the terminal's settings were not restored")


# Each stroke with the key that arrives (hex of the Key: one character, or 00 and the
# scan code), or None for a stroke that types nothing. A fresh server has Num Lock off.
US_STROKES = [
    ("question", "3f"), ("plus", "2b"), ("colon", "3a"), ("M", "4d"), ("N", "4e"), ("Right", "004d"),
    ("ctrl+q", "11"), ("ctrl+c", "03"), ("ctrl+w", "17"), ("ctrl+s", "13"), ("F1", "003b"),
    ("minus", "2d"), ("equal", "3d"), ("comma", "2c"), ("7", "37"), ("q", "71"), ("t", "74"), ("g", "67"),
    ("m", "6d"), ("n", "6e"), ("H", "48"), ("P", "50"), ("Q", "51"), ("K", "4b"),
    ("KP_Add", "2b"), ("KP_Subtract", "2d"), ("KP_Enter", "0d"), ("KP_Up", "0048"), ("KP_Next", "0051"),
    ("Num_Lock", None), ("KP_1", "31"), ("KP_8", "38"), ("Num_Lock", None), ("KP_Up", "0048"),
    ("Shift_L", None), ("Control_L", None),
    ("Next", "0051"), ("Prior", "0049"), ("Home", "0047"), ("End", "004f"), ("Up", "0048"), ("Down", "0050"),
    ("Left", "004b"), ("Insert", "0052"), ("Delete", "0053"), ("space", "20"), ("Return", "0d"),
    ("BackSpace", "08"), ("Tab", "09"), ("F2", "003c"), ("F10", "0044"), ("F12", "0086"),
]

# The German layout by where the keys sit (X keycodes): ? is Shift and the key of ß,
# right of 0; Y and Z change places; + has a key of its own. ß and ä type nothing the
# keys use.
GERMAN_STROKES = [
    ("shift+20", "3f"), ("20", None), ("question", "3f"), ("29", "7a"), ("ctrl+52", "19"), ("ctrl+29", "1a"),
    ("shift+58", "4d"), ("shift+57", "4e"), ("shift+60", "3a"), ("35", "2b"), ("61", "2d"), ("48", None),
    ("shift+11", "22"), ("Right", "004d"), ("ctrl+24", "11"), ("ctrl+54", "03"), ("F1", "003b"),
    ("KP_Add", "2b"), ("Next", "0051"),
]


def window_keys(strokes, layout=None):
    def scenario(args):
        with ProbeSession(args.key_probe, layout) as session:
            session.start_probe()
            want = type_into_window(session, strokes)
            expect_keys(session, want, f"typed into the window{f' ({layout})' if layout else ''}")
            session.key("Escape")
            expect_keys(session, want + ["1b"], "Esc")
            expect_probe_end(session, 0)
    return scenario


def keys_window_us(args):
    """Every key the viewer uses, typed into the window with the US layout, arrives once
    as the character typed or the key's scan code."""
    window_keys(US_STROKES)(args)


def keys_window_german(args):
    """With the German layout the characters typed arrive, wherever their keys sit."""
    window_keys(GERMAN_STROKES, "de")(args)


def keys_terminal(args):
    """A terminal's keys: F1 in every form terminals send it, Ctrl+Q and Ctrl+S (no flow
    control), Enter as the carriage return it sends, the letters apart from the arrows;
    Ctrl+C still ends the run by SIGINT, and the settings come back."""
    with ProbeSession(args.key_probe) as session:
        session.start_probe()
        raw = termios.tcgetattr(session.slave)
        iflag, lflag = raw[0], raw[3]
        for what, flags, flag, kept in (("flow control (IXON)", iflag, termios.IXON, False),
                                        ("flow control (IXOFF)", iflag, termios.IXOFF, False),
                                        ("Enter turned into a new line (ICRNL)", iflag, termios.ICRNL, False),
                                        ("line editing (ICANON)", lflag, termios.ICANON, False),
                                        ("echo (ECHO)", lflag, termios.ECHO, False),
                                        ("signals (ISIG)", lflag, termios.ISIG, True)):
            if bool(flags & flag) != kept:
                raise Failure(f"{what} is {'off' if kept else 'on'} while the probe reads keys")
        curses.setupterm("xterm", session.slave)
        kf1 = curses.tigetstr("kf1")
        sent = [(kf1, "003b"), (b"\x1bOP", "003b"), (b"\x1b[11~", "003b"), (b"\x1b[[A", "003b"),
                (b"\x11", "11"), (b"\x13", "13"), (b"\x17", "17"), (b"M", "4d"), (b"N", "4e"), (b"\x1b[C", "004d"),
                (b"\x1b[6~", "0051"), (b"Q", "51"), (b"\x1bOM", "0d"), (b"\r", "0d"), (b"?", "3f"),
                (b"+", "2b"), (b"\x1bOk", "2b"), (b":", "3a")]
        for data, _ in sent:
            session.type_in_terminal(data)
        expect_keys(session, [key for _, key in sent], "sent by the terminal")
        session.type_in_terminal(b"\x03")
        expect_probe_end(session, -signal.SIGINT)


def keys_viewer_german(args):
    """The viewer with the German layout: characters no key uses change no pixel and
    bring no input method's box or half-typed text into the window; PgDn moves the view,
    Space shows the overview, any key goes back, Esc ends."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    with ViewerSession(args.viewer, data) as session:
        set_layout(session, "de")
        autorepeat_off(session)
        open_viewer(session)
        here = expect_view(session, state, glyphs, "the start", want=state.start())
        for stroke in ("20", "48", "shift+11", "x"):  # ß, ä, " and x
            subprocess.run(["xdotool", "key", stroke], env=session.env, check=True)
        session.key("Next")
        here = expect_view(session, state, glyphs, "PgDn after the characters", want=paged(here, ["Next"]))
        session.key("space")
        expect_picture(session, state.overview(*here), state, "the overview")
        session.key("x")
        expect_view(session, state, glyphs, "back from the overview", want=here)
        session.key("Escape")
        expect_clean_end(session)


SCENARIOS = {f.__name__: f for f in (keys_window_us, keys_window_german, keys_terminal, keys_viewer_german)}


def add_arguments(parser):
    parser.add_argument("--key-probe", type=os.path.abspath, default=os.environ.get("PARVANE_KEY_PROBE"),
                        help="the key_probe program (default: $PARVANE_KEY_PROBE)")


def probe_missing(args):
    return None if args.key_probe else "no key_probe named (--key-probe or PARVANE_KEY_PROBE)"


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS, add_arguments,
                          cannot_run={name: probe_missing for name in SCENARIOS if name != "keys_viewer_german"}))
