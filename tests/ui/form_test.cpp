// Form1 as it must look: the window's settings and every control's, the tab
// order and the first focus, the fonts as they resolve on this system, and
// the icon.

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <limits>

#include "Unit1.h"
#include "ming_face.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"
#include "year_query.h"

namespace {

const QColor kGreen(0, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
// clWindowText: the system's colour, which the form leaves alone.
const QColor kWindowText;

// 宋体 as this build's copy of the form names it.
const QString kMing = QString::fromUtf8(zelqua::kMingFace);

const QString kNotes = QStringLiteral(
    "说明：\n"
    "        1.录入的年份只能是-2147483647至2147483647\n"
    "           之间的整数。\n"
    "        2.录入负的年份表示是公元前的年份。");

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The palette role a control draws its text with.
QPalette::ColorRole TextRole(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        return QPalette::Text;
    }
    if (qobject_cast<const QPushButton*>(widget) != nullptr) {
        return QPalette::ButtonText;
    }
    return QPalette::WindowText;
}

QList<QWidget*> ChildWidgets(const QWidget* parent) {
    QList<QWidget*> widgets;
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widgets.append(widget);
        }
    }
    return widgets;
}

// True when every character of the text gets a real glyph from the font or
// its fallbacks, never the missing-glyph box (glyph 0).
bool EveryGlyphIsReal(const QString& text, const QFont& font, QString* missing) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    bool real = true;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) {
                *missing += run.rawFont().familyName() + u' ';
                real = false;
            }
        }
    }
    return real;
}

// Something done to the shown window from outside.
using WindowChange = std::function<void(QWidget&)>;

}  // namespace

Q_DECLARE_METATYPE(WindowChange)

class FormTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt's default palette gives the window and the button face one colour, so
    // the form is shown under one where they differ, as on many desktops, to
    // tell which of the two its background takes.
    void initTestCase() {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Button, QColor(212, 208, 200));
        palette.setColor(QPalette::Window, QColor(255, 255, 255));
        QApplication::setPalette(palette);
        applicationFont_ = QApplication::font();
    }

    void init() {
        form_ = ShowActiveForm();
        QVERIFY(form_ != nullptr);
    }
    void cleanup() { form_.reset(); }

    void window() {
        QWidget& form = *form_;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(QByteArray(form.metaObject()->className()), QByteArray("zelqua::qt::TForm1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("ZelquaV1.1  by Tormi"));
        QCOMPARE(form.pos(), QPoint(353, 229));
        QCOMPARE(form.size(), QSize(351, 264));
        QCOMPARE(form.minimumSize(), QSize(351, 264));
        QCOMPARE(form.maximumSize(), QSize(351, 264));

        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        QCOMPARE(form.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(form.font().pixelSize(), 13);
        QCOMPARE(form.palette().color(QPalette::WindowText), kBlue);
    }

    // Whatever comes after the window, such as Qt's own dialogs, finds the
    // application font as it was, and so follows the desktop's.
    void window_leavesTheApplicationFontAsItWas() {
        QCOMPARE(QApplication::font(), applicationFont_);
        QCOMPARE(QApplication::font().resolveMask(), applicationFont_.resolveMask());
    }

    void window_keepsItsSizeAndNormalState_data() {
        QTest::addColumn<WindowChange>("change");
        QTest::newRow("resized") << WindowChange([](QWidget& form) { form.resize(500, 400); });
        QTest::newRow("maximized") << WindowChange([](QWidget& form) { form.showMaximized(); });
        QTest::newRow("full screen") << WindowChange([](QWidget& form) { form.showFullScreen(); });
    }

    void window_keepsItsSizeAndNormalState() {
        QFETCH(WindowChange, change);
        change(*form_);
        QCOMPARE(form_->windowState() & ~Qt::WindowActive, Qt::WindowStates());
        QCOMPARE(form_->size(), QSize(351, 264));
    }

    void controls_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("childIndex");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("Label4") << "Form1" << 0 << "QLabel" << QRect(24, 192, 295, 56) << kNotes
                                << "Tahoma" << 12 << kTeal;
        QTest::newRow("GroupBox1") << "Form1" << 1 << "QGroupBox" << QRect(24, 16, 297, 161)
                                   << QString() << "Tahoma" << 13 << kBlue;
        QTest::newRow("Label1") << "GroupBox1" << 0 << "QLabel" << QRect(59, 36, 65, 13)
                                << "查询年份：" << kMing << 13 << kGreen;
        QTest::newRow("Label2") << "GroupBox1" << 1 << "QLabel" << QRect(59, 72, 65, 13)
                                << "查询结果：" << kMing << 13 << kGreen;
        QTest::newRow("Label3") << "GroupBox1" << 2 << "QLabel" << QRect(128, 72, 7, 13)
                                << QString() << kMing << 13 << kYellow;
        QTest::newRow("Edit1") << "GroupBox1" << 3 << "QLineEdit" << QRect(128, 32, 97, 21)
                               << QString() << kMing << 13 << kWindowText;
        QTest::newRow("Button1") << "GroupBox1" << 4 << "QPushButton" << QRect(64, 112, 75, 25)
                                 << "查询" << kMing << 13 << kWindowText;
        QTest::newRow("Button2") << "GroupBox1" << 5 << "QPushButton" << QRect(176, 112, 75, 25)
                                 << "退出" << kMing << 13 << kWindowText;
    }

    void controls() {
        QFETCH(QString, parent);
        QFETCH(int, childIndex);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);

        auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(ChildWidgets(widget->parentWidget()).indexOf(widget), childIndex);
        QCOMPARE(QByteArray(widget->metaObject()->className()), kind.toLatin1());
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->property(kind == "QGroupBox" ? "title" : "text").toString(), text);
        QCOMPARE(widget->font().family(), face);
        QCOMPARE(widget->font().pixelSize(), pixels);
        const QColor expected =
            colour.isValid() ? colour : QApplication::palette().color(TextRole(widget));
        QCOMPARE(widget->palette().color(TextRole(widget)), expected);
        QCOMPARE(widget->palette().color(QPalette::Inactive, TextRole(widget)), expected);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Labels draw their text at the top left and fill no background.
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            QVERIFY(!label->autoFillBackground());
            // A label cut short shows no error: its last line is simply missing.
            // How much room the text needs depends on the faces it is drawn in.
            ZELQUA_NEED_FACE("Tahoma", "fonts-wine");
            ZELQUA_NEED_FACE(kMing, "fonts-arphic-uming");
            const QSize needed = label->sizeHint();
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(QStringLiteral("its text needs %1 x %2")
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
    }

    void label4_notesAreFourLinesWithTheirLeadingSpaces() {
        const QString notes = form_->Controls().Label4->text();
        // Lines end in LF, the line break of Qt's labels.
        const QStringList lines = notes.split(u'\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("说明："));
        QCOMPARE(lines[1],
                 QString(8, u' ') + QStringLiteral("1.录入的年份只能是-2147483647至2147483647"));
        QCOMPARE(lines[2], QString(11, u' ') + QStringLiteral("之间的整数。"));
        QCOMPARE(lines[3], QString(8, u' ') + QStringLiteral("2.录入负的年份表示是公元前的年份。"));
    }

    void edit1_hasNoLengthLimit() {
        QCOMPARE(form_->Controls().Edit1->maxLength(), std::numeric_limits<int>::max());
    }

    void buttons_areNeitherDefaultNorAutoDefault() {
        for (QPushButton* button : {form_->Controls().Button1, form_->Controls().Button2}) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void focus_startsInEdit1_andTabRunsEdit1Button1Button2() {
        const Ui::TForm1& ui = form_->Controls();
        QCOMPARE(QApplication::focusWidget(), ui.Edit1);
        QCOMPARE(ui.GroupBox1->focusPolicy(), Qt::NoFocus);
        const QList<QWidget*> expected = {ui.Button1, ui.Button2, ui.Edit1, ui.Button1};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The faces that the names stand for on this system: Tahoma (Wine's
    // Tahoma-compatible sans) and, for 宋体 and for Chinese in Tahoma, a Ming face.
    void fonts_resolveToInstalledFacesOfTheSameKind() {
        ZELQUA_NEED_FACE("Tahoma", "fonts-wine");
        ZELQUA_NEED_FACE(kMing, "fonts-arphic-uming");
        const Ui::TForm1& ui = form_->Controls();
        QCOMPARE(QFontInfo(form_->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(ui.Label4->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(ui.Label4->font()).pixelSize(), 12);
        QCOMPARE(QFontInfo(ui.Label1->font()).family(), QStringLiteral("AR PL UMing CN"));
        QCOMPARE(QFontInfo(ui.Label1->font()).pixelSize(), 13);
        QCOMPARE(QFontInfo(ui.Edit1->font()).family(), QStringLiteral("AR PL UMing CN"));
    }

    // Every Chinese text of the window, the seven result lines included, gets
    // real glyphs in the font it is shown in.
    void fonts_everyTextRendersWithRealGlyphs() {
        ZELQUA_NEED_FACE("Tahoma", "fonts-wine");
        ZELQUA_NEED_FACE(kMing, "fonts-arphic-uming");
        const Ui::TForm1& ui = form_->Controls();
        QList<std::pair<QString, QFont>> texts = {
            {ui.Label1->text(), ui.Label1->font()},   {ui.Label2->text(), ui.Label2->font()},
            {ui.Label4->text(), ui.Label4->font()},   {ui.Button1->text(), ui.Button1->font()},
            {ui.Button2->text(), ui.Button2->font()}, {QStringLiteral("2000"), ui.Edit1->font()},
        };
        namespace m = zelqua::messages;
        for (const std::string_view message :
             {m::kEmpty, m::kLoneMinus, m::kNotInteger, m::kOutOfRange, m::kYearZero, m::kLeap,
              m::kCommon}) {
            texts.append({Utf8(message), ui.Label3->font()});
        }
        for (const auto& [text, font] : texts) {
            QString missing;
            QVERIFY2(EveryGlyphIsReal(text, font, &missing),
                     qPrintable(text + QStringLiteral(": no glyph in ") + missing));
        }
    }

    // MAINICON: the window shows the icon compiled into the program, in every
    // size of the icon file, each from its 32-bit image.
    void icon_holdsEverySizeFromTheResource() {
        const QIcon icon = form_->windowIcon();
        QVERIFY(!icon.isNull());
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        const QList<QSize> expected = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {128, 128}};
        QCOMPARE(sizes, expected);
        QCOMPARE(QDir(QStringLiteral(":/MAINICON")).count(), expected.size());
        for (const QSize size : expected) {
            // Both premultiplied, as the ICO reader gives them, so that
            // rounding cannot differ.
            const QImage shown =
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage drawn =
                QImage(QStringLiteral(ZELQUA_SOURCE_DIR "/res/zelqua-%1.png").arg(size.width()))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown.size(), size);
            QVERIFY2(shown == drawn,
                     qPrintable(
                         QStringLiteral("%1 px differs from res/zelqua-%1.png").arg(size.width())));
        }
    }

    // GroupBox1 draws the frame of the application's style, pixel for pixel:
    // drawn beside a group box of the same size, font and palette that the
    // style draws itself, without the controls in it.
    void groupBox1_framesAsTheStyleDoes() {
        QGroupBox& shown = *form_->Controls().GroupBox1;
        QGroupBox plain;
        plain.setGeometry(shown.geometry());
        plain.setFont(shown.font());
        plain.setPalette(shown.palette());
        QCOMPARE(WidgetAlone(shown), WidgetAlone(plain));
    }

  private:
    static QImage WidgetAlone(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget.render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    }

    QFont applicationFont_;
    std::unique_ptr<zelqua::qt::TForm1> form_;
};

ZELQUA_UI_TEST_MAIN(FormTest)

#include "form_test.moc"
