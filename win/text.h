#pragma once

#include <windows.h>

#include <string>

#include "windows_text.h"

namespace zelqua::win {

// A window's text: a control's contents, a window's caption.
std::wstring WindowText(HWND window);

}  // namespace zelqua::win
