#!/usr/bin/env python3
"""End-to-end scenarios of the terminal the viewer starts from: the user's screen comes
back at every way out, a dumb terminal gets no escape code, a missing display is said at
once, the close button ends quietly, and the three programs' command lines say what they
say in one voice, names quoted and no control character on the terminal."""

import os
from pathlib import Path
import pty
import select
import signal
import subprocess
import sys
import tempfile
import termios

from run_window_test import demo_save_state, expect_text, expect_view
from viewer_session import (BANNER_END, STATE_BYTES, Failure, SaveState, ViewerSession, font, run_scenario,
                            terminal_sequence, wait_for, wait_for_exit)

ENTER_ALTERNATE = terminal_sequence("smcup")
LEAVE_ALTERNATE = terminal_sequence("rmcup")
BANNER_START = b"Parvane - simple scrollable tilemap viewer"
MARKER_SHOWN = b"the user's own line\r\n"
MARKER = b"the user's own line\n"


class TermSession(ViewerSession):
    def start_job_after_marker(self):
        """As start_under_job_shell, with a line of the user's on the terminal first: what
        the viewer writes comes after it."""
        self.start_under_job_shell(MARKER, MARKER_SHOWN)
        self.read_until(BANNER_END)


def start_with_standard_error_on_the_terminal(session):
    """The viewer in a pseudo-terminal that takes its standard error too, as a shell's
    terminal does."""
    session.master, session.slave = pty.openpty()
    session.settings_before = termios.tcgetattr(session.slave)
    session.process = subprocess.Popen([session.viewer, *session.arguments], cwd=session.workdir.name,
                                       env=session.env, stdin=session.slave, stdout=session.slave,
                                       stderr=session.slave, start_new_session=True)
    session.read_until(BANNER_END)


def viewer_bytes(session):
    """What the viewer wrote on the terminal, after the user's line."""
    return session.output[session.output.index(MARKER_SHOWN) + len(MARKER_SHOWN):]


def expect_screen_back(written, label):
    """The alternate screen before the banner, the user's screen back as the very last
    thing written, and nothing written on the user's screen in between (each leaving of
    the alternate screen is followed by nothing or by its entering again)."""
    if not ENTER_ALTERNATE or not written.startswith(ENTER_ALTERNATE + BANNER_START):
        raise Failure(f"{label}: the banner is not on the alternate screen: {written[:60]!r}")
    if not written.endswith(LEAVE_ALTERNATE):
        raise Failure(f"{label}: the user's screen did not come back at the end: {written[-60:]!r}")
    pieces = written.split(LEAVE_ALTERNATE)
    for piece in pieces[1:-1]:
        if not piece.startswith(ENTER_ALTERNATE):
            raise Failure(f"{label}: {piece[:40]!r} was written on the user's screen")
    if pieces[-1]:
        raise Failure(f"{label}: {pieces[-1]!r} was written after the user's screen came back")


