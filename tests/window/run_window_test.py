#!/usr/bin/env python3
"""End-to-end scenarios of the real viewer in a real X window (see viewer_session.py)."""

from contextlib import contextmanager
import ctypes
import os
from pathlib import Path
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

from viewer_session import (BANNER_END, ROOT, Failure, SaveState, ViewerSession, changed_cells, changed_state,
                            close_enough, compare_picture, font, marked_overview, position, process_stat, read_text,
                            run_scenario, saved_view, socket_answers, terminal_sequence, wait_for, wait_for_exit,
                            with_map)

# The viewer's terminal is an xterm (viewer_session): the run ends by leaving its
# alternate screen, which gives the user's own screen back.
LEAVE_ALTERNATE = terminal_sequence("rmcup")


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


def expect_view(session, state, glyphs, label, want=None, timeout=30, size=8, allowed_misses=0.002):
    """Waits until the window shows the map at the cell size at the position its readout
    names, and at want when it is given; returns that position."""
    deadline = time.monotonic() + timeout
    while True:
        shot = session.screenshot()
        try:
            seen = position(shot, state, glyphs)
            if want is not None and seen != tuple(want):
                raise Failure(f"the readout says {seen}, not {tuple(want)}")
            compare_picture(shot, state.view(*seen, size), state, label=f"the picture at {seen}",
                            allowed_misses=allowed_misses)
            return seen
        except (Failure, ValueError, IndexError) as failure:  # no readout yet, or a half-drawn one
            if time.monotonic() > deadline:
                raise Failure(f"{label}: timed out waiting for the view{'' if want is None else f' at {want}'}: "
                              f"{failure}")
        time.sleep(0.05)


def expect_picture(session, expected_rows, state, label, timeout=30):
    """Waits until the window shows the expected rows; returns that capture."""
    deadline = time.monotonic() + timeout
    while True:
        shot = session.screenshot()
        try:
            compare_picture(shot, expected_rows, state, label=label)
            return shot
        except Failure as failure:
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for the picture: {failure}")
        time.sleep(0.05)


def expect_any_picture(session, pictures, state, label, timeout=30):
    """Waits until the window shows one of the pictures."""
    failures = []

    def shown():
        shot = session.screenshot()
        for rows in pictures:
            try:
                compare_picture(shot, rows, state, label=label)
                return True
            except Failure as failure:
                failures.append(failure)
        return False
    wait_for(shown, lambda: f"the picture: {failures[-1] if failures else label}", timeout)


def overview_position(shot, state):
    """The view position an overview capture frames, or None when the capture shows no
    overview of this state. The frame gives the row and the column within the screen; the
    map rows beside it give the first map column shown."""
    colour, colours = state.rgb(state.text_colour), state.tile_colours()
    rows = {}

    def screen_row(y):
        if y not in rows:
            rows[y] = [shot.screen_pixel(x, y) for x in range(320)]
        return rows[y]

    for top_row in range(79):
        run = 0
        for x, pixel in enumerate(screen_row(44 + top_row) + [None]):
            if pixel is not None and close_enough(pixel, colour):
                run += 1
                continue
            if run >= 41:  # the frame's top edge, wx - 1 to wx + 40, cut at the screen's left edge
                wx = x - 41
                for c0 in range(193):
                    if all(close_enough(screen_row(y)[sx], state.rgb(colours[state.map[512 * (y - 45) + c0 + sx]]))
                           for y in (45, 70, 95, 120, 146) for sx in range(0, 320, 7)
                           if not 43 + top_row <= y <= 69 + top_row):
                        left_col = c0 + wx
                        if 0 <= left_col <= 472 and min(max(left_col - 140, 0), 192) == c0:
                            try:
                                compare_picture(shot, state.overview(top_row, left_col), state, label="overview")
                                return top_row, left_col
                            except Failure:
                                pass
            run = 0
    return None


def expect_rest(session, state, glyphs, label, timeout=30):
    """The position the view comes to rest at after the keys already sent, which must
    have stopped every motion. Keys are taken in order, so Space then shows the overview
    of where the view stood when those keys had been taken; a key then goes back to it,
    and the view must still be there."""
    session.key("space")
    deadline = time.monotonic() + timeout
    while (framed := overview_position(session.screenshot(), state)) is None:
        if time.monotonic() > deadline:
            raise Failure(f"{label}: timed out waiting for the overview")
        time.sleep(0.05)
    session.key("a")
    return expect_view(session, state, glyphs, f"{label}, back from the overview", want=framed, timeout=timeout)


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
        expect_console_put_back(session, "Esc")


def expect_console_put_back(session, label):
    """The terminal as it was before the run: its settings, nothing left unread, the user's screen back."""
    if not session.terminal_settings_restored():
        raise Failure(f"{label}: the terminal's settings were not restored")
    left = session.terminal_input_left()
    if left:
        raise Failure(f"{label}: {left!r} was left for the shell to read")
    if not LEAVE_ALTERNATE or not session.output.endswith(LEAVE_ALTERNATE):
        raise Failure(f"{label}: the user's screen did not come back; the terminal ends with {session.output[-40:]!r}")


# signal(7): the standard signals whose default action does not end a process, and
# SIGKILL, which no handler can take. Every other one, and every real-time signal, ends it.
NOT_ENDING = {signal.SIGCHLD, signal.SIGCONT, signal.SIGSTOP, signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU,
              signal.SIGURG, signal.SIGWINCH, signal.SIGKILL}


