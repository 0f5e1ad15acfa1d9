#include "error_report.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTextEdit>

#include <utility>

namespace zelqua {

namespace {

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = [](QMessageBox& box) { box.exec(); };
    return presenter;
}

// Characters that start a new line in the box's label.
bool IsLineBreak(QChar c) {
    const char16_t code = c.unicode();
    return code == u'\n' || code == u'\r' || code == u'\v' || code == u'\f' || code == u'\x85' ||
           code == u'\x2028' || code == u'\x2029';
}

// How many characters from one end fit the budget of half the box: at most half
// of the characters and fewer than half of the lines.
qsizetype EndLength(const QString& text, bool fromStart) {
    constexpr qsizetype kCharacters = kMaxShownCharacters / 2;
    constexpr int kLines = kMaxShownLines / 2;
    int lines = 0;
    qsizetype length = 0;
    while (length < kCharacters && length < text.size()) {
        const QChar c = fromStart ? text.at(length) : text.at(text.size() - 1 - length);
        if (IsLineBreak(c) && ++lines >= kLines) {
            break;
        }
        ++length;
    }
    return length;
}

bool FitsTheBox(const QString& text) {
    if (text.size() > kMaxShownCharacters) {
        return false;
    }
    int lines = 1;
    for (const QChar c : text) {
        if (IsLineBreak(c) && ++lines > kMaxShownLines) {
            return false;
        }
    }
    return true;
}

// Puts the whole text in the box's details area. A text edit lays out a huge
// text as slowly as the box's label would, even while the details are hidden,
// so the area holds the shortened text until its button opens it. Its default
// wrapping at word boundaries takes minutes over a long unbroken run (a
// mebibyte of digits); wrapping anywhere stays linear.
void AttachDetails(QMessageBox& box, const QString& shown, const QString& text) {
    box.setDetailedText(shown);
    auto* details = box.findChild<QTextEdit*>();
    if (details == nullptr) {
        return;
    }
    details->setWordWrapMode(QTextOption::WrapAnywhere);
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

QString ErrorBoxText(QStringView message) {
    QString text = message.toString();
    if (!text.isEmpty() && text.back() > u'.') {
        text += u'.';
    }
    return text;
}

QString TitleFromExecutable(QStringView executablePath) {
    QStringView name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name = name.left(dot);
    }
    return name.left(1).toString() + name.mid(1).toString().toLower();
}

QString ApplicationTitle() { return TitleFromExecutable(QCoreApplication::applicationFilePath()); }

QString ShortenedForBox(const QString& text) {
    if (FitsTheBox(text)) {
        return text;
    }
    const qsizetype head = EndLength(text, true);
    const qsizetype tail = EndLength(text, false);
    return text.left(head) + u'\x2026' + text.right(tail);
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ReportError(QStringView message) {
    const QString text = ErrorBoxText(message);
    const QString shown = ShortenedForBox(text);

    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(ApplicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    box.setStandardButtons(QMessageBox::Ok);
    if (shown.size() != text.size()) {
        AttachDetails(box, shown, text);
    }
    Presenter()(box);
}

}  // namespace zelqua
