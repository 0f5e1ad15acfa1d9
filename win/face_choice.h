#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zelqua::win {

// The face a control's font is made with, and the character set it is asked in.
struct Face {
    std::wstring name;
    BYTE charset = DEFAULT_CHARSET;
};

// The face that draws every character of text for a control that asks for
// the face named asked. That is the face asked for wherever it, or a face that
// the system links to it, has them all (SimSun, and Tahoma through its links,
// on Windows); elsewhere, as on Wine without a Chinese face of that name, it is
// the first installed face of the Chinese character set that has them.
Face FaceFor(std::wstring_view asked, std::wstring_view text);

}  // namespace zelqua::win
