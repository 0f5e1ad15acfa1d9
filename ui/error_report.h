#pragma once

#include <QString>
#include <QStringView>

#include <exception>
#include <functional>

#include "error_box_text.h"
#include "year_query.h"

class QMessageBox;

namespace zelqua {

// The general error report: a modal box with the error icon and a
// single OK button; after OK the program runs on. Its text and title follow
// error_box_text.h; a message too long for the box is shown shortened, and its
// details button (Qt's "Show Details...", in Chinese as Qt's own texts are)
// opens the whole text.
void ReportError(QStringView message);

// The box's title: TitleFromExecutable of this program's file.
QString ApplicationTitle();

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
