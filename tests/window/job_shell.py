#!/usr/bin/env python3
"""A shell's job control, no more: takes the terminal on standard input as its own, starts
the viewer as a foreground job and, on each line from the command pipe, does what a shell
does for "bg" or "fg", or, for "wait-stop", waits until the job stops (Ctrl+Z) and takes
the terminal back into its own process group. Like bash, "fg" sends SIGCONT only to a
stopped job: a job running in the background gets the terminal and no signal;
"fg-signalled" sends it SIGCONT all the same, as a shell may; "bg-fg SECONDS" does both, fg
the given time after bg, as "bg; fg" typed on one line does. The viewer's process group
is then neither orphaned nor alone in its session, as under a real shell. Unlike a real shell it leaves
the terminal's settings as the stopped job left them, so that the test sees what the
viewer itself put back.

Usage: job_shell.py COMMAND_FD VIEWER"""
import fcntl
import os
import signal
import sys
import termios
import time

command_fd, viewer = int(sys.argv[1]), sys.argv[2]
os.setsid()
fcntl.ioctl(0, termios.TIOCSCTTY, 0)
signal.signal(signal.SIGTTOU, signal.SIG_IGN)  # a shell gives the terminal back from the background
child = os.fork()
if child == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpid())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.dup2(0, 1)  # the viewer prints on the terminal; the shell's own output is for the test
    os.execv(viewer, [viewer])
# Both sides set the job's group, as shells do, so neither has to wait for the other;
# once the child has run exec the kernel refuses ours, and the child's has been done.
try:
    os.setpgid(child, child)
except PermissionError:
    pass
os.tcsetpgrp(0, child)
print(child, flush=True)
commands = os.fdopen(command_fd)
ended = None
stopped = False
for line in commands:
    command, *pause = line.split()
    if command in ("bg", "bg-fg"):
        os.tcsetpgrp(0, os.getpgrp())
        os.kill(child, signal.SIGCONT)
        stopped = False
        if pause:
            time.sleep(float(pause[0]))
    if command in ("fg", "fg-signalled", "bg-fg"):
        os.tcsetpgrp(0, child)
        if stopped or command == "fg-signalled":
            os.kill(child, signal.SIGCONT)
        stopped = False
    if command == "wait-stop":
        _, status = os.waitpid(child, os.WUNTRACED)
        if not os.WIFSTOPPED(status):
            ended = status
            print(f"ended {os.waitstatus_to_exitcode(status)}", flush=True)
            break
        os.tcsetpgrp(0, os.getpgrp())
        stopped = True
    print("done", flush=True)
if ended is None:
    _, ended = os.waitpid(child, 0)
sys.exit(os.waitstatus_to_exitcode(ended))
