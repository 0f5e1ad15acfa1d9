// Where a test build of the window looks for the functions of newer Windows:
// it finds what Windows 8.1 has of them, shcore.dll's, as the program would.
#include <string_view>

#include "newer_windows.h"

namespace zelqua::win {

FARPROC FindNewerFunction(const wchar_t* dll, const char* name) {
    if (std::wstring_view(dll) != L"shcore.dll") {
        return nullptr;
    }
    const HMODULE module = LoadLibraryW(dll);
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

}  // namespace zelqua::win
