// What a screen reader learns of Form1: every control is named by what the
// window shows, the captions label the year field and the result label, the
// result label is a notification read out after every query wherever the
// focus is, and Enter on the focused button presses it. What the real Orca
// makes of it is orca_test.sh's part.

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "Unit1.h"
#include "error_report.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"

namespace {

// The accessibility events sent while the test runs, as object and kind.
std::vector<std::pair<QObject*, QAccessible::Event>> g_events;

void RecordEvent(QAccessibleEvent* event) { g_events.emplace_back(event->object(), event->type()); }

// Events reach an update handler only while accessibility is active, which
// outside a test takes a screen reader asking for it over the desktop's bus.
void ListenLikeAScreenReader() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(RecordEvent);
}

qsizetype CountEvents(QObject* object, QAccessible::Event kind) {
    return std::count(g_events.cbegin(), g_events.cend(), std::make_pair(object, kind));
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The objects that the control's relations of that kind point to.
QList<QObject*> Related(QObject* control, QAccessible::Relation kind) {
    QList<QObject*> objects;
    for (const auto& [other, relation] : Accessible(control)->relations(kind)) {
        objects.append(other->object());
    }
    return objects;
}

// Every text that the window draws: the labels' and the buttons'.
QStringList TextsOnScreen(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts.append(button->text());
    }
    return texts;
}

// Takes the general error report's boxes instead of showing them.
class SilentErrorBox {
  public:
    SilentErrorBox()
        : previous_(zelqua::SetErrorBoxPresenter([this](QMessageBox& /*box*/) { ++shown; })) {}
    ~SilentErrorBox() { zelqua::SetErrorBoxPresenter(std::move(previous_)); }
    SilentErrorBox(const SilentErrorBox&) = delete;
    SilentErrorBox& operator=(const SilentErrorBox&) = delete;
    SilentErrorBox(SilentErrorBox&&) = delete;
    SilentErrorBox& operator=(SilentErrorBox&&) = delete;

    int shown = 0;

  private:
    zelqua::ErrorBoxPresenter previous_;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { ListenLikeAScreenReader(); }

    void init() {
        form_ = ShowActiveForm();
        QVERIFY(form_ != nullptr);
        g_events.clear();
    }
    void cleanup() { form_.reset(); }

    void controls_roleAndName_data() {
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        // No caption is drawn on the group box, so it has no name.
        QTest::newRow("GroupBox1") << QAccessible::Grouping << "";
        QTest::newRow("Label1") << QAccessible::StaticText << "查询年份：";
        QTest::newRow("Edit1") << QAccessible::EditableText << "查询年份：";
        QTest::newRow("Label2") << QAccessible::StaticText << "查询结果：";
        // Empty until the first query.
        QTest::newRow("Label3") << QAccessible::Notification << "";
        QTest::newRow("Button1") << QAccessible::Button << "查询";
        QTest::newRow("Button2") << QAccessible::Button << "退出";
    }

    void controls_roleAndName() {
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        auto* control = form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QCOMPARE(Accessible(control)->role(), role);
        QCOMPARE(Accessible(control)->text(QAccessible::Name), name);
    }

