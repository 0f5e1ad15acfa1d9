// Where a test build of the window looks for the functions of newer Windows:
// it finds none, as on Windows 7, so the window takes the Windows 7 way.
#include "newer_windows.h"

namespace zelqua::win {

FARPROC FindNewerFunction(const wchar_t* /*dll*/, const char* /*name*/) { return nullptr; }

}  // namespace zelqua::win
