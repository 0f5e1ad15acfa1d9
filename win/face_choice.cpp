#include "face_choice.h"

#include <cwchar>
#include <iterator>
#include <optional>
#include <vector>

namespace zelqua::win {

namespace {

constexpr const wchar_t* kSystemLinks =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
constexpr WORD kNoGlyph = 0xFFFF;

// A device context to measure fonts in, deleted with the object.
class MeasuringContext {
  public:
    MeasuringContext() : dc_(CreateCompatibleDC(nullptr)) {}
    ~MeasuringContext() { DeleteDC(dc_); }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    MeasuringContext(MeasuringContext&&) = delete;
    MeasuringContext& operator=(MeasuringContext&&) = delete;

    [[nodiscard]] HDC Get() const { return dc_; }

  private:
    HDC dc_;
};

LOGFONTW LogFont(std::wstring_view name, BYTE charset) {
    LOGFONTW font{};
    font.lfCharSet = charset;
    name.copy(std::data(font.lfFaceName), LF_FACESIZE - 1);
    return font;
}

// The characters of text that the face has no glyph for. Control characters
// (the line breaks of a label) are never drawn, so never missing.
std::wstring Missing(HDC dc, const LOGFONTW& face, std::wstring_view text) {
    std::wstring drawn;
    for (const wchar_t character : text) {
        if (character >= L' ') {
            drawn.push_back(character);
        }
    }
    if (drawn.empty()) {
        return drawn;
    }
    const HFONT font = CreateFontIndirectW(&face);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(drawn.size());
    GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    DeleteObject(font);
    std::wstring missing;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (glyphs[i] == kNoGlyph) {
            missing.push_back(drawn[i]);
        }
    }
    return missing;
}

int CALLBACK AddFaceName(const LOGFONTW* found, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                         LPARAM names) {
    reinterpret_cast<std::vector<std::wstring>*>(names)->emplace_back(found->lfFaceName);
    return 1;
}

// The names of the installed faces that match the font's name and character
// set, in the system's order; every face of the set where the name is empty.
std::vector<std::wstring> InstalledFaces(HDC dc, LOGFONTW font) {
    std::vector<std::wstring> names;
    EnumFontFamiliesExW(dc, &font, AddFaceName, reinterpret_cast<LPARAM>(&names), 0);
    return names;
}

// The faces that the system's font linking draws the face's missing
// characters with: SystemLink's entries are "file,face[,scaling]".
std::vector<std::wstring> LinkedFaces(std::wstring_view face) {
    const std::wstring value(face);
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSystemLinks, value.c_str(), RRF_RT_REG_MULTI_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    std::wstring entries(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSystemLinks, value.c_str(), RRF_RT_REG_MULTI_SZ, nullptr,
                     entries.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<std::wstring> faces;
    for (const wchar_t* entry = entries.c_str(); *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring_view fields(entry);
        const std::size_t fileEnd = fields.find(L',');
        if (fileEnd != std::wstring_view::npos) {
            const std::wstring_view rest = fields.substr(fileEnd + 1);
            faces.emplace_back(rest.substr(0, rest.find(L',')));
        }
    }
    return faces;
}

// True when the face, with the installed faces linked to it, draws every
// character of text.
bool DrawsAll(HDC dc, std::wstring_view face, std::wstring_view text) {
    std::wstring missing = Missing(dc, LogFont(face, DEFAULT_CHARSET), text);
    for (const std::wstring& linked : LinkedFaces(face)) {
        if (missing.empty()) {
            break;
        }
        if (!InstalledFaces(dc, LogFont(linked, DEFAULT_CHARSET)).empty()) {
            missing = Missing(dc, LogFont(linked, DEFAULT_CHARSET), missing);
        }
    }
    return missing.empty();
}

// Vertical faces ("@" before the name) lay their characters on their sides.
std::optional<std::wstring> FirstChineseFaceWith(HDC dc, std::wstring_view text) {
    for (const std::wstring& name : InstalledFaces(dc, LogFont(L"", GB2312_CHARSET))) {
        if (!name.starts_with(L'@') && Missing(dc, LogFont(name, GB2312_CHARSET), text).empty()) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

Face FaceFor(std::wstring_view asked, std::wstring_view text) {
    const MeasuringContext dc;
    if (!DrawsAll(dc.Get(), asked, text)) {
        if (auto chinese = FirstChineseFaceWith(dc.Get(), text)) {
            return {std::move(*chinese), GB2312_CHARSET};
        }
    }
    return {std::wstring(asked), DEFAULT_CHARSET};
}

}  // namespace zelqua::win
