#pragma once

class QWidget;

namespace zelqua::desktop {

// Keeps WINDOW, a window of fixed size, as it was declared on every desktop:
// - some window managers maximize or resize a window whatever its size limits
//   say (fluxbox, icewm, weston's X window manager); the window goes straight
//   back to its normal state and size, and the window manager keeps its place;
//   full screen is refused likewise, minimized stays allowed;
// - it is the active window when it first shows, so that a year can be typed
//   at once, also without a window manager or under one that leaves new
//   windows in the background.
// A window manager that honours the limits is never asked for anything more.
// An event filter owned by the window.
void HoldAsDeclared(QWidget& window);

}  // namespace zelqua::desktop
