#!/usr/bin/env python3
"""Times Windows programs under Wine from start to their window being mapped
on the X display, and reads their peak memory. Each program is started in
turn, ROUNDS times, in an order that alternates round by round; each run
ends by closing the window as a window manager's close button does.

    wine_map_time.py ROUNDS WINE_LOADER "PROGRAM.exe [ARGUMENT...]"...

DISPLAY and WINEPREFIX must name a running X server and a ready prefix.
Prints, per program, the median milliseconds to the map and the median peak
resident memory in MiB, one program a line.
"""
import ctypes
import os
import shlex
import signal
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lib"))
from close_window import Event, close_window, x11  # noqa: E402

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]


def wait_for_map(display):
    """The first top-level window mapped from now on (not a menu or tooltip)."""
    event = Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == MAP_NOTIFY and not event.map.override_redirect:
            return event.map.window


def peak_mebibytes(window):
    """The peak resident memory so far of the process that owns the window.
    Not Wine's loader's own: a 32-bit program started from Linux runs in a
    process that the loader's start.exe makes, which the loader never waits
    for."""
    owner = subprocess.run(["xprop", "-id", str(window), "_NET_WM_PID"], capture_output=True,
                           text=True, check=True).stdout.split("=")[-1].strip()
    with open(f"/proc/{int(owner)}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    sys.exit(f"no peak memory for process {owner}")


def run_once(display, loader, program):
    """Milliseconds to the map and peak resident MiB of one run."""
    started = time.monotonic()
    child = subprocess.Popen([loader, *shlex.split(program)], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    window = wait_for_map(display)
    mapped = time.monotonic()
    time.sleep(0.3)  # let it settle and paint before it is closed
    mebibytes = peak_mebibytes(window)
    close_window(display, window)
    child.wait()
    if child.returncode != 0:
        sys.exit(f"{program} ended with status {child.returncode}")
    return (mapped - started) * 1000, mebibytes


def main():
    rounds, loader, programs = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    signal.alarm(60 * (1 + rounds * len(programs)))  # a run that never maps ends the benchmark
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    samples = {program: [] for program in programs}
    for program in programs:  # one unmeasured run each: Wine's own first start
        run_once(display, loader, program)
    for round_number in range(rounds):
        order = programs if round_number % 2 == 0 else list(reversed(programs))
        for program in order:
            samples[program].append(run_once(display, loader, program))
    for program in programs:
        milliseconds = statistics.median(sample[0] for sample in samples[program])
        mebibytes = statistics.median(sample[1] for sample in samples[program])
        print(f"{milliseconds:.1f} {mebibytes:.1f} {program}")


if __name__ == "__main__":
    main()
