// The general error report in Qt's message box: its title from this
// program's name, and a message too long for the screen shortened, with the
// whole text in the box's details. A box for a message of a mebibyte of
// characters must appear promptly (the time is printed). Its buttons speak
// Chinese, as the window does, whatever the locale. The text and title rules
// themselves are tested with the other window's in tests/form.

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTextEdit>

#include "error_report.h"
#include "ui_test_main.h"

namespace {

// Shows the box, waits until it is on screen and painted, then closes it.
class ShowingPresenter {
  public:
    ShowingPresenter()
        : previous_(zelqua::SetErrorBoxPresenter([this](QMessageBox& box) { Present(box); })) {}
    ~ShowingPresenter() { zelqua::SetErrorBoxPresenter(std::move(previous_)); }
    ShowingPresenter(const ShowingPresenter&) = delete;
    ShowingPresenter& operator=(const ShowingPresenter&) = delete;
    ShowingPresenter(ShowingPresenter&&) = delete;
    ShowingPresenter& operator=(ShowingPresenter&&) = delete;

    bool exposed = false;
    QString text;
    QString details;
    QStringList buttons;  // their texts, as the box opens
    qint64 detailsMs = -1;
    QSize size;

  private:
    void Present(QMessageBox& box) {
        box.show();
        exposed = QTest::qWaitForWindowExposed(&box);
        box.grab();  // one full paint
        text = box.text();
        size = box.size();
        for (QAbstractButton* button : box.buttons()) {
            buttons.append(button->text());
        }
        QElapsedTimer timer;
        timer.start();
        for (QAbstractButton* button : box.buttons()) {
            if (box.buttonRole(button) == QMessageBox::ActionRole) {
                button->click();  // "Show Details..."
                auto* detailsText = box.findChild<QTextEdit*>();
                if (detailsText != nullptr && detailsText->isVisible()) {
                    box.grab();
                    detailsMs = timer.elapsed();
                    details = box.detailedText();
                }
            }
        }
        box.done(QMessageBox::Ok);
    }

    zelqua::ErrorBoxPresenter previous_;
};

QString Message(const QString& entry) {
    return u'\'' + entry + QStringLiteral("' is not a valid floating point value");
}

}  // namespace

class ErrorReportTest : public QObject {
    Q_OBJECT

  private slots:
    void title_ofThisProgram() {
        QCOMPARE(zelqua::ApplicationTitle(), QStringLiteral("error_report_test"));
    }

    // The report for a conversion error of a mebibyte of blanks: a real box,
    // shown and painted, with the short text and the whole text in its details.
    void hugeMessage_boxAppearsPromptly_fullTextInDetails_data() {
        QTest::addColumn<QChar>("character");
        QTest::newRow("blanks") << QChar(u' ');
        QTest::newRow("digits") << QChar(u'9');
    }

    void hugeMessage_boxAppearsPromptly_fullTextInDetails() {
        QFETCH(QChar, character);
        ZELQUA_NEED_QT_CHINESE_TEXTS();
        const QString message = Message(QString(qsizetype{1} << 20, character));
        ShowingPresenter presenter;
        QElapsedTimer timer;
        timer.start();
        zelqua::ReportError(message);
        const qint64 totalMs = timer.elapsed();
        qInfo(
            "1 Mi-character message: box shown and painted in %lld ms, "
            "its details opened and painted in %lld ms (both included in %lld ms)",
            totalMs - std::max<qint64>(presenter.detailsMs, 0), presenter.detailsMs, totalMs);

        QVERIFY(presenter.exposed);
        QVERIFY(presenter.text.size() <= zelqua::kMaxShownCharacters + 1);
        QVERIFY(presenter.text.startsWith(u'\''));
        QVERIFY(presenter.text.contains(u'\x2026'));
        QVERIFY(presenter.text.endsWith(QStringLiteral("' is not a valid floating point value.")));
        QCOMPARE(presenter.details, message + u'.');
        QVERIFY(presenter.detailsMs >= 0);
        QCOMPARE(presenter.buttons,
                 QStringList({QStringLiteral("确定"), QStringLiteral("显示详情...")}));
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        QVERIFY(presenter.size.width() <= screen.width());
        QVERIFY(presenter.size.height() <= screen.height());
        QVERIFY(totalMs < 30000);  // a sanity bound only
    }

    // Blanks typed or pasted before a tab: a few hundred of any character that
    // breaks a line in the box would make it taller than the screen.
    void manyLineBreaks_boxFitsTheScreen_data() {
        QTest::addColumn<QChar>("lineBreak");
        QTest::newRow("LF") << QChar(u'\n');
        QTest::newRow("CR") << QChar(u'\r');
        QTest::newRow("line separator") << QChar(u'\x2028');
        QTest::newRow("paragraph separator") << QChar(u'\x2029');
    }

    void manyLineBreaks_boxFitsTheScreen() {
        QFETCH(QChar, lineBreak);
        ShowingPresenter presenter;
        zelqua::ReportError(Message(QString(400, lineBreak)));
        QVERIFY(presenter.exposed);
        QCOMPARE_LE(presenter.size.height(),
                    QGuiApplication::primaryScreen()->availableSize().height());
    }

    void shortMessage_boxHasNoDetails() {
        ZELQUA_NEED_QT_CHINESE_TEXTS();
        ShowingPresenter presenter;
        zelqua::ReportError(Message(QStringLiteral("   ")));
        QVERIFY(presenter.exposed);
        QCOMPARE(presenter.text, QStringLiteral("'   ' is not a valid floating point value."));
        QCOMPARE(presenter.details, QString());
        QCOMPARE(presenter.buttons, QStringList(QStringLiteral("确定")));
    }
};

ZELQUA_UI_TEST_MAIN(ErrorReportTest)

#include "error_report_test.moc"