    // A name that the window does not show would be read out as if it did.
    void everyNameInTheWindow_isATextOnScreen() {
        const QStringList onScreen = TextsOnScreen(*form_);
        std::vector<QAccessibleInterface*> pending = {Accessible(form_.get())};
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* control = node->child(i);
                const QString name = control->text(QAccessible::Name);
                QVERIFY2(name.isEmpty() || onScreen.contains(name),
                         qPrintable(control->object()->objectName() +
                                    QStringLiteral(" is named \"") + name + u'"'));
                pending.push_back(control);
            }
        }
    }

    void captions_labelTheirControls_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("control");
        QTest::newRow("year") << "Label1"
                              << "Edit1";
        QTest::newRow("result") << "Label2"
                                << "Label3";
    }

    void captions_labelTheirControls() {
        QFETCH(QString, caption);
        QFETCH(QString, control);
        QObject* captionLabel = form_->findChild<QLabel*>(caption);
        QObject* labelled = form_->findChild<QWidget*>(control);
        QCOMPARE(Related(labelled, QAccessible::Label), QList<QObject*>{captionLabel});
        QCOMPARE(Related(captionLabel, QAccessible::Labelled), QList<QObject*>{labelled});
    }

    // Each answer is the result label's name, so that it can be read again,
    // and is read out once, also when a new year gets the same answer as the
    // last: the label looks unchanged, but it answers a new question.
    void eachAnswer_namesTheResultLabel_andIsAnnouncedOnce_data() {
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("leap, leap again, refusal, common, empty")
            << QStringList{"2000", "2004", "abc", "1900", ""}
            << QStringList{"你录入的年份是闰年！", "你录入的年份是闰年！", "不能录入整数外的字符！",
                           "你录入的年份不是闰年！", "请录入要查询的年份！"};
    }

    void eachAnswer_namesTheResultLabel_andIsAnnouncedOnce() {
        QFETCH(QStringList, years);
        QFETCH(QStringList, answers);
        const Ui::TForm1& ui = form_->Controls();
        for (qsizetype i = 0; i < years.size(); ++i) {
            g_events.clear();
            ui.Edit1->setText(years[i]);
            QTest::mouseClick(ui.Button1, Qt::LeftButton);

            QAccessibleInterface* result = Accessible(ui.Label3);
            QCOMPARE(result->text(QAccessible::Name), answers[i]);
            QCOMPARE(result->text(QAccessible::Description), answers[i]);
            QVERIFY2(CountEvents(ui.Label3, QAccessible::ObjectShow) == 1, qPrintable(years[i]));
        }
    }

    // The answer comes to the person; the focus stays where they left it.
    void queryByKeyboard_leavesTheFocusOnTheButton() {
        const Ui::TForm1& ui = form_->Controls();
        QTest::keyClicks(ui.Edit1, QStringLiteral("2000"));
        QTest::keyClick(ui.Edit1, Qt::Key_Tab);
        QTest::keyClick(ui.Button1, Qt::Key_Space);
        QCOMPARE(CountEvents(ui.Label3, QAccessible::ObjectShow), 1);
        QCOMPARE(QApplication::focusWidget(), ui.Button1);
    }

    // A conversion error leaves the label as it was: nothing new to announce.
    void conversionError_announcesNothing() {
        const Ui::TForm1& ui = form_->Controls();
        SilentErrorBox box;
        ui.Edit1->setText(QStringLiteral("   "));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        QCOMPARE(box.shown, 1);
        QCOMPARE(CountEvents(ui.Label3, QAccessible::ObjectShow), 0);
        QCOMPARE(Accessible(ui.Label3)->text(QAccessible::Name), QString());
    }

    void enterOnFocusedQuery_queries_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }

    void enterOnFocusedQuery_queries() {
        QFETCH(Qt::Key, key);
        const Ui::TForm1& ui = form_->Controls();
        ui.Edit1->setText(QStringLiteral("1900"));
        ui.Button1->setFocus();
        QTest::keyClick(ui.Button1, key);
        QCOMPARE(ui.Label3->text(), QStringLiteral("你录入的年份不是闰年！"));
        QCOMPARE(QApplication::focusWidget(), ui.Button1);
    }

    void enterOnFocusedExit_closesTheWindow() {
        const Ui::TForm1& ui = form_->Controls();
        ui.Button2->setFocus();
        QTest::keyClick(ui.Button2, Qt::Key_Return);
        QVERIFY(!form_->isVisible());
    }

    // Held down, Enter presses the button once, as space does.
    void enterHeldDown_pressesOnce() {
        const Ui::TForm1& ui = form_->Controls();
        ui.Edit1->setText(QStringLiteral("2000"));
        ui.Button1->setFocus();
        QTest::keyPress(ui.Button1, Qt::Key_Return);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(ui.Button1, &repeat);
        QApplication::sendEvent(ui.Button1, &repeat);
        QCOMPARE(CountEvents(ui.Label3, QAccessible::ObjectShow), 1);
    }

  private:
    std::unique_ptr<zelqua::qt::TForm1> form_;
};

ZELQUA_UI_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
