#pragma once

#include <string>
#include <string_view>

// The text and title of the general error report, the same in every window.
// Text is UTF-16, as both window toolkits hold it; the shortening takes the
// console tool's UTF-8 as well.
namespace zelqua {

// A message too long for the screen (a million blanks, say) would take a
// message box seconds to lay out; past kMaxShownLines lines or
// kMaxShownCharacters characters the box shows it shortened in the middle.
inline constexpr int kMaxShownCharacters = 1000;
inline constexpr int kMaxShownLines = 16;

// The message, plus "." when the code of its last character is above the
// full stop's.
std::u16string ErrorBoxText(std::u16string_view message);

// The executable's file name without its folder, cut at its first full stop,
// every letter after the first in lower case: "C:\Tools\ZELQUA.EXE" gives
// "Zelqua".
std::u16string TitleFromExecutable(std::u16string_view executablePath);

// The text itself when it fits the box; otherwise its beginning and its end
// around an ellipsis, within the limits above, cut between characters. The
// same rule serves UTF-8 text, where a terminal shows it.
std::u16string ShortenedForBox(std::u16string_view text);
std::string ShortenedForBox(std::string_view text);

}  // namespace zelqua
