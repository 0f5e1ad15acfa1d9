/*
 * Turns the program's arguments into one Command and decides whether answers are coloured.
 * ParseCommandLine walks the arguments once from left to right, filling a single Command that
 * ApplyLongOption updates in place. The command's action doubles as the stop signal: as soon as it
 * is no longer kQuery, parsing ends and the rest goes unread. Nothing here prints or reads the
 * environment; UsesColour is handed those values by its caller.
 */
#include "command_line.h"

#include <optional>
#include <utility>

namespace zelqua::console {

namespace {

constexpr std::string_view kHelpText =
    "Usage: zelqua-query [OPTION]... [FILE]...\n"
    "Tell, for each line of each FILE, whether the year on it is a leap year.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "Lines end at LF or CR LF; any other CR is part of the entry. A UTF-8 byte\n"
    "order mark at the very start of each input is left out.\n"
    "\n"
    "Each answer is one line: 'red' or 'blue', a tab and the message, or 'error',\n"
    "a tab and why the entry could not be read as a number. On a terminal, that\n"
    "entry shows each control character as \\x and its code in hexadecimal (\\x0D\n"
    "for a CR), and a very long one is shortened in the middle.\n"
    "\n"
    "      --color[=WHEN]  colour the messages: WHEN is 'auto' (the default: only\n"
    "                      on a terminal, and not when NO_COLOR is set non-empty\n"
    "                      or TERM is 'dumb'), 'always' or 'never'; --color\n"
    "                      alone means 'always'\n"
    "      --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "Exit status:\n"
    " 0  every file was read and every answer written\n"
    " 1  the answers could not be written\n"
    " 2  a wrong option, or a file that could not be read\n";

constexpr std::string_view kColourOption = "color";

// Whether `given` names `option`, shortened or not.
bool Names(std::string_view given, std::string_view option) {
    // An empty name is a prefix of everything, so without the first test "--=always" would pass
    // for --color. The options now begin with different letters, so even "--c" is unambiguous; a
    // new one sharing a first letter would be settled by the order of the tests in
    // ApplyLongOption.
    return !given.empty() && option.starts_with(given);
}

// Values must match in full, unlike option names: "--col=never" is accepted, "--color=nev" is not.
std::optional<ColourChoice> ColourChoiceNamed(std::string_view when) {
    if (when == "auto") {
        return ColourChoice::kAuto;
    }
    if (when == "always") {
        return ColourChoice::kAlways;
    }
    if (when == "never") {
        return ColourChoice::kNever;
    }
    return std::nullopt;
}

// Builds a fresh Command, so assigning it over the current one also drops the files and colour
// gathered so far.
Command UsageError(std::string message) {
    Command command;
    command.action = Action::kUsageError;
    command.error = std::move(message);
    return command;
}

// One long option, its leading "--" removed; only --color takes a value.
void ApplyLongOption(std::string_view option, Command& command) {
    const std::size_t equals = option.find('=');
    // Without an "=", the count is npos and the name is the whole option.
    const std::string_view name = option.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    if (Names(name, kColourOption)) {
        // "--color=" gives an empty value, not the default "always", and is refused below.
        const std::string_view when = hasValue ? option.substr(equals + 1) : "always";
        const std::optional<ColourChoice> choice = ColourChoiceNamed(when);
        if (!choice) {
            command = UsageError("invalid argument '" + std::string(when) +
                                 "' for '--color'\nValid arguments are: 'auto', 'always', 'never'");
            return;
        }
        command.colour = *choice;
        return;
    }
    const bool help = Names(name, "help");
    if (help || Names(name, "version")) {
        if (hasValue) {
            command = UsageError("option '--" + std::string(name) + "' doesn't allow an argument");
            return;
        }
        command.action = help ? Action::kHelp : Action::kVersion;
        return;
    }
    command = UsageError("unrecognized option '--" + std::string(option) + "'");
}

}  // namespace

Command ParseCommandLine(std::span<const char* const> arguments) {
    Command command;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // "-" has to be caught here, before the dash tests. An empty argument also counts as a
        // file name.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            command.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            ApplyLongOption(argument.substr(2), command);
        } else {
            // At least one character follows the dash here, and only the first is reported: "-xyz"
            // complains of 'x'.
            command = UsageError("invalid option -- '" + std::string(argument.substr(1, 1)) + "'");
        }
        if (command.action != Action::kQuery) {
            return command;
        }
    }
    // Reached only for a query, so a command returned early may have no files.
    if (command.files.empty()) {
        command.files.emplace_back("-");
    }
    return command;
}

bool UsesColour(ColourChoice choice, bool outputIsTerminal, const char* noColor, const char* term) {
    switch (choice) {  // GCOVR_EXCL_BR_LINE: no value outside the enum's
        case ColourChoice::kAlways:
            return true;
        case ColourChoice::kNever:
            return false;
        case ColourChoice::kAuto:
            break;
    }
    // Both pointers may be null, for an unset variable, and are tested before being read.
    const bool noColourAsked = noColor != nullptr && *noColor != '\0';
    const bool dumbTerminal = term != nullptr && std::string_view(term) == "dumb";
    return outputIsTerminal && !noColourAsked && !dumbTerminal;
}

std::string_view HelpText() { return kHelpText; }

// ZELQUA_VERSION must be a string literal, since it is joined to its neighbours at compile time.
std::string VersionText() { return "zelqua-query (Zelqua) " ZELQUA_VERSION "\n"; }

}  // namespace zelqua::console
