#!/usr/bin/env python3
"""Reads the folder rules from the Layout table of README.md (folder | holds | may use)
and every #include of the project's C++ sources, and fails, naming the file and the
line, where a file includes what its folder's row does not allow, or where two units
(a .cpp with its .h) need each other, directly or round a longer circle.

A row's "may use" is a list, split by commas and "and": folders and files in backticks
(a bare file name is one of the row's own folder), or the libraries' names below; a
remark in parentheses or a clause starting with "which" is for the reader. A folder
always uses itself, and a file belongs to the row of its longest folder.

Usage: include_rules.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

# Headers of the system's C, POSIX and Linux interfaces; the C++ library's have no suffix.
SYSTEM_HEADERS = {
    "aio.h", "arpa/inet.h", "assert.h", "cpio.h", "ctype.h", "dirent.h", "dlfcn.h", "errno.h", "fcntl.h",
    "fenv.h", "float.h", "fnmatch.h", "ftw.h", "getopt.h", "glob.h", "grp.h", "iconv.h", "inttypes.h",
    "langinfo.h", "libgen.h", "limits.h", "locale.h", "math.h", "monetary.h", "mqueue.h", "net/if.h",
    "netdb.h", "netinet/in.h", "netinet/tcp.h", "nl_types.h", "poll.h", "pthread.h", "pwd.h", "regex.h",
    "sched.h", "search.h", "semaphore.h", "setjmp.h", "signal.h", "spawn.h", "stdarg.h", "stdbool.h",
    "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h", "strings.h", "sys/epoll.h", "sys/eventfd.h",
    "sys/file.h", "sys/inotify.h", "sys/ioctl.h", "sys/ipc.h", "sys/mman.h", "sys/msg.h", "sys/prctl.h",
    "sys/resource.h", "sys/select.h", "sys/sem.h", "sys/shm.h", "sys/signalfd.h", "sys/socket.h",
    "sys/stat.h", "sys/statvfs.h", "sys/syscall.h", "sys/sysmacros.h", "sys/time.h", "sys/timerfd.h",
    "sys/times.h", "sys/types.h", "sys/uio.h", "sys/un.h", "sys/utsname.h", "sys/wait.h", "syslog.h",
    "tar.h", "time.h", "uchar.h", "unistd.h", "utime.h", "utmpx.h", "wchar.h", "wctype.h", "wordexp.h",
}

# What each name the table may give allows: a test on an <external> header.
LIBRARIES = {
    "SDL2": lambda name: re.match(r"^(SDL[^/]*\.h|SDL2/.+)$", name) is not None,
    "X11": lambda name: name.startswith("X11/"),
    "termios": lambda name: name in ("termios.h", "sys/termios.h"),
    "terminfo": lambda name: name in ("curses.h", "ncurses.h", "term.h") or name.startswith("ncurses/"),
    "libpng": lambda name: name in ("png.h", "pngconf.h", "pnglibconf.h"),
    "GoogleTest": lambda name: name.startswith(("gtest/", "gmock/")),
    "Google Benchmark": lambda name: name.startswith("benchmark/"),
    "libFuzzer": lambda name: name.startswith("fuzzer/"),
}


def standard(name):
    """A header of the C++ library or of the system's C and POSIX interfaces, and no other."""
    if any(test(name) for test in LIBRARIES.values()):
        return False
    return ("." not in name and "/" not in name) or name in SYSTEM_HEADERS


PHRASES = {
    "the C++ and POSIX libraries": {"libraries": {"the C++ and POSIX libraries"}},
    "everything": {"everything": True},
    # The scripts run the programs; they include nothing of the sources.
    "the built programs": {},
}
PHRASES.update({library: {"libraries": {library}} for library in LIBRARIES})

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SKIPPED = ("build", ".git")


