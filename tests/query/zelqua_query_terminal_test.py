#!/usr/bin/env python3
"""Types entries into the console tool on a real terminal and reads its answers.

The command to run is given as the arguments, after --console for a program
that runs in a console of its own: for the Windows build that is Wine's console, set to the Chinese code page 936, so that the answers show in
Chinese only if the tool writes them to the console as Unicode, and a typed
Enter ends the entry only if the tool reads the console as a console.
"""
import os
import pty
import re
import select
import signal
import sys
import termios
import time

TYPED = ["2000", "1900", "闰年", "-5"]
EXPECTED = [
    "blue 你录入的年份是闰年！",
    "red 你录入的年份不是闰年！",
    "red 不能录入整数外的字符！",
    "blue 你录入的年份是闰年！",
]
# Cursor and colour sequences that a console may send along with the text.
ESCAPES = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")


def answers(output):
    lines = ESCAPES.sub("", output.decode("utf-8", "replace")).replace("\r", "").split("\n")
    normalised = (" ".join(line.split()) for line in lines)
    return [line for line in normalised if line.split(" ")[0] in ("blue", "red", "error")]


def wait_for_raw_mode(terminal, pid):
    """Wine's console takes the terminal over once it has started; what is
    typed before that would meet the terminal's own line editing instead."""
    deadline = time.monotonic() + 60
    while termios.tcgetattr(terminal)[3] & termios.ICANON:
        if time.monotonic() > deadline or os.waitpid(pid, os.WNOHANG)[0] != 0:
            sys.exit("the console never took the terminal over")
        time.sleep(0.1)


def main():
    command = sys.argv[1:]
    console = command[0] == "--console"
    if console:
        command = command[1:]
    pid, terminal = pty.fork()
    if pid == 0:
        os.environ["LANG"] = "C.UTF-8"
        os.execvp(command[0], command)
    if console:
        wait_for_raw_mode(terminal, pid)
    # Enter on a terminal is a CR; the terminal or the console makes it a line end.
    os.write(terminal, "".join(entry + "\r" for entry in TYPED).encode())
    output = b""
    deadline = time.monotonic() + 60
    while len(answers(output)) < len(EXPECTED) and time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.5)
        if ready:
            try:
                output += os.read(terminal, 4096)
            except OSError:
                break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    if answers(output) != EXPECTED:
        sys.stderr.write("expected the answers\n  %s\nbut the terminal showed\n%s\n"
                         % ("\n  ".join(EXPECTED), output.decode("utf-8", "replace")))
        return 1
    print("zelqua-query on a terminal: answers match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
