// What Form1 does: the Query button's answers in Label3, Enter and Esc doing
// nothing, the end of the program by Exit and by the close button, the
// conversion error reaching the general error report, and huge entries.

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <optional>

#include "Unit1.h"
#include "error_report.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"
#include "year_query.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the general error report put in its box.
struct Box {
    QString title;
    QString text;
    QString details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttonCount = 0;
    QMessageBox::StandardButtons buttons;
};

// Takes the report's boxes instead of showing them, for as long as it lives.
class BoxCatcher {
  public:
    BoxCatcher()
        : previous_(zelqua::SetErrorBoxPresenter([this](QMessageBox& box) {
              Box seen{box.windowTitle(), box.text(),           QString(),
                       box.icon(),        box.buttons().size(), box.standardButtons()};
              // The details, as the details button opens them.
              for (QAbstractButton* button : box.buttons()) {
                  if (box.buttonRole(button) == QMessageBox::ActionRole) {
                      button->click();
                      seen.details = box.detailedText();
                  }
              }
              boxes.append(seen);
          })) {}
    ~BoxCatcher() { zelqua::SetErrorBoxPresenter(std::move(previous_)); }
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;
    BoxCatcher(BoxCatcher&&) = delete;
    BoxCatcher& operator=(BoxCatcher&&) = delete;

    QList<Box> boxes;

  private:
    zelqua::ErrorBoxPresenter previous_;
};

