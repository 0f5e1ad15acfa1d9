#pragma once

#include <windows.h>

namespace zelqua::win {

// What Windows after 7 does better, looked up once, at run time, each beside
// the Windows 7 way: the program imports nothing that Windows 7 SP1 lacks.
// Today that is per-monitor DPI. On 7 and 8 the window is system-DPI aware;
// on 8.1 per-monitor aware with a frame that Windows draws at the system
// DPI; from Windows 10 1607 per-monitor aware, frame included.

// The DPI that the window is drawn at: its own on Windows 10 1607 and later,
// its monitor's on 8.1, the screen's on 7 and 8.
UINT DpiOfWindow(HWND window);

// Grows rect from a client area to the outer rectangle of a window of these
// styles at dpi, with the frame that this Windows draws around it.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

// To be called on WM_NCCREATE: the frame follows the window's DPI where the
// manifest's per-monitor awareness (version 1, Windows 10 1607) leaves it to
// the program.
void LetFrameFollowDpi(HWND window);

// The function `name` of the Windows DLL `dll`, or nullptr where this Windows
// lacks it. Defined apart from the rest: the program looks in Windows' own
// folder, and a test build of the window finds nothing, as on Windows 7.
FARPROC FindNewerFunction(const wchar_t* dll, const char* name);

}  // namespace zelqua::win
