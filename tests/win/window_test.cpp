// Form1 on the Windows API, driven in the process as Windows would drive it:
// the answers and their colours, the error box for a conversion error, bad
// input (a mebibyte pasted, unpaired surrogates), Enter and Esc through the
// dialog manager, the tab order, the fixed size and the end by Exit.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "character_canvas.h"
#include "error_box_text.h"
#include "error_report.h"
#include "text.h"
#include "year_query.h"

namespace {

using zelqua::form::index::Button1;
using zelqua::form::index::Button2;
using zelqua::form::index::Edit1;
using zelqua::form::index::Label3;
using zelqua::form::index::Label4;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

struct Box {
    HWND owner;
    std::wstring text;
    std::wstring title;
};

// Catches the error boxes instead of showing them.
class BoxCatcher {
  public:
    BoxCatcher()
        : previous_(zelqua::win::SetErrorBoxPresenter(
              [this](HWND owner, const std::wstring& text, const std::wstring& title) {
                  boxes_.push_back({owner, text, title});
              })) {}
    ~BoxCatcher() { zelqua::win::SetErrorBoxPresenter(std::move(previous_)); }
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;
    BoxCatcher(BoxCatcher&&) = delete;
    BoxCatcher& operator=(BoxCatcher&&) = delete;

    [[nodiscard]] std::vector<Box>& Boxes() { return boxes_; }

  private:
    std::vector<Box> boxes_;
    zelqua::win::ErrorBoxPresenter previous_;
};

class WindowTest : public ::testing::Test {
  protected:
    [[nodiscard]] HWND Form1() const { return form_.Handle(); }
    [[nodiscard]] zelqua::win::TForm1& Window() { return form_; }
    [[nodiscard]] HWND Control(std::size_t index) const { return form_.Control(index); }
    [[nodiscard]] std::vector<Box>& Boxes() { return catcher_.Boxes(); }

    // Types into Edit1 as a paste does: through the edit box's own limit.
    void Type(std::wstring_view text) {
        SendMessageW(Control(Edit1), EM_SETSEL, 0, -1);
        const std::wstring pasted(text);
        SendMessageW(Control(Edit1), EM_REPLACESEL, FALSE,
                     reinterpret_cast<LPARAM>(pasted.c_str()));
    }

    void ClickButton(std::size_t button) {
        SendMessageW(Form1(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Control(button)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Control(button)));
    }

    [[nodiscard]] std::wstring Answer() const { return zelqua::win::WindowText(Control(Label3)); }

    // The colour Label3's text is drawn in, as Form1 tells the label.
    [[nodiscard]] COLORREF AnswerColour() const {
        const HDC dc = CreateCompatibleDC(nullptr);
        SendMessageW(Form1(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Control(Label3)));
        const COLORREF colour = GetTextColor(dc);
        DeleteDC(dc);
        return colour;
    }

    static SIZE Size(HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }

