#pragma once

namespace zelqua {

// Whether the window has to draw its own frame: true when the program runs
// as a native Wayland client of a compositor that draws none (weston, GNOME's
// mutter), where Qt would draw one with a maximize button that the window
// cannot refuse. Compositors that offer server-side frames (KWin, wlroots
// ones) draw them and honour the size limits; so does any X11 window manager.
// To be called once the application object exists.
bool NeedsFrameOfItsOwn();

}  // namespace zelqua
