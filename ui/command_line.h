#pragma once

#include <optional>

namespace zelqua {

// Answers --help and --version on standard output before anything opens a
// display. Returns the exit status when the command line asked for such an
// answer, and nothing when the window is to open. Every other argument is
// left to Qt, which takes its own options (-platform, -style, ...) and
// ignores the rest.
std::optional<int> AnswerOnTerminal(int argc, char** argv);

}  // namespace zelqua
