// The query as the web page calls it from JavaScript: a handful of C functions
// around QueryYear and the error box's text, with the answer kept here until
// the page has read it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "error_box_text.h"
#include "utf16.h"
#include "year_query.h"

namespace {

// What the last call answered. A result line's text is UTF-8, viewed in the
// query's fixed messages; the box's text is UTF-16, as the form's box text
// and a JavaScript string both hold it.
struct Answer {
    std::string_view line;
    std::uint32_t colour = 0;
    std::u16string box;
};

Answer& LastAnswer() {
    static Answer answer;
    return answer;
}

std::uint32_t Packed(zelqua::Rgb colour) {
    return (std::uint32_t{colour.red} << 16U) | (std::uint32_t{colour.green} << 8U) | colour.blue;
}

}  // namespace

extern "C" {

// Answers the entry (`length` bytes of UTF-8, NULs allowed): 1 when it is a
// result line, 0 when the entry goes to the error box instead.
EMSCRIPTEN_KEEPALIVE int zelqua_answer(const char* text, std::size_t length) {
    Answer& answer = LastAnswer();
    try {
        const zelqua::ResultLine line = zelqua::QueryYear(std::string_view(text, length));
        answer.line = line.text;
        answer.colour = Packed(line.colour);
        return 1;
    } catch (const zelqua::ConversionError& error) {
        answer.box = zelqua::ShortenedForBox(zelqua::ErrorBoxText(zelqua::Utf16(error.Message())));
        return 0;
    }
}

// Makes the answer the line that a verdict stands for, and tells whether there
// is one: the build asks for every line, to put its characters in the fonts.
EMSCRIPTEN_KEEPALIVE int zelqua_verdict_line(int verdict) {
    if (verdict < 0 || verdict >= static_cast<int>(zelqua::Verdict::kNotANumber)) {
        return 0;
    }
    const zelqua::ResultLine line = zelqua::LineFor(static_cast<zelqua::Verdict>(verdict));
    LastAnswer().line = line.text;
    LastAnswer().colour = Packed(line.colour);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* zelqua_line_text() { return LastAnswer().line.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t zelqua_line_length() { return LastAnswer().line.size(); }
// 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE std::uint32_t zelqua_line_colour() { return LastAnswer().colour; }

EMSCRIPTEN_KEEPALIVE const char16_t* zelqua_box_text() { return LastAnswer().box.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t zelqua_box_length() { return LastAnswer().box.size(); }

// The box's title, made from the program's file name as on the desktop.
EMSCRIPTEN_KEEPALIVE const char16_t* zelqua_box_title(const char* programPath, std::size_t length) {
    static std::u16string title;
    title = zelqua::TitleFromExecutable(zelqua::Utf16(std::string_view(programPath, length)));
    return title.data();
}
}