def program_fatal_signals():
    """The viewer's own list of the signals that end the run, with the words it says for
    each, read from its source as the font is."""
    source = (ROOT / "platform" / "real_host" / "signal_handlers.cpp").read_text()
    table = source[source.index("fatal_signals[] = {"):]
    table = table[:table.index("};")]
    return {getattr(signal, name): words.encode() for name, words in re.findall(r'\{(SIG\w+), "([^"]*)"\}', table)}


def signal_abbreviation(number):
    """The signal's name as glibc's sigabbrev_np gives it, which the viewer prints."""
    libc = ctypes.CDLL(None)
    libc.sigabbrev_np.restype = ctypes.c_char_p
    if signal.SIGRTMIN <= number <= signal.SIGRTMAX:
        return f"SIGRTMIN+{number - signal.SIGRTMIN}".encode()
    return b"SIG" + libc.sigabbrev_np(number)


def signals(args):
    """Every signal that ends the run, in every phase: the console is put back as at a
    normal end, the input typed meanwhile is discarded, standard error says why, and
    the viewer dies of the signal. The keys are typed while the viewer is stopped, so
    that only the restore can take them away."""
    listed = program_fatal_signals()
    ending = {number for number in signal.Signals if number < signal.SIGRTMIN} - NOT_ENDING
    if set(listed) != ending:
        missing = sorted(signal.Signals(n).name for n in ending - set(listed))
        extra = sorted(signal.Signals(n).name for n in set(listed) - ending)
        raise Failure(f"the viewer's list of ending signals lacks {missing} and has {extra} too many")
    data = demo_save_state(args.demo)
    # Those a user sends, in every phase; every other one, and two real-time signals, once.
    common = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGPIPE)
    realtime = {signal.SIGRTMIN + 2: b"Real-time signal", signal.SIGRTMAX: b"Real-time signal"}
    cases = [(phase, number, listed[number]) for phase in ("banner", "window", "overview") for number in common]
    cases += [("window", number, word) for number, word in (listed | realtime).items() if number not in common]
    for phase, signal_number, word in cases:
        label = f"signal {signal_number} at the {phase}"
        with ViewerSession(args.viewer, data) as session:
            session.start()
            if phase != "banner":
                session.press_key_for_window()
            if phase == "overview":
                session.key("space")
                expect_picture(session, SaveState(data).overview(39, 236), SaveState(data), f"{label}: the overview")
            session.process.send_signal(signal.SIGSTOP)
            wait_for(lambda: session.process_state() == "T", "the viewer to stop")
            session.type_in_terminal(b"junk\r")
            wait_for(lambda: session.terminal_input_waiting() == 5, "the typed keys to reach the terminal")
            session.process.send_signal(signal_number)
            session.process.send_signal(signal.SIGCONT)
            status = session.wait_exit()
            if status != -signal_number:
                raise Failure(f"{label}: the viewer ended with {status}")
            if session.stderr != b"parvane: " + word + b" (" + signal_abbreviation(signal_number) + b")\n":
                raise Failure(f"{label}: standard error says {session.stderr!r}")
            expect_console_put_back(session, label)


def ignored_signals(args):
    """Signals the viewer was started with ignored (nohup, a background job) stay ignored."""
    with ViewerSession(args.viewer, demo_save_state(args.demo)) as session:
        session.start(ignored_signals=(signal.SIGHUP, signal.SIGINT))
        session.press_key_for_window()
        for number in (signal.SIGHUP, signal.SIGINT):
            session.process.send_signal(number)
        time.sleep(0.5)
        if session.process.poll() is not None:
            raise Failure(f"an ignored signal ended the viewer: {session.process.returncode}")
        session.key("Escape")
        expect_clean_end(session)


