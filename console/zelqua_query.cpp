// Runs the year query on its own, as a filter: one entry per input line, one
// answer per output line, so that the query can be checked against any table
// of cases and used in pipelines.
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "answer_writer.h"
#include "byte_stream.h"
#include "command_line.h"
#include "line_reader.h"

namespace zelqua::console {

namespace {

constexpr int kSuccess = 0;
constexpr int kWriteFailed = 1;
constexpr int kUsageOrReadFailed = 2;

void Complain(std::string_view what) {
    const std::string message = "zelqua-query: " + std::string(what) + "\n";
    static_cast<void>(StandardError().Write(message));
}

void ComplainAbout(const std::string& file, const std::error_code& error) {
    const std::string_view name = file == "-" ? std::string_view("standard input") : file;
    Complain(std::string(name) + ": " + error.message());
}

// A reader that has gone away wants no more output and no message either.
int WriteFailure(const std::error_code& error) {
    if (error != std::errc::broken_pipe) {
        Complain("write error: " + error.message());
    }
    return kWriteFailed;
}

int Print(std::string_view text) {
    const std::error_code error = StandardOutput().Write(text);
    return error ? WriteFailure(error) : kSuccess;
}

// Every file is read even when an earlier one could not be; output that
// cannot be written ends the run at once.
int AnswerFiles(const Command& command) {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    const bool terminal = StandardOutputIsTerminal();
    AnswerWriter writer(StandardOutput(), UsesColour(command.colour, terminal, noColor, term),
                        terminal);
    LineReader reader;
    int status = kSuccess;
    for (const std::string& file : command.files) {
        OpenResult opened;
        if (file != "-") {
            opened = OpenFile(file);
        }
        if (opened.error) {
            // What was answered so far comes first, as it would on a terminal.
            writer.Flush();
            ComplainAbout(file, opened.error);
            status = kUsageOrReadFailed;
            continue;
        }
        ByteSource& source = opened.source ? *opened.source : StandardInput();
        const std::error_code readError = reader.ReadLines(
            source, [&writer](std::string_view line) { return writer.Answer(line); },
            [&writer] { writer.Flush(); });
        if (writer.Error()) {
            return WriteFailure(writer.Error());
        }
        if (readError) {
            writer.Flush();
            ComplainAbout(file, readError);
            status = kUsageOrReadFailed;
        }
    }
    return writer.Flush() ? status : WriteFailure(writer.Error());
}

int Run(std::span<const char* const> arguments) {
    const Command command = ParseCommandLine(arguments);
    switch (command.action) {  // GCOVR_EXCL_BR_LINE: no value outside the enum's
        case Action::kHelp:
            return Print(HelpText());
        case Action::kVersion:
            return Print(VersionText());
        case Action::kUsageError:
            Complain(command.error + "\nTry 'zelqua-query --help' for more information.");
            return kUsageOrReadFailed;
        case Action::kQuery:
            break;
    }
    return AnswerFiles(command);
}

}  // namespace

}  // namespace zelqua::console

int main(int argc, char** argv) {
    const std::span<const char* const> all(argv, static_cast<std::size_t>(argc));
    return zelqua::console::Run(all.subspan(1));
}
