#include "error_report.h"

#include <climits>
#include <string>

#include "error_box_text.h"

namespace zelqua {

namespace {

std::u16string ToU16(std::wstring_view text) { return {text.begin(), text.end()}; }
std::wstring ToWide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int CheckedLength(std::size_t size) {
    if (size > INT_MAX) {
        throw std::length_error("text too long to convert");
    }
    return static_cast<int>(size);
}

}  // namespace

std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = CheckedLength(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring Utf16(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = CheckedLength(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, utf16.data(), units);
    return utf16;
}

void ReportError(HWND owner, std::string_view message) noexcept {
    try {
        const std::u16string text = ErrorBoxText(ToU16(Utf16(message)));
        const std::wstring shown = ToWide(ShortenedForBox(text));
        const std::wstring title = ToWide(TitleFromExecutable(ToU16(ExecutablePath())));
        MessageBoxW(owner, shown.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Out of memory for the text itself: still say that something failed.
        MessageBoxW(owner, L"Out of memory.", nullptr, MB_OK | MB_ICONERROR);
    }
}

}  // namespace zelqua