class TableError(Exception):
    pass


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def read_table(readme):
    """The Layout table's rows as {folder: (line, may-use text)}."""
    lines = readme.read_text().splitlines()
    try:
        start = lines.index("## Layout")
    except ValueError:
        raise TableError(f"{readme.name}: no '## Layout' section")
    rows = {}
    header = None
    for number, line in enumerate(lines[start + 1:], start + 2):
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if header:
                break
            continue
        row = cells(line)
        if header is None:
            header = [cell.lower() for cell in row]
            if "folder" not in header or "may use" not in header:
                raise TableError(f"{readme.name}:{number}: the Layout table needs the columns 'folder' and 'may use'")
            continue
        if set(line) <= set("|-: "):
            continue
        folder = re.fullmatch(r"`([^`]+/)`", row[header.index("folder")])
        if not folder:
            raise TableError(f"{readme.name}:{number}: a folder is written in backticks and ends in '/'")
        rows[folder.group(1)] = (number, row[header.index("may use")])
    if not rows:
        raise TableError(f"{readme.name}: the Layout table has no rows")
    return rows


def read_rules(readme, root):
    """{folder: {"folders", "files", "libraries", "everything"}} from the table's "may use"."""
    table = read_table(readme)
    rules = {}
    for folder, (number, text) in table.items():
        rule = {"folders": {folder}, "files": set(), "libraries": set(), "everything": False}
        for piece in re.sub(r"\([^)]*\)", "", text).split(","):
            piece = re.sub(r"^and\s+", "", piece.strip())
            if not piece or piece.startswith("which "):
                continue
            named = re.fullmatch(r"`([^`]+)`", piece)
            if named and named.group(1).endswith("/"):
                if named.group(1) not in table:
                    raise TableError(f"{readme.name}:{number}: {folder} may use `{named.group(1)}`, "
                                     "which is no folder of the table")
                rule["folders"].add(named.group(1))
            elif named:
                path = named.group(1) if "/" in named.group(1) else folder + named.group(1)
                if not (root / path).is_file():
                    raise TableError(f"{readme.name}:{number}: {folder} may use `{named.group(1)}`, "
                                     f"but {path} is no file")
                rule["files"].add(path)
            elif piece in PHRASES:
                for key, value in PHRASES[piece].items():
                    rule[key] = rule[key] | value
            else:
                raise TableError(f"{readme.name}:{number}: cannot read '{piece}' in what {folder} may use "
                                 f"(known: folders or files in backticks, {', '.join(sorted(PHRASES))})")
        rules[folder] = rule
    return rules


def folder_of(relative, rules):
    owners = [folder for folder in rules if relative.startswith(folder)]
    return max(owners, key=len) if owners else None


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


def breach(name, kind, known, folder, rules):
    """Why folder's row forbids including name, or None."""
    rule = rules[folder]
    not_allowed = f"which {folder} may not use (README.md, Layout)"
    if rule["everything"]:
        return None
    if name in known:
        if name in rule["files"]:
            return None
        target = folder_of(name, rules)
        if target in rule["folders"]:
            return None
        return f'"{name}" is in {target or "no folder of the table"}, {not_allowed}'
    if kind == '"':
        return f'"{name}" is no file of the tree'
    owner = [library for library, test in LIBRARIES.items() if test(name)]
    if owner:
        return None if owner[0] in rule["libraries"] else f"<{name}> is {owner[0]}, {not_allowed}"
    if standard(name):
        cxx_posix = "the C++ and POSIX libraries"
        return None if cxx_posix in rule["libraries"] else f"<{name}> is of {cxx_posix}, {not_allowed}"
    return f"<{name}> is of no library the table names"


def check(root):
    try:
        rules = read_rules(root / "README.md", root)
    except TableError as error:
        return [str(error)]
    problems = []
    known = {relative for relative, _ in sources(root)}
    edges = {}
    for relative, path in sources(root):
        folder = folder_of(relative, rules)
        if folder is None:
            problems.append(f"{relative}: is in no folder of README.md's Layout table")
            continue
        for number, kind, name in includes(path):
            why = breach(name, kind, known, folder, rules)
            if why:
                problems.append(f"{relative}:{number}: {why}")
            if name in known and unit(name) != unit(relative):
                edges.setdefault(unit(relative), {}).setdefault(unit(name), f"{relative}:{number}")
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
