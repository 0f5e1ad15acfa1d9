#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "handler_boundary.h"

namespace zelqua::win {

// The general error report: Windows' own message box, modal to its owner
// (Form1), with the error icon and one OK button; after OK the program runs
// on. Text and title follow error_box_text.h. The message is UTF-8.
void ReportError(HWND owner, std::string_view message) noexcept;

// The seam: what is done with the finished box's text and title. By default
// MessageBoxW shows them and waits for OK; a test may look at them instead.
// Returns the previous one.
using ErrorBoxPresenter =
    std::function<void(HWND owner, const std::wstring& text, const std::wstring& title)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// Runs an event handler; whatever it throws ends in the report.
template <typename Handler>
void RunHandler(HWND owner, Handler&& handler) noexcept {
    CatchAtHandlerBoundary(std::forward<Handler>(handler),
                           [owner](std::string_view message) { ReportError(owner, message); });
}

}  // namespace zelqua::win