def screen_comes_back(args):
    """Under a job-control shell, with a line of the user's on the terminal: Esc, Ctrl+C at
    the banner and in the window, the window closed, and Ctrl+Z / fg at the banner (with
    SIGCONT) and with the window open (bg, then soon fg without SIGCONT, as bash does) each
    give the user's screen back, and a stop shows the banner again at fg."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    sigint_status = -signal.SIGINT & 0xFF  # the job shell ends as its viewer did

    def end_by_esc(session):
        session.press_key_for_window()
        session.key("Escape")
        return 0, b""

    def end_by_ctrl_c_at_the_banner(session):
        session.type_in_terminal(b"\x03")
        return sigint_status, b"parvane: Interrupted (SIGINT)\n"

    def end_by_ctrl_c_in_the_window(session):
        session.press_key_for_window()
        session.type_in_terminal(b"\x03")
        return sigint_status, b"parvane: Interrupted (SIGINT)\n"

    def end_by_closing(session):
        session.press_key_for_window()
        session.close_window()
        return 0, b""

    def stop_and_fg(session):
        shown = len(session.output)
        session.type_in_terminal(b"\x1a")
        session.shell("wait-stop")
        session.read_available()
        if session.output[shown:] != LEAVE_ALTERNATE:
            raise Failure(f"Ctrl+Z at the banner wrote {session.output[shown:]!r}, not the user's screen back")
        # The banner written anew after fg, not the one before the stop.
        shown = len(session.output)
        session.shell("fg")
        session.read_until(ENTER_ALTERNATE + BANNER_START, since=shown)
        session.read_until(BANNER_END, since=shown)
        session.press_key_for_window()
        expect_view(session, state, glyphs, "the window after fg", want=(39, 236))
        # bg and at once fg without SIGCONT, as bash does: fg may come before or after the
        # continued viewer first finds itself in the background.
        for pause in (0, 0.0005, 0.001, 0.002, 0.005, 0.01):
            session.type_in_terminal(b"\x1a")
            session.shell("wait-stop")
            session.read_available()
            if not session.output.endswith(LEAVE_ALTERNATE):
                raise Failure(f"Ctrl+Z in the window: the terminal ends with {session.output[-40:]!r}")
            shown = len(session.output)
            session.shell(f"bg-fg {pause}")

            def banner_again():
                session.read_available()
                return (session.output[shown:].startswith(ENTER_ALTERNATE + BANNER_START)
                        and session.output.endswith(BANNER_END))
            wait_for(banner_again, lambda: f"the banner again after bg and fg {pause} s later; the terminal shows "
                                           f"{session.output[shown:][-60:]!r}")
        session.key("Escape")
        return 0, b""

    ways = {"Esc": end_by_esc, "Ctrl+C at the banner": end_by_ctrl_c_at_the_banner,
            "Ctrl+C in the window": end_by_ctrl_c_in_the_window, "the window closed": end_by_closing,
            "Ctrl+Z and fg": stop_and_fg}
    for label, way in ways.items():
        print(label)
        with TermSession(args.viewer, data) as session:
            session.start_job_after_marker()
            status, error = way(session)
            session.expect_job_shell_end(status)
            seen_error = session.process.stderr.read()
            if seen_error != error:
                raise Failure(f"{label}: standard error says {seen_error!r}, not {error!r}")
            expect_screen_back(viewer_bytes(session), label)
            if not session.terminal_settings_restored():
                raise Failure(f"{label}: the terminal's settings were not restored")


def line_after_the_screen(args):
    """A line for standard error that arises while the alternate screen shows (a short
    file's) is written after the user's screen is back, where it stays in sight."""
    data = demo_save_state(args.demo)[:100000]
    with ViewerSession(args.viewer, data) as session:
        start_with_standard_error_on_the_terminal(session)
        session.press_key_for_window()
        session.key("Escape")
        status = wait_for_exit(session.process, "the viewer to end")
        session.read_available()
        line = b"parvane: som.zs4: 99699 bytes short of a save state; the rest shows as colour 0\r\n"
        if status != 0 or not session.output.endswith(LEAVE_ALTERNATE + line):
            raise Failure(f"status {status}; the terminal ends with {session.output[-120:]!r}")


def no_escape_codes(args):
    """A terminal without the sequences (dumb, TERM unset, a TERM terminfo does not know)
    gets the banner and not one escape code, start to end."""
    data = demo_save_state(args.demo)
    for term in ("dumb", None, "no-such-terminal"):
        with ViewerSession(args.viewer, data) as session:
            if term is None:
                session.env.pop("TERM")
            else:
                session.env["TERM"] = term
            session.start()
            session.press_key_for_window()
            session.key("Escape")
            status = session.wait_exit()
            if status != 0 or session.stderr:
                raise Failure(f"TERM={term}: status {status}, standard error {session.stderr!r}")
            if b"\x1b" in session.output or not session.output.startswith(BANNER_START):
                raise Failure(f"TERM={term}: the terminal was sent {session.output!r}")


def close_button(args):
    """The window's close button (WM_DELETE_WINDOW, as a window manager sends it) ends the
    run as Esc does: status 0, nothing on standard error, the user's screen back."""
    with ViewerSession(args.viewer, demo_save_state(args.demo)) as session:
        session.start()
        session.press_key_for_window()
        session.close_window()
        status = session.wait_exit()
        if status != 0 or session.stderr != b"":
            raise Failure(f"closed: status {status}, standard error {session.stderr!r}")
        if not session.output.endswith(LEAVE_ALTERNATE):
            raise Failure(f"closed: the terminal ends with {session.output[-40:]!r}")


def unused_display_number():
    number = 99
    while Path(f"/tmp/.X11-unix/X{number}").exists() or Path(f"/tmp/.X{number}-lock").exists():
        number += 1
    return number


def no_display(args):
    """No display: one line on standard error, status 1, at once, without the banner, an
    escape code or a wait for a key."""
    number = unused_display_number()
    cases = [(f":{number}", b"parvane: Cannot open the graphics screen: cannot connect to the display :%d\n" % number),
             (None, b"parvane: Cannot open the graphics screen: no display given (DISPLAY is not set)\n")]
    for display, error in cases:
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "som.zs4").write_bytes(b"\0" * STATE_BYTES)
            env = dict(os.environ, TERM="xterm")
            env.pop("DISPLAY", None)
            env.pop("XDG_RUNTIME_DIR", None)  # and no library speaks up for want of it
            if display:
                env["DISPLAY"] = display
            master, slave = pty.openpty()
            process = None
            try:
                process = subprocess.Popen([args.viewer], cwd=folder, env=env, stdin=slave, stdout=slave,
                                           stderr=subprocess.PIPE, start_new_session=True)
                status = wait_for_exit(process, f"DISPLAY={display}: the viewer to end without a key")
                written = b""
                while select.select([master], [], [], 0.2)[0]:
                    written += os.read(master, 4096)
                seen_error = process.stderr.read()
            finally:
                if process and process.poll() is None:
                    process.kill()
                    process.wait()
                os.close(master)
                os.close(slave)
            if status != 1 or seen_error != error or written:
                raise Failure(f"DISPLAY={display}: status {status}, standard error {seen_error!r}, "
                              f"terminal {written!r}")


