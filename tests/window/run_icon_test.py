#!/usr/bin/env python3
"""The viewer's window carries the program's icon: the window manager reads it from the
window's _NET_WM_ICON, which must hold the desktop icon drawn at 48 x 48."""

from pathlib import Path
import shutil
import struct
import subprocess
import sys
import zlib

from run_window_test import demo_viewer
from viewer_session import Failure, run_scenario, wait_for


def read_rgba_png(path):
    """Width, height and the pixels as (red, green, blue, alpha) of an 8-bit RGBA PNG."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise Failure(f"{path}: not a plain 8-bit RGBA PNG {header}")
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    return width, height, [tuple(pixels[i:i + 4]) for i in range(0, len(pixels), 4)]


def window_icon_property(session):
    """The window's _NET_WM_ICON as numbers: width, height, then one ARGB word a pixel."""
    out = subprocess.run(["xprop", "-id", session.window, "-notype", "32c", "_NET_WM_ICON"], env=session.env,
                         capture_output=True, text=True).stdout
    if "=" not in out:
        return []
    return [int(word) for word in out.split("=", 1)[1].replace(",", " ").split()]


def window_icon(args):
    """The window's icon is the desktop icon at 48 x 48, pixel for pixel where it is seen."""
    # The build puts the viewer at its top, and the icons under packaging/icons.
    icon = Path(args.viewer).resolve().parent / "packaging" / "icons" / "parvane-48.png"
    width, height, pixels = read_rgba_png(icon)
    with demo_viewer(args) as (session, _, _):
        seen = []
        wait_for(lambda: seen.append(window_icon_property(session)) or len(seen[-1]) >= 2,
                 lambda: f"the window's _NET_WM_ICON; xprop gives {seen[-1][:4]}")
        words = seen[-1]
        if words[:2] != [width, height] or len(words) != 2 + width * height:
            raise Failure(f"_NET_WM_ICON is {words[:2]} with {len(words) - 2} pixels; the icon is {width} x {height}")
        misses = []
        for index, ((red, green, blue, alpha), word) in enumerate(zip(pixels, words[2:])):
            shown = (word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF, word >> 24 & 0xFF)
            # A pixel nobody sees may keep any colour.
            if shown[3] != alpha or (alpha and shown[:3] != (red, green, blue)):
                misses.append((index % width, index // width, shown, (red, green, blue, alpha)))
        if misses:
            raise Failure(f"{len(misses)} icon pixels differ from {icon.name}, first (x, y, shown, drawn): {misses[0]}")


def xprop_missing(_args):
    return None if shutil.which("xprop") else "xprop (x11-utils) is not installed"


SCENARIOS = {f.__name__: f for f in (window_icon,)}


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS, cannot_run={"window_icon": xprop_missing}))
