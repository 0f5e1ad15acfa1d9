#include "error_report.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTextEdit>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zelqua {

namespace {

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = [](QMessageBox& box) { box.exec(); };
    return presenter;
}

QString FromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string_view Utf16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// Puts the whole text in the box's details area. A text edit lays out a huge
// text as slowly as the box's label would, even while the details are hidden,
// so the area holds the shortened text until its button opens it. Only lines
// left unwrapped are laid out in linear time whatever they hold: wrapping at
// word boundaries takes minutes over a mebibyte of digits, and Qt 6.8's
// wrapping anywhere as long over a mebibyte of blanks after a word.
void AttachDetails(QMessageBox& box, const QString& shown, const QString& text) {
    box.setDetailedText(shown);
    auto* details = box.findChild<QTextEdit*>();
    if (details == nullptr) {
        return;
    }
    details->setLineWrapMode(QTextEdit::NoWrap);
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            QObject::connect(button, &QAbstractButton::clicked, details,
                             [details, text, filled = false]() mutable {
                                 if (!filled) {
                                     filled = true;
                                     details->setPlainText(text);
                                 }
                             });
        }
    }
}

}  // namespace

QString ApplicationTitle() {
    return FromUtf16(TitleFromExecutable(Utf16(QCoreApplication::applicationFilePath())));
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ReportError(QStringView message) {
    const std::u16string text = ErrorBoxText(Utf16(message));
    const QString shown = FromUtf16(ShortenedForBox(text));

    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(ApplicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    box.setStandardButtons(QMessageBox::Ok);
    if (static_cast<std::size_t>(shown.size()) != text.size()) {
        AttachDetails(box, shown, FromUtf16(text));
    }
    Presenter()(box);
}

}  // namespace zelqua
