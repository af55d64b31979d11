#!/usr/bin/env python3
"""End-to-end scenarios of a viewer that must go on showing what it follows: keys from the
window under a flood on standard input, a followed name lost and found again in every
way, permissions and times changed after a save, and following that cannot start."""

import ctypes
import os
from pathlib import Path
import shutil
import subprocess
import sys
import time

from run_window_test import (MOVED, demo_save_state, expect_clean_end, expect_picture, expect_view, move_away,
                             open_viewer, save_by_rename, save_in_place, status_note)
from viewer_session import (Failure, SaveState, ViewerSession, changed_state, font, position, run_scenario,
                            saved_view, wait_for, wait_for_exit)

START = (39, 236)
PAGED = (63, 236)  # after one PgDn


def follow_flood(args):
    """An input that never runs dry: the window's first picture comes, and a PgDn typed in
    the window shows (how soon is said; the pace is for the benchmarks and
    tools/measure-host, not for a test on a loaded machine)."""
    data = demo_save_state(args.demo)
    state, glyphs = SaveState(data), font()
    floods = [
        ("yes", lambda: subprocess.Popen(["yes"], stdout=subprocess.PIPE)),
        ("/dev/zero", lambda: None),
    ]
    for label, make_writer in floods:
        writer = make_writer()
        try:
            with ViewerSession(args.viewer, data) as session:
                session.start_with_input(writer.stdout if writer else open("/dev/zero", "rb"))
                session.wait_for_window()
                expect_view(session, state, glyphs, f"{label}: the first picture under the flood", want=START)
                pressed = time.monotonic()
                session.key("Next")
                seen = None
                while seen is None:
                    began = time.monotonic()
                    shot = session.screenshot()
                    try:
                        if position(shot, state, glyphs) == PAGED:
                            expect_view(session, state, glyphs, f"{label}: the paged picture", want=PAGED, timeout=5)
                            seen = began - pressed
                    except (Failure, ValueError, IndexError):
                        pass
                    if seen is None and began - pressed > 30:
                        raise Failure(f"{label}: the PgDn did not show in 30 s")
                # The capture that showed it began this long after the key: the picture
                # was there by then.
                print(f"{label}: the PgDn showed within {seen:.3f} s of the key")
                session.key("Escape")
                if wait_for_exit(session.process, f"{label}: Esc under the flood") != 0:
                    raise Failure(f"{label}: the run did not end well: {session.process.stderr.read()!r}")
        finally:
            if writer:
                writer.kill()
                writer.wait()
                writer.stdout.close()


# --- a followed name lost and found -------------------------------------------------