def expect_no_control_characters(label, text):
    controls = [c for c in text if c < 0x20 and c != 0x0A or c == 0x7F]
    if controls:
        raise Failure(f"{label}: standard error holds control characters: {text!r}")


def command_lines(args):
    """The three programs' command lines: names with spaces, quotes, newlines and escape
    sequences, --version and --help, usage errors; statuses and standard error byte for
    byte, with no control character but the line ends."""
    data = demo_save_state(args.demo)
    demo, viewer = str(Path(args.demo).resolve()), str(Path(args.viewer).resolve())
    export = str(Path(args.viewer).resolve().parent / "parvane-export" / "parvane-export")
    version_lines = (b" 1.0\nCopyright (C) 2026 the Parvane authors\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"
                     b"This is free software: you are free to change and redistribute it.\n"
                     b"There is NO WARRANTY, to the extent permitted by law.\n")
    escape_name = "\x1b]0;owned\x07.zs4"
    quoted_escape = b"''$'\\033'']0;owned'$'\\a''.zs4'"

    def hint(program):
        return b"%s: Try '%s --help' for more information.\n" % (program, program)

    # Programs run without a window: label, program, arguments, status, standard output
    # begins with, standard error.
    plain = [
        ("export --version", export, ["--version"], 0, b"parvane-export" + version_lines, b""),
        ("demo --version", demo, ["--version"], 0, b"parvane-demo-world" + version_lines, b""),
        ("viewer --version", viewer, ["--version"], 0, b"parvane" + version_lines, b""),
        ("export --help", export, ["--help"], 0, b"Usage: parvane-export ", b""),
        ("demo --help", demo, ["--help"], 0, b"Usage: parvane-demo-world ", b""),
        ("viewer --help", viewer, ["--help"], 0, b"Usage: parvane ", b""),
        ("export, a missing state with a newline", export, ["no such\n.zs4"], 1, b"",
         b"parvane-export: 'no such'$'\\n''.zs4': No such file or directory\n"),
        ("export, a missing state with an escape sequence", export, [escape_name], 1, b"",
         b"parvane-export: " + quoted_escape + b": No such file or directory\n"),
        ("export, an output in a missing folder", export, ["-o", "gone it's/m.png", "som.zs4"], 1, b"",
         b"parvane-export: \"gone it's/m.png\": No such file or directory\n"),
        ("export, one output twice", export, ["-o", "a b.png", "--tiles", "./a b.png", "som.zs4"], 2, b"",
         b"parvane-export: the same output given twice: 'a b.png' and './a b.png'\n" + hint(b"parvane-export")),
        ("export, an unknown option with an escape", export, ["--x\x1b[2J"], 2, b"",
         b"parvane-export: unknown option '--x?[2J'\n" + hint(b"parvane-export")),
        ("export, a region with an escape", export, ["--region", "1,\x1b[2J"], 2, b"",
         b"parvane-export: invalid region '1,?[2J' (COL,ROW,COLSxROWS, as 10,4,40x24)\n" + hint(b"parvane-export")),
        ("export, a palette format with an escape", export, ["--palette", "p.\x1b[2J"], 2, b"",
         b"parvane-export: unknown palette format '.?[2J' (.png, .gpl, .pal or .act)\n" + hint(b"parvane-export")),
        ("demo, a file in a missing folder", demo, ["gone\tfolder/x.zs4"], 1, b"",
         b"parvane-demo-world: 'gone'$'\\t''folder/x.zs4': No such file or directory\n"),
        ("demo, two files", demo, ["a.zs4", "b \"c\".zs4"], 2, b"",
         b"parvane-demo-world: more than one file given: 'b \"c\".zs4'\n" + hint(b"parvane-demo-world")),
        ("demo, an unknown option", demo, ["--bogus"], 2, b"",
         b"parvane-demo-world: unknown option '--bogus'\n" + hint(b"parvane-demo-world")),
        ("viewer, two files", viewer, ["som.zs4", "it's.zs4"], 2, b"",
         b"parvane: more than one save state given: \"it's.zs4\"\n" + hint(b"parvane")),
        ("viewer, an unknown option with an escape", viewer, ["--\x1b]0;x\x07"], 2, b"",
         b"parvane: unknown option '--?]0;x?'\n" + hint(b"parvane")),
    ]
    for label, program, arguments, status, out, error in plain:
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "som.zs4").write_bytes(data)
            run = subprocess.run([program, *arguments], cwd=folder, capture_output=True, stdin=subprocess.DEVNULL,
                                 timeout=60)
            if run.returncode != status or not run.stdout.startswith(out) or run.stderr != error:
                raise Failure(f"{label}: status {run.returncode}, output {run.stdout[:80]!r}, "
                              f"standard error {run.stderr!r}")
            expect_no_control_characters(label, run.stderr)
    # The viewer with its window: the name in the title with its controls replaced, and
    # the line at the end quoted.
    # The screen's words for a file that could not be opened, or None for a map.
    windowed = [
        ("viewer, a missing file with an escape sequence", [escape_name], None, 1,
         b"parvane: Could not open " + quoted_escape + b": No such file or directory\n", "Parvane - ?]0;owned?.zs4",
         "Could not open ?]0;owned?.zs4"),
        ("viewer, a short file with a newline", ["short\n.zs4"], data[:100000], 0,
         b"parvane: 'short'$'\\n''.zs4': 99699 bytes short of a save state; the rest shows as colour 0\n",
         "Parvane - short?.zs4", None),
        ("viewer, a name with spaces and quotes", ["my \"saves\"/it's.zs4"], data, 0, b"", "Parvane - it's.zs4",
         None),
    ]
    glyphs = font()
    for label, arguments, contents, status, error, title, words in windowed:
        with ViewerSession(viewer, data, arguments=arguments) as session:
            path = Path(session.workdir.name) / arguments[0]
            if contents is not None:
                path.parent.mkdir(exist_ok=True)
                path.write_bytes(contents)
            session.start()
            session.press_key_for_window()
            seen_title = session.window_title().split(" - cell ")[0]
            if seen_title != title:
                raise Failure(f"{label}: the window is titled {seen_title!r}, not {title!r}")
            if words:
                # The key that ends the run is awaited once the words show: one typed before
                # counts as typed ahead.
                expect_text(session, SaveState(b""), glyphs, {23: words})
            session.key("Escape" if status == 0 else "space")
            seen_status = session.wait_exit()
            if seen_status != status or session.stderr != error:
                raise Failure(f"{label}: status {seen_status}, standard error {session.stderr!r}")
            expect_no_control_characters(label, session.stderr)
            if not session.output.endswith(LEAVE_ALTERNATE):
                raise Failure(f"{label}: the terminal ends with {session.output[-40:]!r}")


SCENARIOS = {f"term_{f.__name__}": f for f in (screen_comes_back, line_after_the_screen, no_escape_codes,
                                                close_button, no_display, command_lines)}

if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS))
