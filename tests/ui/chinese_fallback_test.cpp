// The notes label's Chinese, in Tahoma, which has none, comes from the Ming
// face as on Windows, even where fontconfig offers another Chinese face first:
// this test runs under a font configuration of its own (FONTCONFIG_FILE) that
// prefers WenQuanYi Micro Hei, whose taller lines would no longer fit the label.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

#include "Unit1.h"
#include "ming_face.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"

namespace {

const QString kMing = QString::fromUtf8(zelqua::kMingFace);
const QString kOtherChinese = QStringLiteral("WenQuanYi Micro Hei");

// The faces that draw the Han characters of the text in the font.
QStringList FacesOfHan(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QRawFont raw = run.rawFont();
        // A run's glyphs come from one face: the Han ones are those that this
        // face has for some Han character of the text.
        for (const QChar c : text) {
            if (c.script() == QChar::Script_Han &&
                glyphs.contains(raw.glyphIndexesForString(QString(c)).value(0))) {
                faces.append(raw.familyName());
                break;
            }
        }
    }
    faces.removeDuplicates();
    return faces;
}

}  // namespace

class ChineseFallbackTest : public QObject {
    Q_OBJECT

  private slots:
    // Without this the test would prove nothing: a Chinese text in a font
    // with no Chinese of its own is drawn in the other face here.
    void fontconfigOffersTheOtherChineseFaceFirst() {
        QCOMPARE(FacesOfHan(QStringLiteral("说明"), QFont(QStringLiteral("sans-serif"))),
                 QStringList{kOtherChinese});
    }

    void notesLabelDrawsItsChineseInTheMingFace() {
        const zelqua::qt::TForm1 form;
        const QLabel& notes = *form.Controls().Label4;
        QCOMPARE(QFontInfo(notes.font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(FacesOfHan(notes.text(), notes.font()), QStringList{kMing});
    }
};

ZELQUA_UI_TEST_MAIN(ChineseFallbackTest)

#include "chinese_fallback_test.moc"
