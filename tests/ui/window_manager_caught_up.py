"""Returns once the window manager has handled every event the X server sent it
before now, or fails after ten seconds.

It asks to move a window of its own that is never mapped: the window manager
redirects the children of the root, so the server passes the request on to it
in order behind the pointer's events, and the window moves only once the
window manager has handled those and forwarded the request.
"""

import ctypes
import sys
import time

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XCreateWindow.restype = ctypes.c_ulong
xlib.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
xlib.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
INPUT_ONLY = 2


def window_x(display, window):
    root = ctypes.c_ulong()
    x, y = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = (ctypes.c_uint() for _ in range(4))
    xlib.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                      ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                      ctypes.byref(depth))
    return x.value


def main():
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    window = xlib.XCreateWindow(display, xlib.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0,
                                INPUT_ONLY, None, 0, None)
    xlib.XMoveWindow(display, window, 1, 0)
    xlib.XSync(display, 0)
    deadline = time.monotonic() + 10
    while window_x(display, window) != 1:
        if time.monotonic() > deadline:
            sys.exit("the window manager did not pass on a move within ten seconds")
        time.sleep(0.01)


main()
