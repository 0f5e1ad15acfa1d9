// The start-up benchmark's baseline: a bare Windows dialog, no controls, of
// Form1's size, built as zelqua.exe is (same compiler, flags, static runtime,
// manifest and icon). It closes like any window and ends with code 0.
//
// Run as "bare_dialog ming", it shows one label with the window's Chinese
// texts in "宋体", the face they need: what that costs over the bare dialog is
// the face's own share, which no window showing those texts can shed.
#include <windows.h>

#include <array>

namespace {

void AddMingLabel(HWND dialog) {
    const HWND label = CreateWindowExW(
        0, L"STATIC",
        L"\x8BF4\x660E\xFF1A\r\n1.\x5F55\x5165\x7684\x5E74\x4EFD\x53EA\x80FD\x662F-2147483647"
        L"\x81F3"
        L"2147483647\x4E4B\x95F4"
        L"\x7684\x6574\x6570\x3002\r\n2.\x5F55\x5165\x8D1F\x7684\x5E74\x4EFD\x8868\x793A"
        L"\x662F\x516C\x5143\x524D\x7684\x5E74\x4EFD\x3002\r\n\x67E5\x8BE2\x5E74\x4EFD"
        L"\xFF1A\x67E5\x8BE2\x7ED3\x679C\xFF1A\x67E5\x8BE2\x9000\x51FA",
        WS_CHILD | WS_VISIBLE, 8, 8, 335, 80, dialog, nullptr, nullptr, nullptr);
    const HFONT song = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, L"\x5B8B\x4F53");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(song), FALSE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam) noexcept {
    switch (message) {
        case WM_INITDIALOG: {
            if (lParam != 0) {
                AddMingLabel(dialog);
            }
            RECT outer{0, 0, 351, 264};
            AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                               FALSE, 0);
            SetWindowPos(dialog, nullptr, 353, 229, outer.right - outer.left,
                         outer.bottom - outer.top, SWP_NOZORDER);
            return TRUE;
        }
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR commandLine,
                    int /*showCommand*/) {
    const bool ming = CompareStringOrdinal(commandLine, -1, L"ming", -1, TRUE) == CSTR_EQUAL;
    // A dialog template: header, then empty menu, class and title arrays.
    struct alignas(DWORD) Template {
        DLGTEMPLATE header;
        std::array<WORD, 3> empty;
    };
    const Template dialog{
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 0, 0, 0, 0, 200, 150},
        {0, 0, 0}};
    return static_cast<int>(
        DialogBoxIndirectParamW(instance, &dialog.header, nullptr, DialogProc, ming ? 1 : 0));
}