def stop_and_continue(args):
    """Ctrl+Z, fg, Ctrl+Z, fg and once more with the window open: after each stop the
    shell has its terminal as it was, and after each fg the viewer has its raw keys back
    and takes them. Then Ctrl+Z and bg: the terminal stays the shell's until fg."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    with ViewerSession(args.viewer, data) as session:
        viewer = session.start_under_job_shell()
        session.read_until(BANNER_END)
        raw_settings = termios.tcgetattr(session.slave)
        if raw_settings == session.settings_before:
            raise Failure("the viewer did not take raw keys at the start")
        for round, phase in enumerate(("banner", "banner", "window"), 1):
            label = f"Ctrl+Z number {round}, at the {phase}"
            if phase == "window" and not session.window:
                session.press_key_for_window()
                expect_view(session, state, glyphs, "the window before the stop", want=(39, 236))
            printed = len(session.output)
            session.type_in_terminal(b"\x1a")
            session.shell("wait-stop")
            if not session.terminal_settings_restored():
                raise Failure(f"{label}: the shell's terminal settings were not put back")
            session.read_available()
            if left_in_a_mode(session.output[printed:]):
                raise Failure(f"{label}: the terminal was left in {left_in_a_mode(session.output[printed:])}")
            session.shell("fg")
            wait_for(lambda: termios.tcgetattr(session.slave) == raw_settings, f"{label}: raw keys after fg")
        # The keys of the terminal work after the last fg.
        session.type_in_terminal(b"\x1b[6~")
        expect_view(session, state, glyphs, "PgDn typed after the last fg", want=(63, 236))
        session.key("Escape")
        session.expect_job_shell_end(0)
        if not session.terminal_settings_restored():
            raise Failure("the terminal's settings were not restored at the end")
    # Ctrl+Z, then bg: the terminal is the shell's, with its own settings, until fg.
    with ViewerSession(args.viewer, data) as session:
        viewer = session.start_under_job_shell()
        session.read_until(BANNER_END)
        raw_settings = termios.tcgetattr(session.slave)
        session.type_in_terminal(b"\x1a")
        session.shell("wait-stop")
        session.shell("bg")
        # Continued in the background, the viewer runs on; the shell's settings must stay.
        viewer_state = lambda: process_stat(viewer)[0]
        wait_for(lambda: viewer_state() in "RS", "the viewer to run in the background")
        time.sleep(0.5)
        if not session.terminal_settings_restored():
            raise Failure("continued in the background, the viewer took the shell's terminal raw")
        session.shell("fg")
        wait_for(lambda: termios.tcgetattr(session.slave) == raw_settings, "raw keys back in the foreground")
        session.press_key_for_window()
        # Ended from its window while in the background: the terminal is the shell's, and
        # the viewer ends rather than stop for touching it (SIGTTOU).
        session.type_in_terminal(b"\x1a")
        session.shell("wait-stop")
        session.shell("bg")
        wait_for(lambda: viewer_state() in "RS", "the viewer to run in the background again")
        session.key("Escape")
        try:
            session.expect_job_shell_end(0)
        except Failure as failure:
            state = viewer_state() if Path(f"/proc/{viewer}").exists() else "gone"
            raise Failure(f"Esc in the background: {failure}; the viewer's state is {state}")
        if not session.terminal_settings_restored():
            raise Failure("ended in the background, the viewer changed the shell's terminal settings")


def background_job(args):
    """Ctrl+Z and bg, at the banner and with the window open: a line typed for the shell
    stays the shell's and stops nothing (a read from the background would: SIGTTIN), the
    viewer rests rather than spin, and its window takes keys; after fg, with SIGCONT or
    without, the terminal's keys reach it again, raw."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    with ViewerSession(args.viewer, data) as session:
        viewer = session.start_under_job_shell()
        session.read_until(BANNER_END)
        raw_settings = termios.tcgetattr(session.slave)


        def cpu_seconds():
            fields = process_stat(viewer)
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

        def to_background_and_type(label):
            session.type_in_terminal(b"\x1a")
            session.shell("wait-stop")
            session.shell("bg")
            wait_for(lambda: process_stat(viewer)[0] in "RS", f"{label}: the viewer to run in the background")
            session.type_in_terminal(b"ls\r")
            wait_for(lambda: session.terminal_input_waiting() == 3, f"{label}: the shell's line to reach the terminal")
            cpu_before = cpu_seconds()
            time.sleep(1)
            busy = cpu_seconds() - cpu_before
            if process_stat(viewer)[0] == "T":
                raise Failure(f"{label}: a line typed for the shell stopped the viewer")
            if busy > 0.2:
                raise Failure(f"{label}: {busy:.2f} s of processor time in a second in the background")
            left = session.terminal_input_left()  # the shell reads its line
            if left != b"ls\n":
                raise Failure(f"{label}: the shell was left {left!r} of its line")

        def to_foreground(label, command="fg"):
            session.shell(command)
            wait_for(lambda: termios.tcgetattr(session.slave) == raw_settings, f"{label}: raw keys after fg")

        # bash's fg gives a running job its terminal with no signal; another shell may send SIGCONT.
        to_background_and_type("bg at the banner")
        to_foreground("fg at the banner")
        session.press_key_for_window()
        expect_view(session, state, glyphs, "the window before the stop", want=(39, 236))
        to_background_and_type("bg with the window open")
        session.key("Next")
        try:
            expect_view(session, state, glyphs, "PgDn in the window of a viewer in the background", want=(63, 236))
        except Failure as failure:
            raise Failure(f"{failure}; the viewer's state is {process_stat(viewer)[0]}")
        to_foreground("fg with SIGCONT, the window open", "fg-signalled")
        session.type_in_terminal(b"\x1b[5~")
        expect_view(session, state, glyphs, "PgUp typed in the terminal after fg", want=(39, 236))
        session.key("Escape")
        session.expect_job_shell_end(0)
        if not session.terminal_settings_restored():
            raise Failure("the terminal's settings were not restored at the end")


def left_in_a_mode(output):
    """The terminal mode the output leaves set (the alternate screen, a hidden cursor), or None."""
    for name, on, off in (("the alternate screen", b"\x1b[?1049h", b"\x1b[?1049l"),
                          ("a hidden cursor", b"\x1b[?25l", b"\x1b[?25h")):
        if output.rfind(on) > output.rfind(off):
            return name
    return None


def terminal_keys_with_the_window_open(args):
    """The terminal stays a keyboard while the window is open, and what it typed does not
    reach the shell after the run."""
    data = demo_save_state(args.demo)
    with ViewerSession(args.viewer, data) as session:
        state, glyphs = SaveState(data), font()
        open_viewer(session)
        expect_view(session, state, glyphs, "first picture", want=(39, 236))
        session.type_in_terminal(b"\x1b[6~")
        expect_view(session, state, glyphs, "PgDn typed in the terminal", want=(63, 236))
        session.type_in_terminal(b"junk\r")
        time.sleep(0.2)
        session.key("Escape")
        expect_clean_end(session)
        expect_console_put_back(session, "keys typed in the terminal")


