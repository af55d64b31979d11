"""Runs the real viewer in a pseudo-terminal with its window on a private Xvfb display,
sends keys with xdotool, captures the window, and works out from a save-state file
what the window must show."""

import argparse
import ctypes
import fcntl
import os
import pty
import re
import select
import signal
import socket
import struct
import sys
import subprocess
import tempfile
import termios
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BANNER_END = b"Esc         quit"
TITLE = "^Parvane - "  # and the save state's name


class Failure(Exception):
    pass


# --- what the save state says ------------------------------------------------------

# The save state's layout is written here in literal offsets, apart from the viewer's own
# record of it, so that a wrong offset in the program shows as a wrong picture.
STATE_BYTES = 199699
COLOUR_MEMORY = 0x618
MAP_BLOCK = 0x10C13
VIDEO_MEMORY = 0x20C13
VIEW_ROWS, VIEW_COLS = 24, 40


def start_and_limits(map_size, view_size):
    """The start position and the inclusive limits on one axis: a map smaller than the
    view is fixed at minus half the excess, truncated toward zero; any other starts
    centred and moves from 0 to map - view."""
    if map_size < view_size:
        fixed = -((view_size - map_size) // 2)
        return fixed, fixed, fixed
    return (map_size - view_size) // 2, 0, map_size - view_size


class SaveState:
    """What the window must show for a save state whose map lies at map_offset, map_cols x
    map_rows cells of entry_bytes each, the tile number an entry's first byte. The
    defaults are the usual map block; the console's plane is VIDEO_MEMORY, 128 x 128, 2."""

    def __init__(self, data: bytes, map_offset=MAP_BLOCK, map_cols=512, map_rows=102, entry_bytes=1):
        self.map_offset, self.map_cols, self.map_rows, self.entry_bytes = map_offset, map_cols, map_rows, entry_bytes
        map_end = map_offset + entry_bytes * map_cols * map_rows
        # Bytes the file does not reach read as 0.
        data = data.ljust(max(STATE_BYTES, map_end), b"\0")
        # The map's cells, row after row: cell (r, c) is map[map_cols * r + c].
        self.map = data[map_offset:map_end:entry_bytes]
        vram = data[VIDEO_MEMORY:VIDEO_MEMORY + 65536]
        self.tiles = [bytes(vram[128 * t + 2 * p + 1] for p in range(64)) for t in range(256)]
        words = [data[COLOUR_MEMORY + 2 * n] | data[COLOUR_MEMORY + 2 * n + 1] << 8 for n in range(256)]
        self.words = words
        # Before its palette is written the viewer shows only black (0) and white (15).
        self.registers = [(0, 0, 0)] * 256
        self.registers[15] = (63, 63, 63)
        best, self.text_colour = 0, 15
        for c in range(1, 256):
            w = words[c]
            rgb = ((w & 0x1F) * 2, (w & 0x3E0) // 16, (w & 0x7C00) // 512)
            self.registers[c] = rgb
            if sum(rgb) > best:
                best, self.text_colour = sum(rgb), c
        if best <= 140:
            self.registers[15] = (63, 63, 63)
            self.text_colour = 15

    def rgb(self, index):
        return tuple((c * 255 + 31) // 63 for c in self.registers[index])

    def cell(self, row, col):
        return self.map[self.map_cols * row + col]

    def file_offset(self, row, col):
        """The file byte that holds map cell (row, col): the title names it."""
        return self.map_offset + self.entry_bytes * (self.map_cols * row + col)

    def start(self):
        """The position at start-up: (top_row, left_col)."""
        return start_and_limits(self.map_rows, VIEW_ROWS)[0], start_and_limits(self.map_cols, VIEW_COLS)[0]

    def limits(self, size=8):
        """(start, low, high) of the rows and of the columns at a cell size."""
        return start_and_limits(self.map_rows, 192 // size), start_and_limits(self.map_cols, 320 // size)

    def clamped(self, top_row, left_col, size=8):
        """The position a move to (top_row, left_col) comes to within the limits."""
        (_, low_row, high_row), (_, low_col, high_col) = self.limits(size)
        return min(max(top_row, low_row), high_row), min(max(left_col, low_col), high_col)

    def centring(self, row, col, size=8):
        """The position that brings the cell to the view's centre at a cell size, clamped."""
        return self.clamped(row - 96 // size, col - 160 // size, size)

    def view(self, top_row, left_col, size=8):
        """The 320 x 192 view as colour indices; view cells outside the map are empty. At a
        cell size, pixel (x, y) of a cell is the tile's pixel (x * 8 / size, y * 8 / size)."""
        rows = []
        for y in range(192):
            row = bytearray(320)
            r = top_row + y // size
            if 0 <= r < self.map_rows:
                ty = (y % size) * 8 // size
                for x in range(320):
                    c = left_col + x // size
                    if 0 <= c < self.map_cols:
                        row[x] = self.tiles[self.cell(r, c)][8 * ty + (x % size) * 8 // size]
            rows.append(row)
        return rows

    def tile_colours(self):
        if getattr(self, "_tile_colours", None) is None:
            self._tile_colours = self.count_tile_colours()
        return self._tile_colours

    def count_tile_colours(self):
        table = []
        for pixels in self.tiles:
            counts = [0] * 256
            for p in pixels:
                counts[p] += 1
            table.append(max(range(256), key=lambda c: (counts[c], -c)))
        return table

    def overview_placement(self, top_row, left_col, size=8):
        """(X0, C0, columns shown, Y0, R0, rows shown) of the overview at a position: 320
        columns around the view's where the map has them, else all at x 0; 192 rows around
        the view's where the map has them, else all, centred."""
        if self.map_cols >= 320:
            x0, c0, cols = 0, min(max(left_col - (320 - 320 // size) // 2, 0), self.map_cols - 320), 320
        else:
            x0, c0, cols = 0, 0, self.map_cols
        if self.map_rows >= 192:
            y0, r0, rows = 0, min(max(top_row - (192 - 192 // size) // 2, 0), self.map_rows - 192), 192
        else:
            y0, r0, rows = (192 - self.map_rows) // 2, 0, self.map_rows
        return x0, c0, cols, y0, r0, rows

    def overview(self, top_row, left_col, size=8):
        """The whole 320 x 200 screen of the overview as colour indices, the frame around
        the view of that cell size."""
        view_rows, view_cols = 192 // size, 320 // size
        colours = self.tile_colours()
        screen = [bytearray(320) for _ in range(200)]
        x0, c0, cols, y0, r0, rows = self.overview_placement(top_row, left_col, size)
        for y in range(y0, y0 + rows):
            for x in range(x0, x0 + cols):
                screen[y][x] = colours[self.cell(r0 + y - y0, c0 + x - x0)]
        # The frame just outside the pixels of the view's cells; sides off the screen are not drawn.
        wx, wy = x0 + left_col - c0, y0 + top_row - r0
        for x in range(wx - 1, wx + view_cols + 1):
            for y in (wy - 1, wy + view_rows):
                if 0 <= x < 320 and 0 <= y < 200:
                    screen[y][x] = self.text_colour
        for y in range(wy - 1, wy + view_rows + 1):
            for x in (wx - 1, wx + view_cols):
                if 0 <= x < 320 and 0 <= y < 200:
                    screen[y][x] = self.text_colour
        return screen


def changed_state(data: bytes) -> bytes:
    """The same world with every map row mirrored left to right, every tile mirrored and
    each colour's red, green and blue turned round: its map, tiles and palette all differ."""
    data = data[:199699].ljust(199699, b"\0")
    changed = bytearray(data)
    for r in range(102):
        start = 0x10C13 + 512 * r
        changed[start:start + 512] = data[start:start + 512][::-1]
    for t in range(256):
        for y in range(8):
            for x in range(8):
                changed[0x20C13 + 128 * t + 2 * (8 * y + x) + 1] = data[0x20C13 + 128 * t + 2 * (8 * y + 7 - x) + 1]
    for n in range(256):
        w = data[0x618 + 2 * n] | data[0x618 + 2 * n + 1] << 8
        w = (w >> 5 & 0x1F) | (w >> 10 & 0x1F) << 5 | (w & 0x1F) << 10
        changed[0x618 + 2 * n:0x618 + 2 * n + 2] = bytes((w & 0xFF, w >> 8))
    return bytes(changed)


def with_map(data, offset, cols, rows, entry_bytes, seed):
    """The state with a map of cols x rows cells written at offset, entry_bytes apart; the
    bytes between the entries (the plane's tiles) stay. No two nearby cells repeat the
    same run, so a map read with the wrong width, place or stride shows."""
    changed = bytearray(data.ljust(offset + entry_bytes * cols * rows, b"\0"))
    for r in range(rows):
        for c in range(cols):
            changed[offset + entry_bytes * (cols * r + c)] = (seed + 7 * r + 13 * c + r * c // 5) & 0xFF
    return bytes(changed)


def font():
    glyphs = {}
    for line in (ROOT / "platform" / "font.cpp").read_text().splitlines():
        line = line.strip()
        if line.startswith("{0x") and "//" in line:
            values = line[1:line.index("}")].split(",")
            name = line.split("//", 1)[1].strip()
            ch = name[1:-1].encode().decode("unicode_escape")
            glyphs[ch] = [int(v, 16) for v in values]
    return glyphs


# --- the running program -----------------------------------------------------------

class Screenshot:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def screen_pixel(self, x, y):
        """The colour shown for screen pixel (x, y) of the 320 x 200 picture, sampled at
        its centre in the 4:3 rectangle of the window."""
        w, h = self.width, self.height
        if w * 3 > h * 4:
            pw, ph = (h * 4 + 1) // 3, h
        else:
            pw, ph = w, (w * 3 + 2) // 4
        ox, oy = (w - pw) // 2, (h - ph) // 2
        return self.at(ox + int((x + 0.5) * pw / 320), oy + int((y + 0.5) * ph / 200))

    def save_png(self, path, region=None):
        """Writes the screenshot, or a (x, y, width, height) part of it, as a PNG file."""
        x0, y0, w, h = region or (0, 0, self.width, self.height)
        rows = b"".join(b"\0" + bytes(self.pixels[3 * ((y0 + y) * self.width + x0):3 * ((y0 + y) * self.width + x0 + w)])
                        for y in range(h))
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                               + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def close_enough(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def process_stat(pid):
    """The fields of /proc/PID/stat after the program's name: state first."""
    return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()


class ViewerSession:
    """One run of the viewer: Xvfb, a pseudo-terminal, a working directory."""

    def __init__(self, viewer, save_state: bytes | None, window_manager=False, arguments=()):
        self.viewer = viewer
        self.arguments = list(arguments)
        self.window_manager = window_manager
        self.wm = None
        self.workdir = tempfile.TemporaryDirectory(prefix="parvane-window-")
        self.save_state_path = Path(self.workdir.name) / "som.zs4"
        if save_state is not None:
            self.save_state_path.write_bytes(save_state)
        self.xvfb = None
        self.process = None
        self.master = None
        self.slave = None
        self.output = b""
        self.window = None

    def __enter__(self):
        try:
            self.start_server()
        except BaseException:
            self.__exit__()
            raise
        return self

    def start_server(self):
        read_end, write_end = os.pipe()
        # -noreset: a server that resets when its last client leaves drops the viewer's
        # half-made connection if an xdotool poll ends at that moment.
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            if not select.select([read_end], [], [], 30)[0]:
                os.close(read_end)
                raise Failure("timed out waiting for Xvfb to start")
            chunk = os.read(read_end, 16)
            if not chunk:
                os.close(read_end)
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display_number = int(number)
        self.env = dict(os.environ, DISPLAY=f":{self.display_number}")
        # A terminal with an alternate screen, whatever the test was started from.
        self.env["TERM"] = "xterm"
        self.env.pop("WAYLAND_DISPLAY", None)
        if self.window_manager:
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for(self.window_manager_running, "openbox to manage the screen")

    def window_manager_running(self):
        """A window manager that has taken the screen names its check window on the root
        window (_NET_SUPPORTING_WM_CHECK)."""
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                            ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                            ctypes.POINTER(ctypes.c_void_p)]
        xlib.XFree.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            return False
        kind, size, count, after, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                          ctypes.c_void_p())
        check = xlib.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", 0)
        xlib.XGetWindowProperty(display, xlib.XDefaultRootWindow(display), check, 0, 1, 0, 0, ctypes.byref(kind),
                                ctypes.byref(size), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if data:
            xlib.XFree(data)
        xlib.XCloseDisplay(display)
        return count.value == 1

    def __exit__(self, *_):
        viewer_pid = getattr(self, "viewer_pid", None)
        if viewer_pid and Path(f"/proc/{viewer_pid}").exists() and self.process and self.process.poll() is None:
            os.kill(viewer_pid, signal.SIGKILL)  # the job shell's child: the shell then ends too
        if self.process and self.process.poll() is None:
            self.process.kill()
        if self.process:
            self.process.wait()
        for fd in (self.master, self.slave, getattr(self, "shell_commands", None)):
            if fd is not None:
                os.close(fd)
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb:
            if self.xvfb.poll() is None:
                self.xvfb.terminate()
            self.xvfb.wait()
            self.remove_server_files()
        self.workdir.cleanup()

    def remove_server_files(self):
        """A server that was killed leaves its socket (and a lock, where it makes one)
        behind. They are removed once it has ended, unless another server has taken the
        display number since: its lock names another process, its socket answers."""
        number = getattr(self, "display_number", None)
        if number is None:
            return
        lock = Path(f"/tmp/.X{number}-lock")
        try:
            holder = int(lock.read_text().strip())
        except (OSError, ValueError):
            holder = None
        if holder == self.xvfb.pid:
            lock.unlink(missing_ok=True)
        elif holder is not None:
            return
        socket_path = Path(f"/tmp/.X11-unix/X{number}")
        if socket_path.is_socket() and not socket_answers(socket_path):
            socket_path.unlink(missing_ok=True)

    def start(self, job_control=False, ignored_signals=()):
        """Starts the viewer in a pseudo-terminal. With job_control its process group is
        one a shell could continue, so that a stop signal really stops it (in a session of
        its own the group would be orphaned and the stop discarded). ignored_signals are
        ignored when it starts, as nohup or a shell's background job leave them."""
        self.master, self.slave = pty.openpty()
        self.settings_before = termios.tcgetattr(self.slave)
        group = {"process_group": 0} if job_control else {"start_new_session": True}

        def ignore():
            for number in ignored_signals:
                signal.signal(number, signal.SIG_IGN)
        self.process = subprocess.Popen([self.viewer, *self.arguments], cwd=self.workdir.name, env=self.env,
                                        stdin=self.slave, stdout=self.slave, stderr=subprocess.PIPE,
                                        preexec_fn=ignore, **group)
        self.read_until(BANNER_END)

    def start_under_job_shell(self, first_line=b"", first_line_shown=b""):
        """Starts the viewer as the foreground job of a terminal that a job-control shell
        owns (job_shell.py); shell("bg") and shell("fg") do what a shell does. Returns
        the viewer's process id. A first line is written on the terminal before, as a
        shell would have left one, and awaited as the terminal shows it."""
        self.master, self.slave = pty.openpty()
        self.settings_before = termios.tcgetattr(self.slave)
        if first_line:
            os.write(self.slave, first_line)
            self.read_until(first_line_shown)
        read_end, self.shell_commands = os.pipe()
        # Unbuffered, so that shell() can wait for its lines with a deadline.
        self.process = subprocess.Popen([sys.executable, str(Path(__file__).with_name("job_shell.py")), str(read_end),
                                         self.viewer], cwd=self.workdir.name, env=self.env, stdin=self.slave,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, pass_fds=[read_end], bufsize=0)
        os.close(read_end)
        if not select.select([self.process.stdout], [], [], 30)[0]:
            raise Failure("timed out waiting for the job shell to start the viewer")
        line = self.process.stdout.readline()
        if not line.strip().isdigit():
            self.process.wait(timeout=30)
            raise Failure(f"the job shell did not start the viewer: it said {line!r}; standard error: "
                          f"{self.process.stderr.read()!r}")
        self.viewer_pid = int(line)
        return self.viewer_pid

    def shell(self, command, timeout=30):
        """Has the job shell do a command; waits for it to say it is done."""
        os.write(self.shell_commands, command.encode() + b"\n")
        deadline = time.monotonic() + timeout
        line = b""
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise Failure(f"timed out waiting for the job shell to do {command}")
            byte = os.read(self.process.stdout.fileno(), 1)
            if not byte:
                break
            line += byte
        if line.strip() != b"done":
            raise Failure(f"the job shell did not do {command}: it said {line!r}")

    def expect_job_shell_end(self, status, timeout=30):
        """The viewer ends with the status and the job shell with it."""
        os.close(self.shell_commands)
        self.shell_commands = None
        seen = wait_for_exit(self.process, "the job shell's viewer to end", timeout)
        self.output += self.read_available()
        if seen != status:
            raise Failure(f"the viewer ended with {seen}, not {status}: {self.process.stderr.read()!r}")

    def read_available(self):
        """Takes what the terminal has been shown so far, without waiting."""
        before = len(self.output)
        try:
            while select.select([self.master], [], [], 0.1)[0]:
                self.output += os.read(self.master, 4096)
        except OSError:
            pass
        return self.output[before:]

    def close_window(self):
        """Asks for the window to close, as a window manager's close button does."""
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
        display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
        event = ClientMessage(type=33, window=int(self.window), format=32)  # 33: ClientMessage
        event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        xlib.XCloseDisplay(display)

    def start_with_input(self, stdin):
        """Starts the viewer with no terminal: standard input is what the caller gives, or
        closed when that is None."""
        close_input = (lambda: os.close(0)) if stdin is None else None
        self.process = subprocess.Popen([self.viewer, *self.arguments], cwd=self.workdir.name, env=self.env,
                                        stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
                                        preexec_fn=close_input)

    def read_until(self, wanted, timeout=30, since=0):
        """Reads the terminal until it shows wanted, from byte since of what it showed on."""
        deadline = time.monotonic() + timeout
        while wanted not in self.output[since:]:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"timed out waiting for {wanted!r}; the terminal shows {self.output!r}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                self.output += os.read(self.master, 4096)

    def type_in_terminal(self, data: bytes):
        os.write(self.master, data)

    def press_key_for_window(self, timeout=30):
        """Presses a key in the terminal until the window opens. A key that comes while
        the banner is still being printed counts as typed ahead and is discarded by the
        viewer, so, as a person would, press again."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.type_in_terminal(b"x")
            if self.find_window(timeout=2):
                self.wait_for_focus()
                return
        ended = self.process.poll()
        if ended is not None:
            raise Failure(f"the window did not open; the viewer ended with {ended}: {self.process.stderr.read()!r}")
        raise Failure(f"timed out waiting for the window; the terminal shows {self.output[-60:]!r}")

    def wait_for_window(self, timeout=30):
        if not self.find_window(timeout):
            raise Failure("timed out waiting for the window")
        self.wait_for_focus()

    def find_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", TITLE], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[0]
                return True
            time.sleep(0.05)
        return False

    def wait_for_focus(self, timeout=30):
        """The window takes the keyboard focus when it opens; keys sent before would go
        elsewhere. A window manager may keep the focus where it was, as openbox now and
        then does with a window that asks for it as it maps; then, as a person would,
        activate the window."""
        deadline = time.monotonic() + timeout
        activate_at = time.monotonic() + 5 if self.window_manager else deadline
        while time.monotonic() < deadline:
            focus = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True, text=True)
            if focus.stdout.strip() == self.window:
                return
            if time.monotonic() > activate_at:
                print("the window manager kept the focus elsewhere: the window is activated")
                subprocess.run(["xdotool", "windowactivate", self.window], env=self.env, capture_output=True)
                activate_at = deadline
            time.sleep(0.05)
        raise Failure("timed out waiting for the window to take the keyboard focus")

    def window_exists(self):
        return bool(subprocess.run(["xdotool", "search", "--name", TITLE], env=self.env,
                                   capture_output=True, text=True).stdout.split())

    def key(self, *names, pause=0.0):
        for name in names:
            subprocess.run(["xdotool", "key", name], env=self.env, check=True)
            if pause:
                time.sleep(pause)

    def key_burst(self, names):
        """Several key presses a few milliseconds apart."""
        subprocess.run(["xdotool", "key", "--delay", "5", *names], env=self.env, check=True)

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, check=True).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise Failure("the window capture is no picture")
        return Screenshot(int(header[1]), int(header[2]), ppm[header.end():])

    def window_size(self):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", self.window], env=self.env, capture_output=True,
                                  text=True, check=True).stdout
        width, height = geometry.split("Geometry:")[1].split()[0].split("x")
        return int(width), int(height)

    def wait_exit(self, timeout=30):
        status = wait_for_exit(self.process, "the viewer to end", timeout)
        self.stderr = self.process.stderr.read()
        self.read_available()
        return status

    def terminal_settings_restored(self):
        return termios.tcgetattr(self.slave) == self.settings_before

    def terminal_input_left(self):
        """What is still waiting to be read on the viewer's terminal."""
        if not select.select([self.slave], [], [], 0.2)[0]:
            return b""
        return os.read(self.slave, 4096)

    def terminal_input_waiting(self):
        """How many typed bytes the viewer's terminal holds unread."""
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def process_stat(self):
        return process_stat(self.process.pid)

    def process_state(self):
        """The kernel's one-letter state of the viewer: R, S, T (stopped), ..."""
        return self.process_stat()[0]

    def window_title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window], env=self.env, capture_output=True,
                              text=True).stdout.rstrip("\n")

    def bytes_read(self):
        """All the bytes the viewer has read from files, pipes and sockets so far."""
        for line in Path(f"/proc/{self.process.pid}/io").read_text().splitlines():
            if line.startswith("rchar:"):
                return int(line.split()[1])
        raise Failure("no rchar in /proc/PID/io")

    def open_descriptors(self):
        return sorted(os.listdir(f"/proc/{self.process.pid}/fd"), key=int)

    def resident_kb(self):
        for line in Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        raise Failure("no VmRSS in /proc/PID/status")

    def cpu_seconds(self):
        """The processor time the viewer has used so far."""
        fields = self.process_stat()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def terminal_sequence(capability, term="xterm"):
    """A terminal's sequence for a terminfo capability, as tput writes it; b"" where the
    terminal has none."""
    found = subprocess.run(["tput", "-T", term, capability], capture_output=True)
    return found.stdout if found.returncode == 0 else b""


def socket_answers(path):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        try:
            connection.connect(str(path))
            return True
        except OSError:
            return False


def wait_for_exit(process, what, timeout=30):
    """The process's exit status; a process that does not end in time is a named failure."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"timed out waiting for {what}")


def wait_for(condition, what, timeout=30, poll=0.02):
    """Polls the condition until it holds; a deadline that passes is a named failure that
    says what was awaited (what may be a function, to describe the state at the end)."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what() if callable(what) else what}")
        time.sleep(poll)


def compare_picture(shot, expected_rows, state, first_row=0, label="picture", allowed_misses=0.002):
    """Compares screen rows of colour indices with the screenshot; raises on a mismatch."""
    misses, total, first_miss = 0, 0, None
    for j, row in enumerate(expected_rows):
        y = first_row + j
        for x in range(0, 320):
            want = state.rgb(row[x])
            seen = shot.screen_pixel(x, y)
            total += 1
            if not close_enough(seen, want):
                misses += 1
                first_miss = first_miss or (x, y, seen, want)
    if misses > allowed_misses * total:
        raise Failure(f"{label}: {misses} of {total} pixels differ; first at {first_miss}")


def read_text(shot, state, glyphs, row=25, columns=12):
    """The text in the first columns of a text row (1..25), read back from the window;
    '?' where no glyph in the text colour matches."""
    text = ""
    for column in range(columns):
        best = "?"
        for ch, rows in glyphs.items():
            if all(close_enough(shot.screen_pixel(8 * column + x, 8 * (row - 1) + y),
                                state.rgb(state.text_colour) if rows[y] & (0x80 >> x) else (0, 0, 0), 40)
                   for y in range(8) for x in range(8)):
                best = ch
                break
        text += best
    return text


def position(shot, state, glyphs):
    fields = read_text(shot, state, glyphs).split()
    return int(fields[0]), int(fields[1])


def run_scenario(scenarios, add_arguments=lambda parser: None, cannot_run=None):
    """The command line of a scenario runner: the viewer, the demo world maker, the
    scenario's name; status 0 when it passed, 1 with the failure on standard error, 77
    when it cannot run here (cannot_run gives the reason, or None). "--list" alone names
    every scenario, one a line: the build registers the tests from it."""
    if sys.argv[1:] == ["--list"]:
        print("\n".join(scenarios))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--sanitized", action="store_true", help="the programs are built with the sanitizers")
    add_arguments(parser)
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()
    reason = (cannot_run or {}).get(args.scenario, lambda args: None)(args)
    if reason:
        print(f"{args.scenario}: skipped: {reason}")
        return 77
    try:
        scenarios[args.scenario](args)
    except Failure as failure:
        print(f"{args.scenario}: {failure}", file=sys.stderr)
        return 1
    except subprocess.TimeoutExpired as expired:
        print(f"{args.scenario}: timed out waiting for {' '.join(map(str, expired.cmd))}", file=sys.stderr)
        return 1
    except subprocess.CalledProcessError as failed:
        print(f"{args.scenario}: {' '.join(map(str, failed.cmd))} failed with status {failed.returncode}: "
              f"{failed.stderr!r}", file=sys.stderr)
        return 1
    print(f"{args.scenario}: passed")
    return 0


# --- what a save changed ------------------------------------------------------------

def changed_cells(old, new):
    """The cells (row, col) whose tile number differs between two states of one map layout."""
    return {divmod(i, new.map_cols) for i, (a, b) in enumerate(zip(old.map, new.map)) if a != b}


def outlined_view(state, top_row, left_col, cells):
    """The view with the 28 border pixels of each listed cell in the text colour, as the
    viewer marks the cells a save changed."""
    rows = state.view(top_row, left_col)
    for r, c in cells:
        y0, x0 = 8 * (r - top_row), 8 * (c - left_col)
        if 0 <= y0 < 192 and 0 <= x0 < 320:
            for d in range(8):
                for x, y in ((x0 + d, y0), (x0 + d, y0 + 7), (x0, y0 + d), (x0 + 7, y0 + d)):
                    rows[y][x] = state.text_colour
    return rows


def saved_view(old, new, top_row, left_col):
    """The view just after new was saved over old: the cells it changed outlined."""
    return outlined_view(new, top_row, left_col, changed_cells(old, new))


def marked_overview(state, top_row, left_col, cells):
    """The overview with each listed cell's pixel in the text colour."""
    screen = state.overview(top_row, left_col)
    x0, c0, cols, y0, r0, rows = state.overview_placement(top_row, left_col)
    for r, c in cells:
        if r0 <= r < r0 + rows and c0 <= c < c0 + cols:
            screen[y0 + r - r0][x0 + c - c0] = state.text_colour
    return screen