// An object whose event handler fails, as a handler outside RunHandler might.
class Thrower : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("thrown by an event handler");
        }
        return QObject::event(event);
    }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = ShowActiveForm();
        QVERIFY(form_ != nullptr);
    }
    void cleanup() { form_.reset(); }

    void query_answersInLabel3_inTheLinesColour_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        namespace m = zelqua::messages;
        QTest::newRow("leap") << "2000" << Utf8(m::kLeap) << kBlue;
        QTest::newRow("blanks around") << " 2000 " << Utf8(m::kLeap) << kBlue;
        QTest::newRow("common") << "1900" << Utf8(m::kCommon) << kRed;
        QTest::newRow("empty") << "" << Utf8(m::kEmpty) << kRed;
        QTest::newRow("minus") << "-" << Utf8(m::kLoneMinus) << kRed;
        QTest::newRow("letters") << "abc" << Utf8(m::kNotInteger) << kRed;
        QTest::newRow("full-width digits") << "２０００" << Utf8(m::kNotInteger) << kRed;
        QTest::newRow("out of range") << "2147483648" << Utf8(m::kOutOfRange) << kRed;
        QTest::newRow("zero") << "0" << Utf8(m::kYearZero) << kRed;
        QTest::newRow("1 BC") << "-1" << Utf8(m::kLeap) << kBlue;
    }

    void query_answersInLabel3_inTheLinesColour() {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const Ui::TForm1& ui = form_->Controls();
        QCOMPARE(ui.Label3->text(), QString());
        QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), kYellow);

        // QTest types Latin-1 only; the rest is put in as an input method would.
        if (entry.toLatin1() == entry.toUtf8()) {
            QTest::keyClicks(ui.Edit1, entry);
        } else {
            ui.Edit1->insert(entry);
        }
        QTest::mouseClick(ui.Button1, Qt::LeftButton);

        QCOMPARE(ui.Label3->text(), text);
        QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), colour);
        // Sized to its text, its top-left staying where it was.
        QCOMPARE(ui.Label3->pos(), QPoint(128, 72));
        QCOMPARE(ui.Label3->size(), ui.Label3->sizeHint());
        QVERIFY(ui.Label3->width() >= ui.Label3->fontMetrics().horizontalAdvance(text));
        // The program never changes the year field.
        QCOMPARE(ui.Edit1->text(), entry);
    }

    void query_turnsBlueAfterRefusal_redAfterLeapYear_neverYellowAgain() {
        const Ui::TForm1& ui = form_->Controls();
        const QList<std::pair<QString, QColor>> steps = {
            {"abc", kRed}, {"2000", kBlue},  {"1900", kRed}, {"2004", kBlue},
            {"", kRed},    {"-2001", kBlue}, {"0", kRed},
        };
        for (const auto& [entry, colour] : steps) {
            ui.Edit1->setText(entry);
            QTest::mouseClick(ui.Button1, Qt::LeftButton);
            QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), colour);
        }
    }

    void query_byKeyboard_spaceOnButton1() {
        const Ui::TForm1& ui = form_->Controls();
        QTest::keyClicks(ui.Edit1, QStringLiteral("2000"));
        QTest::keyClick(ui.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.Button1);
        QTest::keyClick(ui.Button1, Qt::Key_Space);
        QCOMPARE(ui.Label3->text(), Utf8(zelqua::messages::kLeap));
    }

    void enterAndEscInEdit1_startNothing() {
        const Ui::TForm1& ui = form_->Controls();
        QTest::keyClicks(ui.Edit1, QStringLiteral("2000"));
        QTest::keyClick(ui.Edit1, Qt::Key_Return);
        QTest::keyClick(ui.Edit1, Qt::Key_Enter);
        QTest::keyClick(ui.Edit1, Qt::Key_Escape);
        QCOMPARE(ui.Label3->text(), QString());
        QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), kYellow);
        QVERIFY(form_->isVisible());
        QCOMPARE(ui.Edit1->text(), QStringLiteral("2000"));
    }

    void exit_endsTheEventLoopWithCode0() {
        QTimer::singleShot(
            0, this, [this] { QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton); });
        QCOMPARE(RunEventLoop(), 0);
        QVERIFY(!form_->isVisible());
    }

    // The close button and Close in the system menu reach the window as the
    // platform's close event, which QWindow::close() raises the same way.
    void closeButton_endsTheEventLoopWithCode0() {
        QTimer::singleShot(0, this, [this] { form_->windowHandle()->close(); });
        QCOMPARE(RunEventLoop(), 0);
        QVERIFY(!form_->isVisible());
    }

    void window_canBeMinimizedAndRestored() {
        form_->showMinimized();
        QVERIFY(form_->isMinimized());
        form_->showNormal();
        QVERIFY(!form_->isMinimized());
        QCOMPARE(form_->size(), QSize(351, 264));
    }

    // Three blanks: the conversion error, shown in the report's box; the
    // label keeps the last answer and the program goes on.
    void conversionError_isReported_labelUnchanged_programGoesOn() {
        const Ui::TForm1& ui = form_->Controls();
        BoxCatcher catcher;
        ui.Edit1->setText(QStringLiteral("2000"));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        const QString answer = ui.Label3->text();
        const QSize answerSize = ui.Label3->size();

        ui.Edit1->setText(QStringLiteral("   "));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);

        QCOMPARE(catcher.boxes.size(), 1);
        const Box& box = catcher.boxes.front();
        QCOMPARE(box.text, QStringLiteral("'   ' is not a valid floating point value."));
        QCOMPARE(box.title, QStringLiteral("window_test"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.details, QString());

        QCOMPARE(ui.Label3->text(), answer);
        QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), kBlue);
        QCOMPARE(ui.Label3->size(), answerSize);
        QCOMPARE(ui.Edit1->text(), QStringLiteral("   "));

        ui.Edit1->setText(QStringLiteral("1900"));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        QCOMPARE(ui.Label3->text(), Utf8(zelqua::messages::kCommon));
        QCOMPARE(catcher.boxes.size(), 1);
    }

    void conversionError_keepsTabsAsTyped() {
        BoxCatcher catcher;
        form_->Controls().Edit1->setText(QStringLiteral("2000\t"));
        QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().text,
                 QStringLiteral("'2000\t' is not a valid floating point value."));
    }

    // The real box, not the seam: it is modal, it waits for OK, and after OK
    // the window is as it was.
    void conversionError_modalBox_okReturnsToTheWindow() {
        const Ui::TForm1& ui = form_->Controls();
        ui.Edit1->setText(QStringLiteral(" "));
        std::optional<Box> seen;
        bool wasApplicationModal = false;
        QTimer finder;
        QElapsedTimer waited;
        waited.start();
        connect(&finder, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                seen = Box{box->windowTitle(), box->text(),           box->detailedText(),
                           box->icon(),        box->buttons().size(), box->standardButtons()};
                wasApplicationModal = box->windowModality() == Qt::ApplicationModal;
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            } else if (waited.elapsed() > 20000 && box != nullptr) {
                box->reject();  // never leave the test hanging
            }
        });
        finder.start(10);
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        finder.stop();

        QVERIFY(seen.has_value());
        QCOMPARE(seen->text, QStringLiteral("' ' is not a valid floating point value."));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->buttonCount, 1);
        QVERIFY(wasApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(ui.Label3->text(), QString());
        QCOMPARE(ui.Label3->palette().color(QPalette::WindowText), kYellow);
        QVERIFY(form_->isVisible());

        ui.Edit1->setText(QStringLiteral("2000"));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        QCOMPARE(ui.Label3->text(), Utf8(zelqua::messages::kLeap));
    }

    // The backstop: an error escaping any event handler that did not pass
    // RunHandler is reported by Application::notify, and the program goes on.
    void notify_reportsWhatEscapesAnyHandler() {
        BoxCatcher catcher;
        Thrower thrower;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().text, QStringLiteral("thrown by an event handler."));
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);

        form_->Controls().Edit1->setText(QStringLiteral("2000"));
        QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
        QCOMPARE(form_->Controls().Label3->text(), Utf8(zelqua::messages::kLeap));
    }

    // A mebibyte pasted into the year field, then Query: Qt takes its time to
    // hold the text; the answer itself must be prompt. Times are printed.
    void hugeEntry_oneMebibytePaste_isAnswered_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("answer");
        constexpr qsizetype kMiB = qsizetype{1} << 20;
        namespace m = zelqua::messages;
        QTest::newRow("zeros then 2000")
            << QString(kMiB - 4, u'0') + QStringLiteral("2000") << Utf8(m::kLeap);
        QTest::newRow("letters") << QString(kMiB, u'x') << Utf8(m::kNotInteger);
        QTest::newRow("digits beyond extended") << QString(kMiB, u'9') << QString();
        QTest::newRow("blanks") << QString(kMiB, u' ') << QString();
    }

    void hugeEntry_oneMebibytePaste_isAnswered() {
        QFETCH(QString, entry);
        QFETCH(QString, answer);
        PasteAndQuery(entry, answer);
    }

    void hugeEntry_tenMebibytes_noCrash() {
        constexpr qsizetype kMiB = qsizetype{1} << 20;
        PasteAndQuery(QString(10 * kMiB - 4, u'0') + QStringLiteral("1900"),
                      Utf8(zelqua::messages::kCommon));
        PasteAndQuery(QString(10 * kMiB, u'5'), QString());
    }

  private:
    // Runs the application's event loop until it ends, or fails after a while.
    static int RunEventLoop() {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        return QApplication::exec();
    }

    // Pastes the entry into the cleared year field and presses Query: the
    // answer is the expected line, or (empty answer) the error box.
    void PasteAndQuery(const QString& entry, const QString& answer) {
        const Ui::TForm1& ui = form_->Controls();
        BoxCatcher catcher;
        ui.Edit1->clear();
        QGuiApplication::clipboard()->setText(entry);
        ui.Edit1->setFocus();

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(ui.Edit1, Qt::Key_V, Qt::ControlModifier);
        const qint64 pasteMs = timer.restart();
        QCOMPARE(ui.Edit1->text().size(), entry.size());

        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        const qint64 answerMs = timer.restart();
        // The handler alone, without the focus moving from the field to the
        // button (Qt lays the field's text out again when it loses the focus).
        zelqua::RunHandler([this] { form_->Button1Click(); });
        const qint64 handlerMs = timer.elapsed();
        qInfo(
            "%lld characters: paste %lld ms; click on Query answered in %lld ms, "
            "of which the handler %lld ms",
            qint64(entry.size()), pasteMs, answerMs, handlerMs);

        if (answer.isEmpty()) {
            QCOMPARE(catcher.boxes.size(), 2);
            QVERIFY(catcher.boxes.front().text.size() <= zelqua::kMaxShownCharacters + 2);
            QCOMPARE(catcher.boxes.front().details,
                     u'\'' + entry + QStringLiteral("' is not a valid floating point value."));
        } else {
            QCOMPARE(catcher.boxes.size(), 0);
            QCOMPARE(ui.Label3->text(), answer);
            QCOMPARE(ui.Label3->pos(), QPoint(128, 72));
        }
        // A bound for a hang only: a layout that grew with the square of the
        // entry would take hours here, while a loaded machine may take half a
        // minute. How long it takes is the benchmarks' business.
        QVERIFY(answerMs < 120000);
        QVERIFY(form_->isVisible());
    }

    std::unique_ptr<zelqua::qt::TForm1> form_;
};

ZELQUA_UI_TEST_MAIN(WindowTest)

#include "window_test.moc"
