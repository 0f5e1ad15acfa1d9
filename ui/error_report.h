#pragma once

#include <QString>
#include <QStringView>

#include <exception>
#include <functional>

#include "year_query.h"

class QMessageBox;

namespace zelqua {

// The general error report: a modal box with the error icon and a
// single OK button; after OK the program runs on.
//
// Text: the message, plus "." when the code of its last character is above the
// full stop's. Title: the executable's file name without its directory, cut at
// its first full stop, every letter after the first in lower case.
//
// A message too long for the screen (a million blanks, say) would take the box
// seconds to lay out; past kMaxShownLines lines or kMaxShownCharacters
// characters the box shows the text shortened in the middle with an ellipsis,
// and its details button (Qt's "Show Details...", in Chinese as Qt's own
// texts are) opens the whole text.
void ReportError(QStringView message);

// The pieces of the report, for the tests.
QString ErrorBoxText(QStringView message);
QString TitleFromExecutable(QStringView executablePath);
QString ApplicationTitle();
QString ShortenedForBox(const QString& text);

inline constexpr qsizetype kMaxShownCharacters = 1000;
inline constexpr int kMaxShownLines = 16;

// The seam: what is done with the finished box. By default it is shown and
// waited for (exec()); a test may look at it instead. Returns the previous one.
using ErrorBoxPresenter = std::function<void(QMessageBox&)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// The boundary of an event handler: Qt must not be unwound by a C++ exception,
// so whatever the handler throws ends here, in the report.
template <typename Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        ReportError(QString::fromUtf8(error.Message()));
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(u"Unknown error");
    }
}

}  // namespace zelqua
