#include "Unit1.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "error_report.h"
#include "face_choice.h"
#include "newer_windows.h"
#include "text.h"
#include "year_query.h"

namespace zelqua::win {

namespace {

constexpr const wchar_t* kFormClass = L"TForm1";
constexpr const wchar_t* kGroupBoxClass = L"TGroupBox";

// Control ids stay clear of IDOK and IDCANCEL: the dialog manager, which moves
// the focus on Tab, sends those for Esc (and Enter, if it got it), and neither
// may start anything.
constexpr int kFirstControlId = 100;

// System menu with close, and minimize; no maximize. The frame is a fixed
// one: with a sizing frame Windows would offer the resize cursor at every edge
// only to refuse, and window managers under Wine would be told the window can
// grow. WM_GETMINMAXINFO holds the size against requests from elsewhere.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// A key message's flag for a key that was down already: held, repeating.
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

// An edit box's limit from which Windows' own maximum applies.
constexpr int kWindowsMaxLength = 0x7FFFFFFE;

int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

COLORREF ToColorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

int ControlId(std::size_t index) { return kFirstControlId + static_cast<int>(index); }

// The outer size that gives the form its client size at dpi.
SIZE OuterSize(UINT dpi) {
    RECT rect{0, 0, Scaled(form::kForm1.width, dpi), Scaled(form::kForm1.height, dpi)};
    AdjustFrame(rect, kFormStyle, kFormExStyle, dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

struct WindowClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

WindowClass ClassOf(form::Kind kind) {
    switch (kind) {
        case form::Kind::kLabel:
            return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
        case form::Kind::kGroupBox:
            return {kGroupBoxClass, 0, WS_EX_CONTROLPARENT};
        case form::Kind::kEdit:
            return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case form::Kind::kButton:
            return {WC_BUTTONW, BS_PUSHBUTTON, 0};
    }
    throw std::logic_error("a kind of control without a window class");
}

// A font by the height of its characters, as the form gives it, in the face
// chosen for it.
HFONT MakeFont(const form::Font& font, const Face& face, UINT dpi) {
    return CreateFontW(-Scaled(font.pixelHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       face.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
}

// Every answer that the result label may show.
std::wstring Answers() {
    std::wstring answers;
    for (int verdict = 0; verdict <= static_cast<int>(Verdict::kCommon); ++verdict) {
        answers += Wide(LineFor(static_cast<Verdict>(verdict)).text);
    }
    return answers;
}

// Everything that the controls asking for this face show, the result label's
// answers included: one face draws them all, as one face would on Windows.
std::wstring TextsInFace(std::wstring_view face) {
    std::wstring texts;
    for (std::size_t i = 0; i < form::kControls.size(); ++i) {
        const form::Control& control = form::kControls.at(i);
        if (face == control.font.face) {
            texts += control.text;
            if (i == form::index::Label3) {
                texts += Answers();
            }
        }
    }
    return texts;
}

// The group box's frame runs through the middle of where a caption's line
// would be, as Windows' own group box draws it, caption or not.
void PaintGroupFrame(HWND window) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT frame{};
    GetClientRect(window, &frame);
    const auto& groupBox = form::kControls[form::index::GroupBox1];
    frame.top += Scaled(groupBox.font.pixelHeight, DpiOfWindow(window)) / 2;
    if (const HTHEME theme = OpenThemeData(window, L"BUTTON")) {
        DrawThemeBackground(theme, dc, BP_GROUPBOX, GBS_NORMAL, &frame, nullptr);
        CloseThemeData(theme);
    } else {
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    EndPaint(window, &paint);
}

// The group box is a parent window of its own, as in the form: what its
// controls tell their parent goes on to the form.
LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            return SendMessageW(GetParent(window), message, wParam, lParam);
        case WM_PAINT:
            PaintGroupFrame(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon,
                         HICON smallIcon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("RegisterClassExW failed");
    }
}

HICON MainIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size,
                                         size == 0 ? LR_DEFAULTSIZE | LR_SHARED : LR_SHARED));
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) {
    RegisterWindowClass(instance, kFormClass, WindowProc, MainIcon(instance, 0),
                        MainIcon(instance, GetSystemMetrics(SM_CXSMICON)));
    RegisterWindowClass(instance, kGroupBoxClass, GroupBoxProc, nullptr, nullptr);
    // WindowProc takes the handle on WM_NCCREATE.
    CreateWindowExW(kFormExStyle, kFormClass, form::kForm1.caption, kFormStyle, 0, 0, 0, 0, nullptr,
                    nullptr, instance, this);
    if (handle_ == nullptr) {
        throw std::runtime_error("Form1 could not be created");
    }
    CreateControls(instance);
    ChooseFaces();
    PutInTabOrder();
    ScaleTo(DpiOfWindow(handle_));
    const SIZE size = OuterSize(dpi_);
    SetWindowPos(handle_, nullptr, Scaled(form::kForm1.left, dpi_), Scaled(form::kForm1.top, dpi_),
                 size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm1::~TForm1() {
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
}

void TForm1::Button1Click() {
    const ResultLine line = QueryYear(Utf8(WindowText(Control(form::index::Edit1))));
    const HWND label3 = Control(form::index::Label3);
    textColours_[form::index::Label3] = ToColorRef(line.colour);
    SetWindowTextW(label3, Wide(line.text).c_str());
    FitLabel3ToText();
    InvalidateRect(label3, nullptr, TRUE);
}

void TForm1::Button2Click() { SendMessageW(handle_, WM_CLOSE, 0, 0); }

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        LetFrameFollowDpi(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The backstop of the general error report: nothing thrown while a
    // message is handled may unwind through Windows.
    LRESULT result = 0;
    RunHandler(window, [&] { result = form->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_CTLCOLORSTATIC:
            return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_GETMINMAXINFO: {
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE size = OuterSize(dpi_);
            limits.ptMinTrackSize = limits.ptMaxTrackSize = limits.ptMaxSize = {size.cx, size.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            ScaleTo(HIWORD(wParam));
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            const SIZE size = OuterSize(dpi_);
            SetWindowPos(handle_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            handle_ = nullptr;
            return 0;
        default:
            return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void TForm1::CreateControls(HINSTANCE instance) {
    for (std::size_t i = 0; i < form::kControls.size(); ++i) {
        const form::Control& control = form::kControls.at(i);
        const HWND parent = control.parent == form::kNoParent
                                ? handle_
                                : controls_.at(static_cast<std::size_t>(control.parent));
        const WindowClass windowClass = ClassOf(control.kind);
        const DWORD tabStop = control.tabOrder == form::kNoTabStop ? 0 : WS_TABSTOP;
        controls_.at(i) = CreateWindowExW(
            windowClass.exStyle, windowClass.name, control.text,
            WS_CHILD | WS_VISIBLE | windowClass.style | tabStop, 0, 0, 0, 0, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(i))), instance, nullptr);
        if (controls_.at(i) == nullptr) {
            throw std::runtime_error("a control of Form1 could not be created");
        }
        textColours_.at(i) = ToColorRef(control.colour);
        if (control.kind == form::Kind::kEdit) {
            const int limit = control.maxLength >= kWindowsMaxLength ? 0 : control.maxLength;
            SendMessageW(controls_.at(i), EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
        }
    }
}

// Controls that ask for the same face share the choice.
void TForm1::ChooseFaces() {
    for (std::size_t i = 0; i < form::kControls.size(); ++i) {
        const std::wstring_view asked = form::kControls.at(i).font.face;
        const auto* const earlier =
            std::find_if(form::kControls.begin(), form::kControls.begin() + i,
                         [&](const form::Control& control) { return asked == control.font.face; });
        faces_.at(i) = earlier != form::kControls.begin() + i
                           ? faces_.at(static_cast<std::size_t>(earlier - form::kControls.begin()))
                           : FaceFor(asked, TextsInFace(asked));
    }
}

// The dialog manager moves the focus through the controls in their z-order:
// the tab stops are put in that order one after the other.
void TForm1::PutInTabOrder() {
    std::array<std::size_t, form::kControls.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order.at(i) = i;
    }
    auto* const tabStops = std::partition(order.begin(), order.end(), [](std::size_t i) {
        return form::kControls.at(i).tabOrder != form::kNoTabStop;
    });
    std::sort(order.begin(), tabStops, [](std::size_t a, std::size_t b) {
        return form::kControls.at(a).tabOrder < form::kControls.at(b).tabOrder;
    });
    for (auto* stop = order.begin(); stop != tabStops; ++stop) {
        if (stop != order.begin()) {
            SetWindowPos(controls_.at(*stop), controls_.at(*(stop - 1)), 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    firstTabStop_ = tabStops == order.begin() ? nullptr : controls_.at(order.front());
}

// Places, sizes and fonts at dpi; the form is drawn for 96.
void TForm1::ScaleTo(UINT dpi) {
    dpi_ = dpi;
    for (std::size_t i = 0; i < form::kControls.size(); ++i) {
        const form::Control& control = form::kControls.at(i);
        Font font(MakeFont(control.font, faces_.at(i), dpi));
        SendMessageW(controls_.at(i), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        fonts_.at(i) = std::move(font);
        SetWindowPos(controls_.at(i), nullptr, Scaled(control.left, dpi), Scaled(control.top, dpi),
                     Scaled(control.width, dpi), Scaled(control.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitLabel3ToText();
    InvalidateRect(handle_, nullptr, TRUE);
}

// Label3 sizes itself to its text, as long as it has one.
void TForm1::FitLabel3ToText() {
    const HWND label = Control(form::index::Label3);
    const std::wstring text = WindowText(label);
    if (text.empty()) {
        return;
    }
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, fonts_.at(form::index::Label3).get());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm1::HandleDialogKey(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        const bool repeat = (message.lParam & kKeyWasDown) != 0;
        if (!repeat && (message.hwnd == Control(form::index::Button1) ||
                        message.hwnd == Control(form::index::Button2))) {
            OnCommand(MAKEWPARAM(GetDlgCtrlID(message.hwnd), BN_CLICKED));
        }
        return true;
    }
    return IsDialogMessageW(handle_, &message) != FALSE;
}

void TForm1::OnCommand(WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    const int id = LOWORD(wParam);
    if (id == ControlId(form::index::Button1)) {
        RunHandler(handle_, [this] { Button1Click(); });
    } else if (id == ControlId(form::index::Button2)) {
        RunHandler(handle_, [this] { Button2Click(); });
    }
}

// Labels draw their text in their own colour on the window's button face.
LRESULT TForm1::OnControlColour(HDC dc, HWND control) {
    const auto* const found = std::find(controls_.begin(), controls_.end(), control);
    if (found != controls_.end()) {
        SetTextColor(dc, textColours_.at(static_cast<std::size_t>(found - controls_.begin())));
    }
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The focus leaves with the window and comes back to where it was; the first
// time, to the first control in tab order.
void TForm1::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus) != FALSE) {
            lastFocus_ = focus;
        }
    } else if (HIWORD(wParam) == 0) {
        SetFocus(lastFocus_ != nullptr ? lastFocus_ : firstTabStop_);
    }
}

}  // namespace zelqua::win
