#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelqua::console {

enum class ColourChoice { kAuto, kAlways, kNever };

enum class Action { kQuery, kHelp, kVersion, kUsageError };

struct Command {
    Action action = Action::kQuery;
    ColourChoice colour = ColourChoice::kAuto;
    // In order; "-" is standard input, and no file at all means it alone.
    std::vector<std::string> files;
    // What was wrong, for kUsageError.
    std::string error;
};

// Reads the arguments after the program's name the way GNU tools do: options
// and files may mix, "--" ends the options, a long option may be shortened to
// any unambiguous prefix, and --help or --version acts where it stands.
Command ParseCommandLine(std::span<const char* const> arguments);

// Whether answers are coloured: `auto` colours a terminal only, and only when
// NO_COLOR is unset or empty and the terminal is not a dumb one.
bool UsesColour(ColourChoice choice, bool outputIsTerminal, const char* noColor, const char* term);

std::string_view HelpText();
std::string VersionText();

}  // namespace zelqua::console
