#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <span>

namespace zelqua {

namespace {

QStringList Arguments(std::span<char*> argv) {
    QStringList arguments;
    for (const char* argument : argv) {
        arguments.append(QString::fromLocal8Bit(argument));
    }
    return arguments;
}

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

std::optional<int> AnswerOnTerminal(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("zelqua"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELQUA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens a window that tells whether a year is a leap year.\n"
                       "Qt's own options, such as -platform, are accepted too."));
    // Qt's options are words after a single dash: -platform is not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all promises Qt's options, which are not listed.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // What the parser does not know is Qt's to judge, not an error here.
    parser.parse(Arguments({argv, static_cast<std::size_t>(argc)}));
    if (parser.isSet(help)) {
        // The usage line names the program as it was started.
        const QCoreApplication application(argc, argv);
        Print(parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(QStringLiteral("zelqua (Zelqua) " ZELQUA_VERSION "\n"));
        return 0;
    }
    return std::nullopt;
}

}  // namespace zelqua