  private:
    zelqua::win::TForm1 form_{GetModuleHandleW(nullptr)};
    BoxCatcher catcher_;
};

TEST_F(WindowTest, AtStartTheAnswerIsEmptyAndYellow) {
    EXPECT_EQ(Answer(), L"");
    EXPECT_EQ(AnswerColour(), kYellow);
}

TEST_F(WindowTest, EachEntryIsAnsweredInItsColour) {
    struct Case {
        std::wstring_view entry;
        std::string_view answer;
        COLORREF colour;
    };
    namespace messages = zelqua::messages;
    const Case cases[] = {
        {L"2000", messages::kLeap, kBlue},
        {L"", messages::kEmpty, kRed},
        {L"  -  ", messages::kLoneMinus, kRed},
        {L"\xFF12\xFF10\xFF10\xFF10", messages::kNotInteger, kRed},  // full-width digits
        {L"-2147483648", messages::kOutOfRange, kRed},
        {L"-0", messages::kYearZero, kRed},
        {L"1900", messages::kCommon, kRed},
        {L"-1", messages::kLeap, kBlue},
        // The field holds UTF-16: unpaired surrogates are characters like any other.
        {L"20\xD800", messages::kNotInteger, kRed},
        {L"\xDC00", messages::kNotInteger, kRed},
        {L"2000\xDBFF\xDFFF", messages::kNotInteger, kRed},
    };
    for (const Case& c : cases) {
        Type(c.entry);
        ClickButton(Button1);
        EXPECT_EQ(zelqua::Utf8(Answer()), c.answer) << zelqua::Utf8(c.entry);
        EXPECT_EQ(AnswerColour(), c.colour) << zelqua::Utf8(c.entry);
    }
    EXPECT_TRUE(Boxes().empty());
}

// The characters of text that the control draws as the box of a missing
// glyph: those its font has no glyph for, and none of the faces linked to it
// either, so that they come out as a noncharacter does. The line breaks of a
// label are not drawn.
std::wstring MissingGlyphs(HWND control, std::wstring_view text) {
    std::wstring drawn;
    std::copy_if(text.begin(), text.end(), std::back_inserter(drawn),
                 [](wchar_t character) { return character >= L' '; });
    const zelqua::win_test::CharacterCanvas canvas(
        reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::vector<std::uint32_t> box = canvas.Draw(L'\xFDD0');
    std::wstring missing;
    for (const wchar_t character : canvas.WithoutGlyph(drawn)) {
        if (canvas.Draw(character) == box) {
            missing.push_back(character);
        }
    }
    return missing;
}

// No control draws a box for a character it shows, the notes in Tahoma and
// every answer included, whether or not the system has the faces the form
// asks for (bash tests/win/fresh_prefix_fonts_test.sh runs this in a Wine
// prefix that has neither SimSun nor a Chinese link for Tahoma).
TEST_F(WindowTest, EveryControlsFontHasItsCharacters) {
    for (std::size_t i = 0; i < zelqua::form::kControls.size(); ++i) {
        EXPECT_EQ(MissingGlyphs(Control(i), zelqua::win::WindowText(Control(i))), L"")
            << zelqua::form::kControls.at(i).name;
    }
    namespace messages = zelqua::messages;
    for (const std::string_view answer :
         {messages::kEmpty, messages::kLoneMinus, messages::kNotInteger, messages::kOutOfRange,
          messages::kYearZero, messages::kLeap, messages::kCommon}) {
        EXPECT_EQ(MissingGlyphs(Control(Label3), zelqua::Wide(answer)), L"") << answer;
    }
}

// The notes keep the form's Tahoma, which reaches their Chinese through its
// SystemLink entry in the run's prefix, as on a Chinese Windows; a face of the
// Chinese character set in its place would be a fallback.
TEST_F(WindowTest, Label4KeepsTahomaWithItsLink) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(Label4), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
}

TEST_F(WindowTest, Label3SizesItselfToItsText) {
    const SIZE atStart = Size(Control(Label3));
    Type(L"2000");
    ClickButton(Button1);
    const SIZE leap = Size(Control(Label3));  // ten characters
    Type(L"1900");
    ClickButton(Button1);
    const SIZE common = Size(Control(Label3));  // eleven
    EXPECT_GT(leap.cx, atStart.cx);
    EXPECT_GT(common.cx, leap.cx);
    EXPECT_GE(leap.cy, 13);
}

TEST_F(WindowTest, ConversionErrorGoesToTheBoxAndLeavesTheWindowAsItWas) {
    Type(L"2000");
    ClickButton(Button1);
    for (const std::wstring_view entry :
         {std::wstring_view(L"   "), std::wstring_view(L"2000\t")}) {
        Type(entry);
        ClickButton(Button1);
        ASSERT_EQ(Boxes().size(), 1U);
        const Box& box = Boxes().front();
        EXPECT_EQ(box.owner, Form1());
        EXPECT_EQ(box.title, L"window_test");
        EXPECT_EQ(box.text, L"'" + std::wstring(entry) + L"' is not a valid floating point value.");
        EXPECT_EQ(zelqua::Utf8(Answer()), zelqua::messages::kLeap);
        EXPECT_EQ(AnswerColour(), kBlue);
        EXPECT_TRUE(IsWindow(Form1()));
        Boxes().clear();
    }
}

// A mebibyte pasted: Edit1 takes it whole and the answer comes promptly (the
// time is printed). Letters only: Wine's own edit box lays out a long run of
// digits or blanks in quadratic time (64 Ki digits take it some twenty
// seconds) before Form1 ever sees the text, which Windows' does not.
TEST_F(WindowTest, MebibytePasteIsAnsweredPromptly) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    Type(std::wstring(kMebibyte, L'a'));
    ASSERT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(Control(Edit1))), kMebibyte);
    const auto started = std::chrono::steady_clock::now();
    ClickButton(Button1);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
    std::cout << "1 MiB of letters: answered in " << milliseconds << " ms\n";
    EXPECT_LT(milliseconds, 30000);  // a sanity bound only
    EXPECT_EQ(zelqua::Utf8(Answer()), zelqua::messages::kNotInteger);
}

// The error box for a conversion error of a mebibyte of digits or blanks:
// shortened in the middle to what a box can lay out, both ends kept.
TEST_F(WindowTest, HugeConversionErrorIsShortenedForTheBox) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    for (const char character : {'9', ' '}) {
        const auto started = std::chrono::steady_clock::now();
        zelqua::win::ReportError(
            Form1(), zelqua::ConversionError(std::string(kMebibyte, character)).Message());
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - started)
                                      .count();
        std::cout << "1 MiB of '" << character << "': box text made in " << milliseconds << " ms\n";
        ASSERT_EQ(Boxes().size(), 1U);
        const std::wstring& text = Boxes().front().text;
        EXPECT_LE(text.size(), static_cast<std::size_t>(zelqua::kMaxShownCharacters) + 1);
        EXPECT_EQ(text.substr(0, 4), L"'" + std::wstring(3, static_cast<wchar_t>(character)));
        EXPECT_NE(text.find(L'\x2026'), std::wstring::npos);
        EXPECT_TRUE(text.ends_with(L"' is not a valid floating point value."));
        Boxes().clear();
    }
}

