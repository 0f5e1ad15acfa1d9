/*
 * Turns an error message into the text and title of a box and hands both to a replaceable
 * presenter, which by default shows a message box. ReportError fetches the presenter at each call,
 * so a replacement set earlier takes effect from the next report. Nothing thrown on the way leaves
 * it.
 */
#include "error_report.h"

#include <string>

#include "error_box_text.h"
#include "text.h"

namespace zelqua::win {

namespace {

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = [](HWND owner, const std::wstring& text,
                                            const std::wstring& title) {
        MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    };
    return presenter;
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A full buffer means the path was cut off, so it doubles, 260 to 520, and asks again. A
        // failed call returns 0, which gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ReportError(HWND owner, std::string_view message) noexcept {
    try {
        const std::u16string text = ErrorBoxText(Utf16(message));
        const std::wstring shown = Wide(ShortenedForBox(text));
        const std::wstring title = Wide(TitleFromExecutable(Utf16(ExecutablePath())));
        Presenter()(owner, shown, title);
    } catch (...) {
        // Out of memory for the text itself: still say that something failed.
        MessageBoxW(owner, L"Out of memory.", nullptr, MB_OK | MB_ICONERROR);
    }
}

}  // namespace zelqua::win
