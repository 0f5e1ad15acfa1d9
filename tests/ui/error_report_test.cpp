// The general error report's pieces: the box text's full stop, the title
// from the executable's name, and the shortening of a message too long for
// the screen, with the whole text in the box's details. A box for a message of
// a mebibyte of characters must appear promptly (the time is printed). Its
// buttons speak Chinese, as the window does, whatever the locale.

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
    void boxText_addsFullStopWhenLastCharacterIsAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "value"
                                << "value.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("comma, below") << "a,"
                                      << "a,";
        QTest::newRow("slash, above") << "a/"
                                      << "a/.";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("tab") << "a\t"
                             << "a\t";
        QTest::newRow("Chinese") << "闰"
                                 << "闰.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("NUL inside")
            << QString::fromUtf8("a\0b", 3) << QString::fromUtf8("a\0b.", 4);
    }

    void boxText_addsFullStopWhenLastCharacterIsAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(zelqua::ErrorBoxText(message), text);
    }

    void title_isExecutableNameCutAtFirstFullStop_restInLowerCase_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "/usr/bin/zelqua"
                                 << "zelqua";
        QTest::newRow("Windows name") << "C:/Program/ZELQUA.EXE"
                                      << "Zelqua";
        QTest::newRow("first full stop") << "/opt/ZelquaV1.1.exe"
                                         << "Zelquav1";
        QTest::newRow("folder with a dot") << "/home/a.b/Tool"
                                           << "Tool";
        QTest::newRow("no folder") << "MyApp"
                                   << "Myapp";
        QTest::newRow("leading dot") << "/x/.hidden"
                                     << "";
    }

    void title_isExecutableNameCutAtFirstFullStop_restInLowerCase() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(zelqua::TitleFromExecutable(path), title);
    }

    void title_ofThisProgram() {
        QCOMPARE(zelqua::ApplicationTitle(), QStringLiteral("error_report_test"));
    }

    void shortening_leavesWhatFitsAlone() {
        const QString fits =
            Message(QString(zelqua::kMaxShownCharacters - Message(QString()).size(), u' '));
        QCOMPARE(fits.size(), zelqua::kMaxShownCharacters);
        QCOMPARE(zelqua::ShortenedForBox(fits), fits);
        const QString lines =
            QString(QStringLiteral("line\n")).repeated(zelqua::kMaxShownLines - 1);
        QCOMPARE(zelqua::ShortenedForBox(lines), lines);
        // One character or one line more is too much.
        QVERIFY(zelqua::ShortenedForBox(fits + u' ').contains(u'\x2026'));
        QVERIFY(zelqua::ShortenedForBox(lines + u'\n').contains(u'\x2026'));
    }

    void shortening_keepsBothEndsAroundAnEllipsis() {
        const QString text = QStringLiteral("'") + QString(5000, u'7') +
                             QStringLiteral("' is not a valid floating point value.");
        const QString shown = zelqua::ShortenedForBox(text);
        QVERIFY(shown.size() <= zelqua::kMaxShownCharacters + 1);
        QCOMPARE(shown.count(u'\x2026'), 1);
        const qsizetype cut = shown.indexOf(u'\x2026');
        QVERIFY(text.startsWith(shown.left(cut)));
        QVERIFY(text.endsWith(shown.mid(cut + 1)));
        QVERIFY(shown.endsWith(QStringLiteral("' is not a valid floating point value.")));
        QVERIFY(shown.startsWith(QStringLiteral("'7777")));
    }

    void shortening_limitsLines() {
        const QString text = QString(QStringLiteral("a\n")).repeated(500);
        const QString shown = zelqua::ShortenedForBox(text);
        QVERIFY(shown.count(u'\n') < zelqua::kMaxShownLines);
        QVERIFY(shown.contains(u'\x2026'));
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
