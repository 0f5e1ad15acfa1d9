#pragma once

#include <string>
#include <string_view>

namespace zelqua::console {

// An entry as an answer on a terminal echoes it: shortened in the middle as
// the error box shortens a message, then each control character (codes 0 to
// 31 but the tab, 127, and U+0080 to U+009F) written as \x and its code in two
// hexadecimal digits, so that no entry can ring the bell, move the cursor or
// rub out what the terminal shows.
std::string ShownOnTerminal(std::string_view entry);

}  // namespace zelqua::console
