#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "Unit1_table.h"
#include "face_choice.h"

namespace zelqua::win {

// Form1, the program's only window, built control by control from the form
// description's table (form/Unit1.ui); the class adds the two click handlers.
class TForm1 {
  public:
    // Creates the window, hidden, at its place on screen.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    [[nodiscard]] HWND Handle() const { return handle_; }
    [[nodiscard]] HWND Control(std::size_t index) const { return controls_.at(index); }

    // Keyboard messages for the window pass here before they are dispatched:
    // Tab moves the focus, Enter on a focused button presses it, once however
    // long it is held, and Enter and Esc elsewhere start nothing. True when
    // the message was handled so and is not to be dispatched.
    bool HandleDialogKey(MSG& message);

    // Query: shows QueryYear's answer for Edit1's text in Label3. A conversion
    // error leaves the window as it is and goes on to the general error report.
    void Button1Click();
    // Exit: closes Form1, which ends the program.
    void Button2Click();

  private:
    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls(HINSTANCE instance);
    void ChooseFaces();
    void PutInTabOrder();
    void ScaleTo(UINT dpi);
    void FitLabel3ToText();
    void OnCommand(WPARAM wParam);
    LRESULT OnControlColour(HDC dc, HWND control);
    void OnActivate(WPARAM wParam);

    HWND handle_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::array<HWND, form::kControls.size()> controls_{};
    std::array<Face, form::kControls.size()> faces_{};
    std::array<Font, form::kControls.size()> fonts_{};
    std::array<COLORREF, form::kControls.size()> textColours_{};
    HWND firstTabStop_ = nullptr;
    HWND lastFocus_ = nullptr;
};

}  // namespace zelqua::win
