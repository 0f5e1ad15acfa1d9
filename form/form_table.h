#pragma once

#include <cstdint>

#include "rgb.h"

// The shape of the table that form_table.py writes from Unit1.ui, for a window
// that is built control by control rather than by uic.
namespace zelqua::form {

struct Font {
    const wchar_t* face;
    int pixelHeight;  // the height of the characters, without the leading
};

enum class Kind : std::uint8_t { kLabel, kGroupBox, kEdit, kButton };

inline constexpr int kNoParent = -1;
inline constexpr int kNoTabStop = -1;

struct Window {
    const wchar_t* caption;
    int left, top, width, height;  // outer position on screen, client size
    Font font;
    Rgb colour;
};

// A control of the window, in the window's child order. Geometry is in pixels
// at 96 dpi, relative to the parent's client area; font and colour are the
// control's own or, without one, inherited from its parent.
struct Control {
    const char* name;
    Kind kind;
    int parent;  // index of the parent control, or kNoParent for the window
    int left, top, width, height;
    const wchar_t* text;
    Font font;
    Rgb colour;
    int tabOrder;   // place in the Tab key's round, or kNoTabStop
    int maxLength;  // of an edit box's text
};

}  // namespace zelqua::form
