#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <string_view>
#include <utility>

#include "error_box_text.h"
#include "handler_boundary.h"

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

// Runs an event handler; whatever it throws ends in the report.
template <typename Handler>
void RunHandler(Handler&& handler) {
    CatchAtHandlerBoundary(std::forward<Handler>(handler), [](std::string_view message) {
        ReportError(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    });
}

}  // namespace zelqua
