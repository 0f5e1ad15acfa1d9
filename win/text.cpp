/*
 * Copies a window's text into a string through a buffer sized beforehand.
 */
#include "text.h"

namespace zelqua::win {

std::wstring WindowText(HWND window) {
    // One more for the terminating null: 5 characters need 6.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace zelqua::win
