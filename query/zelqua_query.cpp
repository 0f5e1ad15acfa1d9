// Runs the year query on its own: one entry per input line, one answer per
// output line, so that the query can be checked against any table of cases.
#include <iostream>
#include <string>
#include <string_view>

#include "console_streams.h"
#include "year_query.h"

namespace {

std::string_view ColourName(const zelqua::Rgb& colour) {
    return colour == zelqua::kBlue ? "blue" : "red";
}

void Answer(std::string_view rawText, std::ostream& out) {
    try {
        const zelqua::ResultLine line = zelqua::QueryYear(rawText);
        out << ColourName(line.colour) << '\t' << line.text << '\n';
    } catch (const zelqua::ConversionError& error) {
        out << "error\t" << error.Message() << '\n';
    }
    out.flush();
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    const zelqua::ConsoleStreams streams;
    std::string line;
    // A CR before the LF is part of the entry, as a pasted CR would be in the
    // field, so lines are split on LF alone.
    while (std::getline(std::cin, line)) {
        Answer(line, std::cout);
    }
    return 0;
}