def launcher_input(args):
    """Started with no terminal: every byte of standard input is a key, and its end is one
    more; an input that cannot be read at all ends at once. The window's keys work on."""
    data = demo_save_state(args.demo)
    # A whole run from a pipe: a byte opens the window, a space the overview, a key goes
    # back, Esc ends it.
    with ViewerSession(args.viewer, data) as session:
        state, glyphs = SaveState(data), font()
        session.start_with_input(subprocess.PIPE)
        # Sent before the viewer waits for it, and still the key that opens the window: a
        # script's keys are never typed ahead.
        session.process.stdin.write(b"x")
        session.process.stdin.flush()
        session.wait_for_window()
        session.process.stdin.write(b" ")
        session.process.stdin.flush()
        expect_picture(session, state.overview(39, 236), state, "overview from the pipe")
        session.process.stdin.write(b"k")
        session.process.stdin.flush()
        expect_view(session, state, glyphs, "back from the overview", want=(39, 236))
        session.process.stdin.write(b"\x1b")
        session.process.stdin.flush()
        status = wait_for_exit(session.process, "the run from a pipe to end")
        output = session.process.stdout.read()
        if status != 0 or not output.startswith(b"Parvane - simple scrollable tilemap viewer"):
            raise Failure(f"run from a pipe: exit status {status}, output {output[:60]!r}")
    script_runs(args, data)
    # Inputs that end at once.
    with tempfile.TemporaryDirectory() as folder:
        inputs = {"/dev/null": lambda: open("/dev/null", "rb"), "a directory": lambda: os.open(folder, os.O_RDONLY),
                  "a write-only file": lambda: os.open(Path(folder) / "out", os.O_WRONLY | os.O_CREAT),
                  "closed": lambda: None}
        for label, make_input in inputs.items():
            with ViewerSession(args.viewer, data) as session:
                session.start_with_input(make_input())
                session.wait_for_window()
                cpu_before = session.cpu_seconds()
                time.sleep(1)
                busy = session.cpu_seconds() - cpu_before
                session.key("Escape")
                status = wait_for_exit(session.process, f"Esc to end the run with standard input {label}")
                if status != 0:
                    raise Failure(f"standard input {label}: exit status {status}: {session.process.stderr.read()!r}")
                if busy > 0.2:
                    raise Failure(f"standard input {label}: {busy:.2f} s of processor time in a second at rest")


def script_runs(args, data):
    """A script's keys count wherever a read splits them; its end is noticed in any wait;
    a flood on standard input neither fills the memory nor holds back the window's keys."""
    state, glyphs = SaveState(data), font()
    # A whole run in one write: the window, the overview and back, Esc at the very end.
    with ViewerSession(args.viewer, data) as session:
        session.start_with_input(subprocess.PIPE)
        session.process.stdin.write(b"x  \x1b")
        session.process.stdin.close()
        status = wait_for_exit(session.process, "a script in one write to end")
        if status != 0 or session.process.stderr.read():
            raise Failure(f"a script in one write: exit status {status}")
    # Sequences split by the reads: 86 Up keys with no Esc among them, and a PgDn across a
    # read's end.
    with ViewerSession(args.viewer, data) as session:
        session.start_with_input(subprocess.PIPE)
        session.process.stdin.write(b"x" + b"\x1b[A" * 86)
        session.process.stdin.flush()
        session.wait_for_window()
        expect_view(session, state, glyphs, "after 86 Up keys, at the top", want=(0, 236))
        session.process.stdin.write(b"z" * 63 + b"\x1b[6~")
        session.process.stdin.flush()
        expect_view(session, state, glyphs, "after a PgDn split across two reads", want=(24, 236))
    # The input ends during the overview's wait: its end is the key that leaves it.
    with ViewerSession(args.viewer, data) as session:
        session.start_with_input(subprocess.PIPE)
        session.process.stdin.write(b"x ")
        session.process.stdin.flush()
        session.wait_for_window()
        expect_picture(session, state.overview(39, 236), state, "overview before the end")
        session.process.stdin.close()
        expect_view(session, state, glyphs, "the end of input left the overview", want=(39, 236))
        session.key("Escape")
        if wait_for_exit(session.process, "Esc to end the run after the end of input") != 0:
            raise Failure("the end of input during a wait: the run did not end well")
    # A flood: memory stays flat, and Esc from the window ends the run.
    with ViewerSession(args.viewer, data) as session:
        session.start_with_input(open("/dev/zero", "rb"))
        session.wait_for_window()
        resident_kb = lambda: int(Path(f"/proc/{session.process.pid}/statm").read_text().split()[1]) * 4
        first = resident_kb()
        time.sleep(3)
        grown_mb = (resident_kb() - first) / 1024
        apply_flood_defaults(args)
        limit_mb = args.resident_limit_mb
        if grown_mb > args.resident_growth_limit_mb or (limit_mb and resident_kb() / 1024 > limit_mb):
            raise Failure(f"under /dev/zero the viewer grew {grown_mb:.1f} MB to {resident_kb() / 1024:.0f} MB")
        session.key("Escape")
        status = wait_for_exit(session.process, "Esc from the window to be taken under a flood on standard input")
        if status != 0:
            raise Failure(f"a flood on standard input: exit status {status}")


def display_lost(args):
    """The display server goes away with the window open, or another program destroys the
    window: the console is put back and standard error says what happened."""
    def kill_server(session):
        session.xvfb.kill()
        session.xvfb.wait()

    def destroy_window(session):
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(session.env["DISPLAY"].encode())
        xlib.XDestroyWindow(display, int(session.window))
        xlib.XCloseDisplay(display)
        session.key("Next")  # a picture to show in the window that is gone

    data = demo_save_state(args.demo)
    for label, happening, line in (("server killed", kill_server, b"parvane: The window's display went away\n"),
                                   ("window destroyed", destroy_window,
                                    b"parvane: The window was destroyed from outside\n")):
        with ViewerSession(args.viewer, data) as session:
            open_viewer(session)
            happening(session)
            status = session.wait_exit()
            if status != 1 or session.stderr != line:
                raise Failure(f"{label}: exit status {status}, standard error {session.stderr!r}")
            expect_console_put_back(session, label)
        # The killed server's socket goes with it (another server may have the number
        # since, and answers on it).
        server_socket = Path(f"/tmp/.X11-unix/X{session.display_number}")
        if server_socket.is_socket() and not socket_answers(server_socket):
            raise Failure(f"{label}: the killed server's socket {server_socket} was left behind")