def follow_lost_names(args):
    """Each way a followed name can change under the viewer: the name followed afterwards
    is the new one, and a save to it shows. A name that leads nowhere for a while says so
    beside the readout and keeps the picture."""
    old = demo_save_state(args.demo)
    new = changed_state(old)
    glyphs = font()
    old_state, new_state = SaveState(old), SaveState(new)

    def expect_new(session, label):
        # The new file against the picture kept: the cells it changed outlined until a key.
        expect_picture(session, saved_view(old_state, new_state, *MOVED), new_state, label)
        session.key("x")
        expect_view(session, new_state, glyphs, label, want=MOVED)

    def expect_note(session, note, label):
        wait_for(lambda: status_note(session.screenshot(), old_state, glyphs) == note,
                 f"{label}: the note {note!r}")

    def link_remade(folder):
        (folder / "t2.zs4").write_bytes(new)
        os.unlink(folder / "som.zs4")
        os.symlink("t2.zs4", folder / "som.zs4")

    def link_before_target(folder):
        os.unlink(folder / "som.zs4")
        os.symlink("t3.zs4", folder / "som.zs4")
        return "Missing, picture kept"

    def write_t3(folder):
        save_in_place(folder / "t3.zs4", new)

    def folder_removed(folder):
        shutil.rmtree(folder / "saves")
        return "Missing, picture kept"

    def folder_renamed_away(folder):
        (folder / "saves").rename(folder / "saves.old")
        return "Missing, picture kept"

    def upper_folders_removed(folder):
        shutil.rmtree(folder / "a")
        return "Missing, picture kept"

    def made_again(relative):
        def make(folder):
            (folder / relative).parent.mkdir(parents=True, exist_ok=True)
            save_in_place(folder / relative, new)
        return make

    def file_deleted(folder):
        os.unlink(folder / "som.zs4")
        return "Missing, picture kept"

    def replaced_by_folder(folder):
        os.unlink(folder / "som.zs4")
        os.mkdir(folder / "som.zs4")
        return "Missing, picture kept"

    def folder_then_file(folder):
        os.rmdir(folder / "som.zs4")
        save_in_place(folder / "som.zs4", new)

    def plain(folder):
        (folder / "som.zs4").write_bytes(old)
        return []

    def linked(folder):
        (folder / "t1.zs4").write_bytes(old)
        os.symlink("t1.zs4", folder / "som.zs4")
        return []

    def in_folder(relative):
        def setup(folder):
            (folder / relative).parent.mkdir(parents=True)
            (folder / relative).write_bytes(old)
            return [relative]
        return setup

    cases = [
        # label, setup (gives the arguments), the loss (gives the note it brings, if one), the new save
        ("a link removed and made again to another file", linked, link_remade, None),
        ("a link made before its target exists", linked, link_before_target, write_t3),
        ("the folder removed and made again", in_folder("saves/som.zs4"), folder_removed,
         made_again("saves/som.zs4")),
        ("the folder renamed away and made again", in_folder("saves/som.zs4"), folder_renamed_away,
         made_again("saves/som.zs4")),
        ("two folders above it removed and made again", in_folder("a/b/som.zs4"), upper_folders_removed,
         made_again("a/b/som.zs4")),
        ("the file deleted, then made again", plain, file_deleted, made_again("som.zs4")),
        ("the file replaced by a folder, then a file again", plain, replaced_by_folder, folder_then_file),
    ]
    for label, setup, lose, save in cases:
        print(label)
        with ViewerSession(args.viewer, None) as session:
            folder = Path(session.workdir.name)
            session.arguments = setup(folder)
            open_viewer(session)
            try:
                move_away(session, old_state, glyphs)
                note = lose(folder)
                if note:
                    expect_note(session, note, label)
                    expect_view(session, old_state, glyphs, f"{label}: the picture kept", want=MOVED)
                if save:
                    save(folder)
                expect_new(session, f"{label}: the new file")
            except Failure as failure:
                raise Failure(f"{label}: {failure}")
            session.key("Escape")
            expect_clean_end(session)


def follow_attributes(args):
    """A change of permissions or times just after a save is no writer: 30 saves, each
    followed at once by chmod or touch, and each one shown."""
    old = demo_save_state(args.demo)
    states = (changed_state(old), old)
    glyphs = font()
    changes = [
        ("chmod", lambda path: os.chmod(path, 0o600 if os.stat(path).st_mode & 0o044 else 0o644)),
        ("touch", lambda path: os.utime(path)),
    ]
    for label, change in changes:
        with ViewerSession(args.viewer, old) as session:
            open_viewer(session)
            move_away(session, SaveState(old), glyphs)
            for n in range(30):
                before, shown = SaveState(states[(n + 1) % 2]), SaveState(states[n % 2])
                save_in_place(session.save_state_path, states[n % 2])
                change(session.save_state_path)
                try:
                    expect_picture(session, saved_view(before, shown, *MOVED), shown, f"save {n + 1}", timeout=20)
                except Failure as failure:
                    raise Failure(f"{label} after save {n + 1}: the save was dropped: {failure}")
            session.key("Escape")
            expect_clean_end(session)


# --- following that cannot start ---------------------------------------------------

NOBODY = 65534
# A Python that nobody may run: the one running the tests may lie in root's home.
SYSTEM_PYTHON = "/usr/bin/python3"


def use_up_inotify_instances():
    """A process of the viewer's user (nobody) that holds every inotify instance the user
    may have, as the system's limit sets it (read, never written). It says how many it
    holds on its standard output, then waits for its end."""
    limit = int(Path("/proc/sys/fs/inotify/max_user_instances").read_text())
    holder = subprocess.Popen([SYSTEM_PYTHON, "-c", f"""
import ctypes, errno, sys
libc = ctypes.CDLL(None, use_errno=True)
held = []
while len(held) <= {limit}:
    fd = libc.inotify_init1(0o2000000)  # IN_CLOEXEC
    if fd < 0:
        break
    held.append(fd)
print(len(held), ctypes.get_errno() == errno.EMFILE, flush=True)
sys.stdin.read()
"""], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, user=NOBODY, group=NOBODY)
    count, used_up = holder.stdout.readline().split()
    if used_up != "True":
        holder.kill()
        holder.wait()
        raise Failure(f"the holder took {count} inotify instances of the {limit} allowed without running out")
    return holder


