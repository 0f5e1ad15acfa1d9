// What a screen reader learns of Form1: every control has a name in Chinese,
// the year field and the result label taking theirs from the captions beside
// them, and every answer to a query is announced on the result label, which
// holds the answer as its description while its name stays the caption.

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

#include "Unit1.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"

namespace {

bool HasChinese(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.script() == QChar::Script_Han; });
}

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

    void controls_haveChineseNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("GroupBox1") << "闰年查询";
        QTest::newRow("Label1") << "查询年份：";
        QTest::newRow("Edit1") << "查询年份";
        QTest::newRow("Label2") << "查询结果：";
        QTest::newRow("Label3") << "查询结果";
        QTest::newRow("Button1") << "查询";
        QTest::newRow("Button2") << "退出";
    }

    void controls_haveChineseNames() {
        QFETCH(QString, name);
        auto* control = form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), name);
    }

    // A control added later without a name would be read out as its kind only.
    void everyControlInTheWindow_hasAChineseName() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
        std::vector<QAccessibleInterface*> pending = {window};
        int controls = 0;
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* control = node->child(i);
                const QString name = control->text(QAccessible::Name);
                QVERIFY2(HasChinese(name),
                         qPrintable(control->object()->objectName() +
                                    QStringLiteral(" is named \"") + name + u'"'));
                pending.push_back(control);
                ++controls;
            }
        }
        QCOMPARE(controls, 8);
    }

    // Each query is announced once, also when a new year gets the same answer
    // as the last: the label looks unchanged, but it answers a new question.
    void eachAnswer_isAnnouncedOnTheResultLabel() {
        const Ui::TForm1& ui = form_->Controls();
        const std::pair<const char*, QString> queries[] = {
            {"2000", QStringLiteral("你录入的年份是闰年！")},
            {"2004", QStringLiteral("你录入的年份是闰年！")},
            {"abc", QStringLiteral("不能录入整数外的字符！")},
            {"1900", QStringLiteral("你录入的年份不是闰年！")},
            {"", QStringLiteral("请录入要查询的年份！")},
        };
        for (const auto& [year, answer] : queries) {
            g_events.clear();
            ui.Edit1->setText(QString::fromLatin1(year));
            QTest::mouseClick(ui.Button1, Qt::LeftButton);

            QAccessibleInterface* result = QAccessible::queryAccessibleInterface(ui.Label3);
            QCOMPARE(result->text(QAccessible::Description), answer);
            QCOMPARE(result->text(QAccessible::Name), QStringLiteral("查询结果"));
            QVERIFY2(CountEvents(ui.Label3, QAccessible::DescriptionChanged) == 1, year);
        }
    }

  private:
    std::unique_ptr<zelqua::TForm1> form_;
};

ZELQUA_UI_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
