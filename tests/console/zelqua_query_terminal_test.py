#!/usr/bin/env python3
"""Types entries into the console tool on a real terminal and reads its answers,
then has it answer a file of hostile entries on that terminal.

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
import tempfile
import termios
import time
from pathlib import Path

# Nothing is written into the source folder, not even __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "lib"))
from testlib import need_program  # noqa: E402  (the tests' shared words)

TYPED = ["2000", "1900", "闰年", "-5"]
EXPECTED = [
    "blue 你录入的年份是闰年！",
    "red 你录入的年份不是闰年！",
    "red 不能录入整数外的字符！",
    "blue 你录入的年份是闰年！",
]
# Cursor and colour sequences that a console may send along with the text.
ESCAPES = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")

# Entries that a conversion error echoes, each with the echo a terminal must
# show: the bell, save and restore the cursor, backspaces, a lone CR, and a
# run of line breaks and of digits, shortened in the middle as the error box
# does. The tab alone is shown as it is.
ELLIPSIS = "\u2026"
HOSTILE = [
    ("\a2000", "\\x072000"),
    ("\x1b7", "\\x1B7"),
    ("\x1b8", "\\x1B8"),
    ("2000\b\b\b\b", "2000" + "\\x08" * 4),
    ("\r2000", "\\x0D2000"),
    ("2000\r\r", "2000\\x0D"),
    ("2000\t", "2000\t"),
    ("\v" * 3000 + "1", "\\x0B" * 7 + ELLIPSIS + "\\x0B" * 7 + "1"),
    ("9" * 5000 + "\x00", "9" * 500 + ELLIPSIS + "9" * 499 + "\\x00"),
]


def answers(output):
    """The answers on the lines that have ended: the last line may be an
    answer whose rest is still on its way."""
    text = ESCAPES.sub("", output.decode("utf-8", "replace")).replace("\r", "")
    lines = text.split("\n")[:-1]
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


def start(command, console, stdin=None):
    """The command on a new terminal, reading `stdin` (a file) if given."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.environ["LANG"] = "C.UTF-8"
        if stdin is not None:
            os.dup2(os.open(stdin, os.O_RDONLY), 0)
        os.execvp(command[0], command)
    if console:
        wait_for_raw_mode(terminal, pid)
    return pid, terminal


def read_answers(pid, terminal, shows_all):
    """What the terminal shows until `shows_all` finds every answer there in
    full (a count of lines would stop at the first part of the last one), or
    a minute has passed; then ends the command."""
    output = b""
    deadline = time.monotonic() + 60
    while not shows_all(output) and time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.5)
        if ready:
            try:
                output += os.read(terminal, 4096)
            except OSError:
                break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return output


def mismatch(expected, output):
    shown = [repr(line[:200]) for line in expected]
    sys.stderr.write("expected the answers (each cut at 200 characters)\n  %s\n"
                     "but the terminal showed\n%r\n"
                     % ("\n  ".join(shown), output.decode("utf-8", "replace")[:4000]))
    return 1


def typed_entries(command, console):
    pid, terminal = start(command, console)
    # Enter on a terminal is a CR; the terminal or the console makes it a line end.
    os.write(terminal, "".join(entry + "\r" for entry in TYPED).encode())
    def shows_all(output):
        return answers(output) == EXPECTED
    output = read_answers(pid, terminal, shows_all)
    return 0 if shows_all(output) else mismatch(EXPECTED, output)


def hostile_entries(command, console):
    """Read from a file, so that nothing is typed: every control character the
    terminal receives is the tool's own. A plain terminal receives the answers
    as they are, each LF made CR LF. A console draws with sequences of its own,
    which are left out, and wraps long lines at its width; there the command
    line (cmd's, the last argument) reads the file, by its path on Wine's drive
    Z:, so that the console keeps the terminal."""
    expected = ["error\t'%s' is not a valid floating point value" % shown for _, shown in HOSTILE]

    def shows_all(output):
        shown = output.decode("utf-8", "replace")
        if console:
            def flat(text):
                return "".join(text.split())
            return flat(ESCAPES.sub("", shown)) == flat("".join(expected))
        return shown == "".join(line + "\r\n" for line in expected)

    with tempfile.NamedTemporaryFile(suffix=".txt") as entries:
        entries.write("".join(entry + "\n" for entry, _ in HOSTILE).encode())
        entries.flush()
        if console:
            windows_path = "Z:" + entries.name.replace("/", "\\")
            pid, terminal = start(command[:-1] + ['%s < %s' % (command[-1], windows_path)], False)
        else:
            pid, terminal = start(command, False, entries.name)
        output = read_answers(pid, terminal, shows_all)
    return 0 if shows_all(output) else mismatch(expected, output)


def main():
    command = sys.argv[1:]
    console = command[0] == "--console"
    if console:
        command = command[1:]
    # What runs the tool (an emulator, Wine) must be on the machine.
    if len(command) > 1:
        need_program(command[0])
    if typed_entries(command, console) or hostile_entries(command, console):
        return 1
    print("zelqua-query on a terminal: answers match, and no entry reaches it raw")
    return 0


if __name__ == "__main__":
    sys.exit(main())