def full_screen(args):
    """Alt+Enter fills the screen, letterboxed, and back; the picture stays right. Full
    screen is the window manager's business, so one runs here."""
    with demo_viewer(args, window_manager=True) as (session, state, glyphs):
        size = session.window_size()
        session.key("alt+Return")
        wait_for(lambda: session.window_size() == (1280, 1024),
                 lambda: f"full screen; the window is {session.window_size()}")
        expect_picture(session, state.view(39, 236), state, "full screen")
        session.key("alt+Return")
        wait_for(lambda: session.window_size() == size,
                 lambda: f"the window back at {size}; it is {session.window_size()}")
        expect_view(session, state, glyphs, "after full screen", want=(39, 236))


def first_picture_and_paging(args):
    with demo_viewer(args) as (session, state, glyphs):
        steps = [(None, (39, 236)), ("Next", (63, 236)), ("End", (63, 276)), ("Home", (63, 236)),
                 ("Prior", (39, 236)), ("Next", (63, 236)), ("Next", (78, 236)), ("Prior", (54, 236))]
        for key, want in steps:
            if key:
                session.key(key)
            expect_view(session, state, glyphs, key or "first picture", want=want)


TICKS_PER_SECOND = 18.2


def most_steps(seconds):
    """The most scroll steps the clock allows in a span of time: one at once when a motion
    starts (the reading differs from the one of the last step, taken long before), then
    one a tick, and one more for a span that begins just before a tick."""
    return int(TICKS_PER_SECOND * seconds) + 2


def arrows(args):
    """An arrow starts a motion and a press against it stops it: the view moves, and no
    further than the clock allows before the stop, however long it is left."""
    with demo_viewer(args) as (session, state, glyphs):
        began = time.monotonic()
        session.key("Right", "Down", pause=0.05)
        session.key("Left", "Up")  # a press against each motion stops it
        stopped = time.monotonic()
        time.sleep(1)  # a motion that went on would take 18 more steps meanwhile
        top_row, left_col = expect_rest(session, state, glyphs, "after the arrows")
        if not (top_row > 39 and left_col > 236):
            raise Failure(f"the arrows did not move the view: {top_row}, {left_col}")
        allowed = most_steps(stopped - began)
        if top_row - 39 > allowed or left_col - 236 > allowed:
            raise Failure(f"the view went on to {top_row}, {left_col} after the stop: at most {allowed} steps "
                          f"could come in the {stopped - began:.2f} s before it")


def scroll_pace(args):
    """One arrow press scrolls a cell per clock tick, 18.2 a second; five presses five cells
    a tick. However slowly the viewer runs, it takes no more steps than the ticks between
    the first press and the moment the stop is seen to have been taken (keys are taken in
    order, so that is when the overview asked for after it shows), and it takes one at least."""
    with demo_viewer(args) as (session, state, glyphs):
        start_col = 236
        for presses, seconds in ((1, 2.0), (5, 1.5)):
            began = time.monotonic()
            session.key_burst(["Right"] * presses)  # one xdotool call: the presses come within a tick or two
            time.sleep(seconds)
            session.key("Left")  # stops the axis
            top_row, left_col = expect_rest(session, state, glyphs, f"{presses} press(es), stopped")
            taken = time.monotonic() - began
            steps = (left_col - start_col) / presses
            print(f"{presses} press(es): {steps:.1f} steps in at most {taken:.2f} s, "
                  f"{TICKS_PER_SECOND * taken:.1f} ticks")
            if top_row != 39 or not 1 <= steps <= most_steps(taken):
                raise Failure(f"{presses} press(es) moved the view from column {start_col} to {top_row}, {left_col}: "
                              f"{steps:.1f} steps where {most_steps(taken)} ticks came")
            start_col = left_col


def overview(args):
    with demo_viewer(args) as (session, state, glyphs):
        session.key("End", "Next")
        expect_view(session, state, glyphs, "before the overview", want=(63, 276))
        session.key("space")
        expect_picture(session, state.overview(63, 276), state, "overview")
        session.key("a")
        expect_view(session, state, glyphs, "back from the overview", want=(63, 276))


def expect_text(session, state, glyphs, rows, timeout=30):
    """Waits until the screen's text rows (1..25) read as given."""
    seen = {}

    def shown():
        shot = session.screenshot()
        seen.update({row: read_text(shot, state, glyphs, row, 40).rstrip() for row in rows})
        return seen == rows
    wait_for(shown, lambda: f"the screen to say {rows}; it says {seen}", timeout)


def missing_file(args):
    with ViewerSession(args.viewer, None) as session:
        open_viewer(session)
        state = SaveState(b"")
        glyphs = font()
        expect_text(session, state, glyphs, {23: "Could not open som.zs4", 25: "Loading VRAM..."})
        session.key("space")
        status = session.wait_exit()
        if status != 1 or session.stderr != b"parvane: Could not open som.zs4: No such file or directory\n":
            raise Failure(f"exit status {status}, standard error {session.stderr!r}")
        expect_console_put_back(session, "failed open")
        if Path(session.save_state_path).exists():
            raise Failure("a file was created")
    # The window closed instead of the key: still the failure's end, with its reason.
    with ViewerSession(args.viewer, None) as session:
        open_viewer(session)
        expect_text(session, SaveState(b""), font(), {23: "Could not open som.zs4"})
        session.close_window()
        status = session.wait_exit()
        if status != 1 or b"Could not open som.zs4: No such file or directory" not in session.stderr:
            raise Failure(f"window closed on the failure: exit status {status}, standard error {session.stderr!r}")



