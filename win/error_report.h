#pragma once

#include <windows.h>

#include <string_view>
#include <utility>

#include "handler_boundary.h"

namespace zelqua {

// The general error report: Windows' own message box, modal to its owner
// (Form1), with the error icon and one OK button; after OK the program runs
// on. Text and title follow error_box_text.h. The message is UTF-8.
void ReportError(HWND owner, std::string_view message) noexcept;

// Runs an event handler; whatever it throws ends in the report.
template <typename Handler>
void RunHandler(HWND owner, Handler&& handler) noexcept {
    CatchAtHandlerBoundary(std::forward<Handler>(handler),
                           [owner](std::string_view message) { ReportError(owner, message); });
}

// UTF-8 and UTF-16 at the boundary with Windows. An unpaired surrogate becomes
// U+FFFD, as Windows converts it.
std::string Utf8(std::wstring_view text);
std::wstring Utf16(std::string_view text);

}  // namespace zelqua
