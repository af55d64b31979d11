#!/usr/bin/env python3
"""Reads every #include of the project's C++ sources and fails, naming the file and the
line, where the floors are crossed: SDL, X11 or termios outside the real host's folder,
the viewer's folders reaching into another program or tools/, or two units (a .cpp with
its .h) that need each other, directly or round a longer circle.

Usage: include_rules.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

HOST_FOLDER = "platform/real_host/"
VIEWER_FOLDERS = ("core/", "import/", "render/", "platform/")
PROGRAM_FOLDERS = ("parvane-export/", "parvane-demo-world/", "tools/")
# The baseline the host is measured against is, by design, a program of nothing but SDL.
HOST_HEADERS_ALLOWED = {"bench/bare_sdl.cpp"}
HOST_HEADER = re.compile(r"^(SDL[^/]*\.h|X11/.*|termios\.h|sys/termios\.h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SKIPPED = ("build", ".git")


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix in (".cpp", ".h") and not relative.startswith(SKIPPED) and "/build" not in relative:
            yield relative, path


def includes(path):
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def unit(relative):
    return relative.rsplit(".", 1)[0]


def find_circle(edges):
    """One circle of units as a list of (unit, file, line) steps, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        for target, where in sorted(edges.get(node, {}).items()):
            stack.append((node, where))
            if state.get(target) == "open":
                start = next(i for i, (n, _) in enumerate(stack) if n == target)
                return stack[start:]
            if target not in state:
                found = visit(target)
                if found:
                    return found
            stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    problems = []
    known = {relative for relative, _ in sources(root)}
    edges = {}
    for relative, path in sources(root):
        for number, kind, name in includes(path):
            where = f"{relative}:{number}"
            if kind == "<" and HOST_HEADER.match(name) and not relative.startswith(HOST_FOLDER) \
                    and relative not in HOST_HEADERS_ALLOWED:
                problems.append(f"{where}: <{name}> belongs in {HOST_FOLDER} only")
            if kind != '"':
                continue
            if relative.startswith(VIEWER_FOLDERS) and name.startswith(PROGRAM_FOLDERS):
                problems.append(f'{where}: the viewer includes "{name}" from another program\'s folder')
            if name in known and unit(name) != unit(relative):
                edges.setdefault(unit(relative), {}).setdefault(unit(name), where)
    circle = find_circle(edges)
    if circle:
        steps = " -> ".join(f"{node} ({where})" for node, where in circle)
        problems.append(f"include circle: {steps} -> {circle[0][0]}")
    return problems


def main():
    problems = check(Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