def status_note(shot, state, glyphs):
    """The program's own note on the status row: columns 16 to 39, beside the readout."""
    return read_text(shot, state, glyphs, 25, 39)[15:].rstrip()


def short_state(args):
    """A state cut short is shown all the same, the rest as colour 0, and said once: a note
    on the status row until the next key, and a line on standard error. A whole state says
    nothing. The bytes missing are counted here by hand from the stretches each map
    option names: the colours 0x618..0x818, the map, the video memory 0x20C13..0x30C13."""
    data = demo_save_state(args.demo)
    glyphs = font()
    wide = ["--map-at", "0x1000", "--map-size", "300x200"]
    plane = dict(offset=0x20C13, cols=128, rows=128, entry_bytes=2)
    at = dict(offset=0x1000, cols=300, rows=200, entry_bytes=1)
    cases = [
        # label, arguments, the map written into the state, bytes kept, bytes short (0: a whole file)
        ("whole", [], None, len(data), 0),
        ("cut in the video memory", [], None, 150000, 49699),
        ("--plane, cut in the plane", ["--plane"], plane, 150000, 49699),
        ("--map-at, cut in the map", wide, at, 40000, 64096 - 40000 + 65536),
    ]
    for label, arguments, layout, kept, missing in cases:
        print(label)
        if layout is None:
            cut, state = data[:kept], SaveState(data[:kept])
        else:
            cut = with_map(data, **layout, seed=7)[:kept]
            state = SaveState(cut, layout["offset"], layout["cols"], layout["rows"], layout["entry_bytes"])
        with ViewerSession(args.viewer, cut, arguments=arguments) as session:
            open_viewer(session)
            note = f"File {missing} bytes short" if missing else ""
            seen = []

            def noted():
                shot = session.screenshot()
                seen.append(status_note(shot, state, glyphs))
                return seen[-1] == note and compare_picture_holds(shot, state.view(*state.start()), state)
            wait_for(noted, lambda: f"{label}: the view at the start with the note {note!r}; the note reads "
                                    f"{seen[-1] if seen else None!r}")
            session.key("Next")
            moved = state.clamped(state.start()[0] + 24, state.start()[1])
            expect_view(session, state, glyphs, f"{label}: after a key", want=moved)
            if status_note(session.screenshot(), state, glyphs):
                raise Failure(f"{label}: the note stayed after a key")
            session.key("Escape")
            expect_clean_end(session)
            words = (f"parvane: som.zs4: {missing} bytes short of a save state; the rest shows as colour 0\n".encode()
                     if missing else b"")
            if session.stderr != words:
                raise Failure(f"{label}: standard error says {session.stderr!r}, not {words!r}")


def compare_picture_holds(shot, expected_rows, state):
    try:
        compare_picture(shot, expected_rows, state)
        return True
    except Failure:
        return False

# --- following the save state -------------------------------------------------------

MOVED = (63, 276)  # after PgDn and End: away from the start position
STATE_BYTES = 199699


def save_in_place(path, data):
    with open(path, "wb") as file:  # opened, truncated, written, closed
        file.write(data)


def save_by_rename(path, data):
    temporary = Path(path).with_name(Path(path).name + ".tmp")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def save_anew(path, data):
    os.unlink(path)
    Path(path).write_bytes(data)


def expect_view_at(session, state, glyphs, where, label):
    expect_view(session, state, glyphs, label, want=where)


def move_away(session, state, glyphs):
    session.key("Next", "End")
    expect_view_at(session, state, glyphs, MOVED, "moved away before the save")


