#pragma once

namespace zelqua::desktop {

// In a Wayland session that offers Xwayland too, the window runs through
// Xwayland, where it keeps the place it asks for, unless the user names a
// platform (QT_QPA_PLATFORM, -platform). To be called before the application
// object is made.
void PreferXwaylandInWaylandSession();

// Keeps Qt from drawing frames of its own on Wayland, for every window the
// program opens: Qt 6.4's frame has a maximize button whatever a window asks,
// and weston ends the program with a protocol error when a window of fixed
// size, such as the error box, is maximized. A compositor that draws frames
// still draws them. Without a frame to draw, Qt does not load its OpenGL
// buffer support either, which it would only to learn whether it can draw
// one, at a cost of tens of milliseconds and mebibytes at start. To be called
// before the application object is made.
void TurnOffQtWaylandFrames();

// Whether the window has to draw its own frame: true when the program runs
// as a native Wayland client of a compositor that draws none (weston, GNOME's
// mutter), where Qt would draw one with a maximize button that the window
// cannot refuse. Compositors that offer server-side frames (KWin, wlroots
// ones) draw them and honour the size limits; so does any X11 window manager.
// To be called once the application object exists.
bool NeedsFrameOfItsOwn();

// Ends the program with CODE at once when it runs as a native Wayland
// client, its own windows gone, instead of letting the application object
// tear Qt's Wayland connection down; elsewhere it returns. Qt 6.4.2 and 6.8.2
// need it: an event thread told to quit can leave a read of the connection
// that the main thread prepared for it, and Qt's other event thread then
// waits for that read for ever in wl_display_read_events, so the window goes
// and the process stays. The compositor drops a client's objects when its
// connection closes, so nothing is lost. To be called after the message loop.
void EndBeforeQtWaylandTeardown(int code);

}  // namespace zelqua::desktop
