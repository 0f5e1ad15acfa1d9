/*
 * Looks up newer DPI functions by name on first use and falls back to older calls where one is
 * absent. The three public functions share one table of pointers, which does not change once it is
 * filled. A window's DPI comes from the window itself, else from its monitor, else from the
 * screen.
 */
#include "newer_windows.h"

namespace zelqua::win {

namespace {

// MDT_EFFECTIVE_DPI of shellscalingapi.h, which is for Windows 8.1 and later.
constexpr int kEffectiveDpi = 0;

// From Windows 10 1607 on, but for GetDpiForMonitor, which came with 8.1.
struct NewerFunctions {
    // The initialisers in Newer() are matched to these members by position, so both lists must
    // keep the same order.
    UINT(WINAPI* getDpiForWindow)(HWND);
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT);
    BOOL(WINAPI* enableNonClientDpiScaling)(HWND);
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, int, UINT*, UINT*);
};

// A function found by name, as the type it has; through void (*)(), the type
// that stands for any function.
template <typename Function>
Function Find(const wchar_t* dll, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(FindNewerFunction(dll, name)));
}

// A function that was not found stays null in the table, so callers test a pointer before they
// call through it.
const NewerFunctions& Newer() {
    static const NewerFunctions functions{
        Find<decltype(NewerFunctions::getDpiForWindow)>(L"user32.dll", "GetDpiForWindow"),
        Find<decltype(NewerFunctions::adjustWindowRectExForDpi)>(L"user32.dll",
                                                                 "AdjustWindowRectExForDpi"),
        Find<decltype(NewerFunctions::enableNonClientDpiScaling)>(L"user32.dll",
                                                                  "EnableNonClientDpiScaling"),
        Find<decltype(NewerFunctions::getDpiForMonitor)>(L"shcore.dll", "GetDpiForMonitor"),
    };
    return functions;
}

UINT ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A reading of 0 gives the default of 96, so callers do not scale by zero.
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
    const NewerFunctions& newer = Newer();
    if (newer.getDpiForWindow != nullptr) {
        return newer.getDpiForWindow(window);
    }
    UINT dpiX = 0;
    UINT dpiY = 0;
    // The null test comes first, so && stops before a call through a missing function; a failed
    // call goes on to the screen's DPI.
    if (newer.getDpiForMonitor != nullptr &&
        SUCCEEDED(newer.getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                         kEffectiveDpi, &dpiX, &dpiY))) {
        return dpiY;
    }
    return ScreenDpi();
}

void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    const NewerFunctions& newer = Newer();
    if (newer.adjustWindowRectExForDpi != nullptr) {
        newer.adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi);
    } else {
        // This call takes no DPI, so dpi has no effect on this path.
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
}

void LetFrameFollowDpi(HWND window) {
    if (const auto enable = Newer().enableNonClientDpiScaling) {
        enable(window);
    }
}

}  // namespace zelqua::win