def follow_saves(args):
    """Every way a program saves a file: the window shows the new state at the same place,
    map, tiles and palette all new, pixel for pixel as its own start would draw it."""
    old = demo_save_state(args.demo)
    new = changed_state(old)
    glyphs = font()
    old_state, new_state = SaveState(old), SaveState(new)

    def link_to_saves(session):
        saves = Path(session.workdir.name) / "saves"
        saves.mkdir()
        (saves / "game.zs4").write_bytes(old)
        os.symlink("saves/game.zs4", session.save_state_path)
        return saves / "game.zs4"

    def plain(session):
        session.save_state_path.write_bytes(old)
        return session.save_state_path

    def expect_new_view(session):
        # The cells the save changed are outlined until the next key.
        expect_picture(session, saved_view(old_state, new_state, *MOVED), new_state, "the new state")
        session.key("x")
        expect_view_at(session, new_state, glyphs, MOVED, "the new state")

    def in_map_view(save):
        def run(session, target):
            move_away(session, old_state, glyphs)
            save(target, new)
            expect_new_view(session)
        return run

    def short_then_full(session, target):
        move_away(session, old_state, glyphs)
        save_in_place(target, new[:150000])
        wait_for(lambda: status_note(session.screenshot(), old_state, glyphs) == "Too short, picture kept",
                 "the note that the short save was not taken")
        compare_picture(session.screenshot(), old_state.view(*MOVED), old_state, label="the short save")
        save_in_place(target, new)
        expect_new_view(session)

    def in_overview(session, target):
        move_away(session, old_state, glyphs)
        session.key("space")
        expect_picture(session, old_state.overview(*MOVED), old_state, "old overview")
        save_by_rename(target, new)
        expect_picture(session, marked_overview(new_state, *MOVED, changed_cells(old_state, new_state)), new_state,
                       "the new overview")
        session.key("a")
        expect_picture(session, saved_view(old_state, new_state, *MOVED), new_state, "back from the new overview")
        session.key("x")
        expect_view_at(session, new_state, glyphs, MOVED, "the key after the new overview")

    def link_made_anew(session, target):
        move_away(session, old_state, glyphs)
        other = target.with_name("other.zs4")
        other.write_bytes(new)
        temporary_link = session.save_state_path.with_name("som.zs4.link")
        os.symlink("saves/other.zs4", temporary_link)
        os.replace(temporary_link, session.save_state_path)
        expect_new_view(session)
        save_in_place(other, old)  # the file the link points to now is the one followed
        expect_picture(session, saved_view(new_state, old_state, *MOVED), old_state, "the new link's file saved again")

    def no_follow(session, target):
        move_away(session, old_state, glyphs)
        read_before = session.bytes_read()
        save_in_place(target, new)
        time.sleep(1)
        expect_view_at(session, old_state, glyphs, MOVED, "with --no-follow")
        if session.bytes_read() - read_before >= STATE_BYTES:
            raise Failure("with --no-follow the file was read again")

    cases = [
        ("written in place", plain, in_map_view(save_in_place), []),
        ("a temporary file renamed over it", plain, in_map_view(save_by_rename), []),
        ("deleted and made again", plain, in_map_view(save_anew), []),
        ("through a symbolic link, its target renamed over", link_to_saves, in_map_view(save_by_rename), []),
        ("through a symbolic link, its target written in place", link_to_saves, in_map_view(save_in_place), []),
        ("a symbolic link made anew to another file", link_to_saves, link_made_anew, []),
        ("a short file, then the whole one", plain, short_then_full, []),
        ("while the overview is shown", plain, in_overview, []),
        ("with --no-follow", plain, no_follow, ["--no-follow"]),
    ]
    for label, setup, happening, arguments in cases:
        print(label)
        with ViewerSession(args.viewer, None, arguments=arguments) as session:
            target = setup(session)
            open_viewer(session)
            if session.window_title().split(" - cell ")[0] != "Parvane - som.zs4":
                raise Failure(f"{label}: the window is titled {session.window_title()!r}")
            try:
                happening(session, target)
            except Failure as failure:
                raise Failure(f"{label}: {failure}")
            session.key("Escape")
            expect_clean_end(session)

    # At the banner nothing is shown yet: the window shows the file as it is at the key.
    with ViewerSession(args.viewer, old) as session:
        session.start()
        save_by_rename(session.save_state_path, new)
        session.press_key_for_window()
        expect_view_at(session, new_state, glyphs, (39, 236), "saved at the banner")
        session.key("Escape")
        expect_clean_end(session)


def save_burst(args):
    """A hundred saves as fast as they come: a few reloads, and the last file shown."""
    old = demo_save_state(args.demo)
    new = changed_state(old)
    # The last save is a state that shows nowhere earlier, so its picture on the screen
    # means the viewer has caught up: map and tiles as the first, the colours turned again.
    last_data = changed_state(new)
    glyphs = font()
    for label, save in (("in place", save_in_place), ("by rename", save_by_rename)):
        with ViewerSession(args.viewer, old) as session:
            open_viewer(session)
            move_away(session, SaveState(old), glyphs)
            read_before = session.bytes_read()
            began = time.monotonic()
            for n in range(99):
                save(session.save_state_path, new if n % 2 == 0 else old)
            save(session.save_state_path, last_data)
            took = time.monotonic() - began
            last = SaveState(last_data)
            # Its changed cells are outlined against the save shown before it, the first
            # state or the second, whichever the viewer read last; the next key ends them.
            expect_any_picture(session, [saved_view(SaveState(old), last, *MOVED),
                                         saved_view(SaveState(new), last, *MOVED)], last, f"{label}: after the burst")
            session.key("x")
            expect_view_at(session, last, glyphs, MOVED, f"{label}: after the burst")
            reloads = (session.bytes_read() - read_before) // STATE_BYTES
            print(f"{label}: 100 saves in {took:.2f} s, {reloads} reloads")
            # However slow the writer or the viewer, a save is read at most once and the
            # last one is what stays on the screen.
            if not 1 <= reloads <= 100:
                raise Failure(f"{label}: 100 saves gave {reloads} reloads")
            time.sleep(0.5)
            compare_picture(session.screenshot(), last.view(*MOVED), last, label=f"{label}: a while after the burst")
            session.key("Escape")
            expect_clean_end(session)


def reload_leaks(args):
    """A thousand reloads leave the descriptors as they were after the first and the
    resident memory within 1 MB of it. Reloads are counted by the bytes the viewer read."""
    old = demo_save_state(args.demo)
    states = (changed_state(old), old)
    with ViewerSession(args.viewer, old) as session:
        open_viewer(session)
        expect_picture(session, SaveState(old).view(39, 236), SaveState(old), "the first picture")
        read_start = session.bytes_read()

        def reloads():
            return (session.bytes_read() - read_start) // STATE_BYTES

        def save_and_wait(n):
            seen = reloads()
            save_by_rename(session.save_state_path, states[n % 2])
            wait_for(lambda: reloads() != seen, f"save {n + 1} to be read", poll=0.001)

        def expect_shown(n):
            # Outlined against the other state, or, if a save was read twice, not at all.
            shown, other = SaveState(states[n % 2]), SaveState(states[(n + 1) % 2])
            expect_any_picture(session, [saved_view(other, shown, 39, 236), shown.view(39, 236)], shown,
                               f"save {n + 1} on the screen")

        save_and_wait(0)
        expect_shown(0)
        descriptors, resident_kb = session.open_descriptors(), session.resident_kb()
        saves = 1
        while reloads() < 1000:
            save_and_wait(saves)
            saves += 1
        expect_shown(saves - 1)
        after_descriptors, after_kb = session.open_descriptors(), session.resident_kb()
        print(f"{reloads()} reloads from {saves} saves; descriptors {len(descriptors)} -> {len(after_descriptors)}, "
              f"resident {resident_kb} -> {after_kb} kB")
        if after_descriptors != descriptors:
            raise Failure(f"descriptors after the first reload {descriptors}, after 1000 {after_descriptors}")
        if after_kb - resident_kb > 1024:
            raise Failure(f"resident memory grew from {resident_kb} to {after_kb} kB")
        session.key("Escape")
        expect_clean_end(session)


