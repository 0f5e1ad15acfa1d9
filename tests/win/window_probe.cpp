// Tells how Windows itself sees Zelqua's window, for the end-to-end test
// that drives it under Wine from the X side:
//   window_probe rect  Form1's outer left and top, then its client area's left,
//                      top, width and height, in screen pixels, on one line
//   window_probe box   the title, then the text, of the message box that
//                      Form1 owns, each on a line of its own (UTF-8)
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <iostream>
#include <string>
#include <string_view>
#include <tuple>

#include "text.h"

namespace {

struct OwnedBox {
    HWND owner;
    HWND box;
};

BOOL CALLBACK FindOwnedBox(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<OwnedBox*>(context);
    if (GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window) != FALSE) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

// The box's text is its one static control that holds text; the other shows
// the icon.
BOOL CALLBACK FindText(HWND control, LPARAM context) {
    auto& text = *reinterpret_cast<std::wstring*>(context);
    std::wstring className(64, L'\0');
    className.resize(static_cast<std::size_t>(
        GetClassNameW(control, className.data(), static_cast<int>(className.size()))));
    if (CompareStringOrdinal(className.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
        text = zelqua::win::WindowText(control);
    }
    return text.empty() ? TRUE : FALSE;
}

int PrintRect(HWND form) {
    RECT outer{};
    RECT client{};
    POINT origin{};
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    ClientToScreen(form, &origin);
    std::cout << outer.left << ' ' << outer.top << ' ' << origin.x << ' ' << origin.y << ' '
              << client.right << ' ' << client.bottom << '\n';
    return 0;
}

int PrintBox(HWND form) {
    OwnedBox search{form, nullptr};
    EnumWindows(FindOwnedBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) {
        std::cerr << "Form1 owns no window\n";
        return 1;
    }
    std::wstring text;
    EnumChildWindows(search.box, FindText, reinterpret_cast<LPARAM>(&text));
    std::cout << zelqua::Utf8(zelqua::win::WindowText(search.box)) << '\n'
              << zelqua::Utf8(text) << '\n';
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Screen pixels, whatever the dpi (one screen: its DPI is the system's);
    // and lines that end in LF alone.
    SetProcessDPIAware();
    std::ignore = _setmode(_fileno(stdout), _O_BINARY);
    const HWND form = FindWindowW(L"TForm1", nullptr);
    if (form == nullptr) {
        std::cerr << "no window of class TForm1\n";
        return 1;
    }
    const std::wstring_view mode = argc == 2 ? argv[1] : L"";
    if (mode == L"rect") {
        return PrintRect(form);
    }
    if (mode == L"box") {
        return PrintBox(form);
    }
    std::cerr << "usage: window_probe rect|box\n";
    return 2;
}