TEST_F(WindowTest, Edit1HasNoLengthLimit) {
    EXPECT_EQ(SendMessageW(Control(Edit1), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// Keys as the message loop hands them to Form1, WM_KEYDOWN then WM_CHAR;
// what Form1 leaves is dispatched as the loop would.
class KeyTest : public WindowTest {
  protected:
    void Press(HWND control, WPARAM key, bool held = false) {
        const LPARAM wasDown = held ? LPARAM{1} << 30 : 0;
        MSG down{control, WM_KEYDOWN, key, wasDown, 0, {}};
        if (!Window().HandleDialogKey(down)) {
            DispatchMessageW(&down);
        }
        MSG character{control, WM_CHAR, key == VK_RETURN ? L'\r' : L'\x1B', wasDown, 0, {}};
        if (!Window().HandleDialogKey(character)) {
            DispatchMessageW(&character);
        }
    }
};

TEST_F(KeyTest, EnterAndEscInTheYearFieldStartNothing) {
    Type(L"2000");
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        Press(Control(Edit1), key);
    }
    EXPECT_EQ(Answer(), L"");
    EXPECT_TRUE(IsWindow(Form1()));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(KeyTest, EnterPressesTheFocusedButtonOnceHoweverLongItIsHeld) {
    Type(L"2000");
    Press(Control(Button1), VK_RETURN);
    EXPECT_EQ(zelqua::Utf8(Answer()), zelqua::messages::kLeap);
    Type(L"   ");
    Press(Control(Button1), VK_RETURN, true);
    EXPECT_TRUE(Boxes().empty());
    Press(Control(Button2), VK_RETURN);
    EXPECT_FALSE(IsWindow(Form1()));
}

TEST_F(WindowTest, TabGoesEdit1Button1Button2) {
    const HWND form1 = Form1();
    EXPECT_EQ(GetNextDlgTabItem(form1, Control(Edit1), FALSE), Control(Button1));
    EXPECT_EQ(GetNextDlgTabItem(form1, Control(Button1), FALSE), Control(Button2));
    EXPECT_EQ(GetNextDlgTabItem(form1, Control(Button2), FALSE), Control(Edit1));
    EXPECT_EQ(GetNextDlgTabItem(form1, Control(Edit1), TRUE), Control(Button2));
}

TEST_F(WindowTest, MinimizeOnlyAndResizingRefused) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Form1(), GWL_STYLE));
    EXPECT_NE(style & WS_MINIMIZEBOX, 0U);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0U);
    EXPECT_NE(style & WS_SYSMENU, 0U);
    const SIZE before = Size(Form1());
    SetWindowPos(Form1(), nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    const SIZE after = Size(Form1());
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    RECT client{};
    GetClientRect(Form1(), &client);
    EXPECT_EQ(client.right, 351);
    EXPECT_EQ(client.bottom, 264);
}

// Every control at its place in its parent, in its size and its font's, as
// the form gives them, scaled by the screen's DPI; on one screen that is the
// window's, whether Windows tells the window its DPI or not.
TEST_F(WindowTest, ControlsAndFontsAreTheFormsAtTheScreensDpi) {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); };
    RECT client{};
    GetClientRect(Form1(), &client);
    EXPECT_EQ(client.right, scaled(zelqua::form::kForm1.width));
    EXPECT_EQ(client.bottom, scaled(zelqua::form::kForm1.height));
    for (std::size_t i = 0; i < zelqua::form::kControls.size(); ++i) {
        const zelqua::form::Control& control = zelqua::form::kControls.at(i);
        SCOPED_TRACE(control.name);
        RECT rect{};
        GetWindowRect(Control(i), &rect);
        MapWindowPoints(nullptr, GetParent(Control(i)), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, scaled(control.left));
        EXPECT_EQ(rect.top, scaled(control.top));
        EXPECT_EQ(rect.right - rect.left, scaled(control.width));
        EXPECT_EQ(rect.bottom - rect.top, scaled(control.height));
        if (control.kind == zelqua::form::Kind::kGroupBox) {
            continue;  // it draws no text, and keeps no font
        }
        LOGFONTW font{};
        const auto handle = reinterpret_cast<HFONT>(SendMessageW(Control(i), WM_GETFONT, 0, 0));
        ASSERT_EQ(GetObjectW(handle, sizeof font, &font), static_cast<int>(sizeof font));
        EXPECT_EQ(font.lfHeight, -scaled(control.font.pixelHeight));
    }
}

TEST_F(WindowTest, ExitClosesTheWindowAndEndsTheLoopWithCodeZero) {
    ClickButton(Button2);
    EXPECT_FALSE(IsWindow(Form1()));
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0U);
}

}  // namespace