def command_lines(args):
    """What each command line does: its status, what it prints, and whether the banner
    and a window come."""
    data = demo_save_state(args.demo)
    usage = b"\nparvane: Try 'parvane --help' for more information.\n"
    cases = [
        # label, arguments, status, standard output begins with, standard error, window title or None
        ("none", [], 0, b"Parvane - simple", b"", "Parvane - som.zs4"),
        ("a path", ["saves/game.zs4"], 0, b"Parvane - simple", b"", "Parvane - game.zs4"),
        ("a path with spaces", ["my saves/game 2.zs4"], 0, b"Parvane - simple", b"", "Parvane - game 2.zs4"),
        ("a missing file", ["gone.zs4"], 1, b"Parvane - simple",
         b"parvane: Could not open gone.zs4: No such file or directory\n", "Parvane - gone.zs4"),
        ("a directory", ["saves"], 1, b"Parvane - simple", b"parvane: Could not open saves: Is a directory\n",
         "Parvane - saves"),
        ("two files", ["saves/game.zs4", "som.zs4"], 2, b"",
         b"parvane: more than one save state given: som.zs4" + usage, None),
        ("an unknown option", ["--bogus"], 2, b"", b"parvane: unknown option '--bogus'" + usage, None),
        ("--help", ["--help"], 0, b"Usage: parvane [OPTIONS] [STATE]\n", b"", None),
        ("--version", ["--version"], 0,
         b"parvane 1.0\nCopyright (C) 2026 the Parvane authors\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"
         b"This is free software: you are free to change and redistribute it.\n"
         b"There is NO WARRANTY, to the extent permitted by law.\n",
         b"", None),
    ]
    glyphs = font()
    for label, arguments, status, out, err, title in cases:
        with ViewerSession(args.viewer, data, arguments=arguments) as session:
            folder = Path(session.workdir.name)
            (folder / "saves").mkdir()
            (folder / "saves" / "game.zs4").write_bytes(data)
            (folder / "my saves").mkdir()
            (folder / "my saves" / "game 2.zs4").write_bytes(data)
            if title is None:
                session.start_with_input(subprocess.DEVNULL)
                seen_status = wait_for_exit(session.process, f"{label}: the viewer to end")
                seen_out, seen_err = session.process.stdout.read(), session.process.stderr.read()
                if session.window_exists():
                    raise Failure(f"{label}: a window opened")
            else:
                session.start()
                open_viewer_again = session.press_key_for_window
                open_viewer_again()
                if session.window_title().split(" - cell ")[0] != title:
                    raise Failure(f"{label}: the window is titled {session.window_title()!r}")
                if status == 0:
                    expect_view(session, SaveState(data), glyphs, label, want=(39, 236))
                    session.key("Escape")
                else:
                    expect_text(session, SaveState(b""), glyphs, {23: "Could not open " + arguments[0]})
                    session.key("space")
                seen_status = session.wait_exit()
                # The banner comes on the alternate screen.
                seen_out, seen_err = session.output.removeprefix(terminal_sequence("smcup")), session.stderr
            if seen_status != status or not seen_out.startswith(out) or seen_err != err:
                raise Failure(f"{label}: status {seen_status}, output {seen_out[:80]!r}, standard error {seen_err!r}")
            if title is None and b"Parvane - simple" in seen_out:
                raise Failure(f"{label}: the banner was shown")


SCENARIOS = {f.__name__: f for f in (terminal_and_window, signals, ignored_signals, stop_and_continue,
                                     background_job,
                                     terminal_keys_with_the_window_open,
                                     launcher_input, display_lost, first_picture_and_paging, arrows, scroll_pace,
                                     full_screen, overview, missing_file, short_state, follow_saves, save_burst,
                                     reload_leaks, command_lines)}


def flood_limits(parser):
    parser.add_argument("--resident-limit-mb", type=int, default=None,
                        help="the most the viewer may hold resident under a flood (0: not checked)")
    parser.add_argument("--resident-growth-limit-mb", type=int, default=None,
                        help="the most the viewer's resident memory may grow in 3 s of a flood")


def apply_flood_defaults(args):
    """The sanitizers' shadow memory makes any absolute size meaningless, and freed memory
    waits in their quarantine before it is reused, so some growth is expected under them;
    an unbounded queue grows by 90 MB and more a second."""
    if args.resident_limit_mb is None:
        args.resident_limit_mb = 0 if args.sanitized else 64
    if args.resident_growth_limit_mb is None:
        args.resident_growth_limit_mb = 48 if args.sanitized else 4


def openbox_missing(args):
    return None if shutil.which("openbox") else "full screen needs a window manager, and openbox is missing"


CANNOT_RUN = {
    "full_screen": openbox_missing,
    # Resident memory means something only without the sanitizers' shadow.
    "reload_leaks": lambda args: "resident memory is meaningless under the sanitizers" if args.sanitized else None,
}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS, flood_limits, CANNOT_RUN))
