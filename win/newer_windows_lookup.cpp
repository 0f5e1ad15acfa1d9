#include <string>

#include "newer_windows.h"

namespace zelqua::win {

// Only from Windows' own folder, never from the program's or the working
// one. The DLL stays loaded for as long as the program runs.
FARPROC FindNewerFunction(const wchar_t* dll, const char* name) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size()) {
        return nullptr;
    }
    path.resize(length);
    path += L'\\';
    path += dll;
    const HMODULE module = LoadLibraryW(path.c_str());
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

}  // namespace zelqua::win