def follow_unavailable(args):
    """Following that cannot start: no inotify instance left for the viewer's user, or a
    folder it may pass through but not read. The window shows the state all the same, and
    the status row and standard error say once that saves are no longer followed. The
    viewer and the holder of the instances run as nobody, so no other program on the
    machine is short of instances meanwhile."""
    old = demo_save_state(args.demo)
    state, glyphs = SaveState(old), font()

    def no_instance_left(folder):
        return use_up_inotify_instances(), "som.zs4", "Too many open files"

    def folder_not_readable(folder):
        (folder / "saves").mkdir(mode=0o711)
        (folder / "saves").chmod(0o711)
        (folder / "saves" / "som.zs4").write_bytes(old)
        (folder / "saves" / "som.zs4").chmod(0o644)
        return None, "saves/som.zs4", "Permission denied"

    for label, make in (("no inotify instance left", no_instance_left),
                        ("a folder the user may not read", folder_not_readable)):
        with ViewerSession(args.viewer, old) as session:
            folder = Path(session.workdir.name)
            os.chmod(folder, 0o755)
            os.chmod(session.save_state_path, 0o644)
            holder, path, reason = make(folder)
            try:
                session.process = subprocess.Popen([session.viewer, path], cwd=folder, env=session.env,
                                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                   stderr=subprocess.PIPE, start_new_session=True, user=NOBODY,
                                                   group=NOBODY)
                session.process.stdin.write(b"x")
                session.process.stdin.flush()
                session.wait_for_window()
                expect_view(session, state, glyphs, f"{label}: the first picture", want=START)
                wait_for(lambda: status_note(session.screenshot(), state, glyphs) == "Saves no longer followed",
                         f"{label}: the note that saves are no longer followed")
            finally:
                if holder:
                    holder.stdin.close()
                    holder.wait()
            # A save by rename goes unseen, as said (in a folder the viewer may not read,
            # the file's own watch still hears a save in place).
            save_by_rename(folder / path, changed_state(old))
            time.sleep(1)
            expect_view(session, state, glyphs, f"{label}: the picture stays", want=START)
            session.key("Escape")
            status = wait_for_exit(session.process, f"{label}: Esc to end the run")
            errors = session.process.stderr.read()
            want = f"parvane: {path}: no longer followed: {reason}; later saves are not shown\n".encode()
            if status != 0 or errors != want:
                raise Failure(f"{label}: exit status {status}, standard error {errors!r}, not {want!r}")


def follow_readable_again(args):
    """A save the viewer may not read keeps the picture and says so; made readable with
    chmod, with no save after it, it is read and shown. The viewer runs as nobody: root
    reads any file."""
    old = demo_save_state(args.demo)
    new = changed_state(old)
    glyphs = font()
    old_state, new_state = SaveState(old), SaveState(new)
    with ViewerSession(args.viewer, old) as session:
        folder = Path(session.workdir.name)
        os.chmod(folder, 0o777)
        os.chmod(session.save_state_path, 0o666)
        session.process = subprocess.Popen([session.viewer], cwd=folder, env=session.env, stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
                                           user=NOBODY, group=NOBODY)
        session.process.stdin.write(b"x")
        session.process.stdin.flush()
        session.wait_for_window()
        move_away(session, old_state, glyphs)
        # A new file of root's, for root alone from the start, renamed into place.
        temporary = folder / "som.zs4.tmp"
        descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(descriptor, new)
        os.close(descriptor)
        os.replace(temporary, session.save_state_path)
        wait_for(lambda: status_note(session.screenshot(), old_state, glyphs) == "Unreadable, picture kept",
                 "the note that the save could not be read")
        expect_view(session, old_state, glyphs, "the picture kept", want=MOVED)
        os.chmod(session.save_state_path, 0o644)
        expect_picture(session, saved_view(old_state, new_state, *MOVED), new_state, "the save made readable")
        session.key("x")
        expect_view(session, new_state, glyphs, "the save made readable", want=MOVED)
        session.key("Escape")
        status = wait_for_exit(session.process, "Esc to end the run")
        if status != 0:
            raise Failure(f"exit status {status}: {session.process.stderr.read()!r}")


SCENARIOS = {f.__name__: f for f in (follow_flood, follow_lost_names, follow_attributes, follow_unavailable,
                                     follow_readable_again)}


def not_as_nobody(args):
    if os.geteuid() != 0:
        return "the viewer and the holder run as nobody, which needs root to start them"
    if not os.access(SYSTEM_PYTHON, os.X_OK):
        return f"{SYSTEM_PYTHON} is missing"
    return None


if __name__ == "__main__":
    sys.exit(run_scenario(SCENARIOS, cannot_run={"follow_unavailable": not_as_nobody,
                                                  "follow_readable_again": not_as_nobody}))
