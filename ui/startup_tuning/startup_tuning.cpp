#include "startup_tuning/startup_tuning.h"

#include <QtGui/private/qfontdatabase_p.h>
#include <qdrawutil.h>
#include <QApplication>
#include <QChildEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <QStyleOption>
#include <QWidget>

#include "Unit1_table.h"
#include "ming_face.h"

namespace zelqua::startup_tuning {

// Qt keeps fallbacks by family, style, style hint and script; the window's
// Tahoma texts ask for the Chinese script and for the characters that all
// scripts share (digits, full-width punctuation).
void LinkTahomaToTheMingFaceAlone() {
    // The installed families alone: QFontDatabase::hasFamily would first ask
    // fontconfig for an alias of the name (1.5 M instructions).
    if (!QFontDatabase::families().contains(QString::fromUtf8(kMingFace), Qt::CaseInsensitive)) {
        return;
    }
    QCache<QtFontFallbacksCacheKey, QStringList>& fallbacks =
        QFontDatabasePrivate::ensureFontDatabase()->fallbacksCache;
    for (const QChar::Script script : {QChar::Script_Common, QChar::Script_Han}) {
        fallbacks.insert({QStringLiteral("Tahoma"), QFont::StyleNormal, QFont::AnyStyle, script},
                         new QStringList());
    }
}

namespace {

// Qt 6.4's Fusion: the frame picture, the width of its rim, and the frame's top
// below the top of a group box that has neither title nor check box.
constexpr const char* kFusionGroupBoxPicture =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr QMargins kFusionGroupBoxRim{6, 6, 6, 6};
constexpr int kUntitledFrameTop = 3;

// Qt's raster engine shares a stretched picture of 96 rows or more among
// threads that it starts for the purpose; drawn in bands of fewer rows, the
// frame starts none, and each pixel is where and what it would be.
constexpr int kRowsPerBand = 64;

QPixmap FusionGroupBoxPicture() {
    QImageReader reader(QString::fromLatin1(kFusionGroupBoxPicture), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QFont InTheYearFieldsFont(QFont font) {
    font.setFamilies({QString::fromUtf8(kMingFace)});
    font.setPixelSize(form::kControls.at(form::index::Edit1).font.pixelHeight);
    return font;
}

void DrawFrameInBands(QPainter& painter, const QRect& frame, const QPixmap& picture) {
    for (int top = frame.top(); top <= frame.bottom(); top += kRowsPerBand) {
        painter.save();
        painter.setClipRect(QRect(frame.left(), top, frame.width(), kRowsPerBand),
                            Qt::IntersectClip);
        qDrawBorderPixmap(&painter, frame, kFusionGroupBoxRim, picture);
        painter.restore();
    }
}

class FusionFrameWithoutImagePlugins : public QProxyStyle {
  public:
    FusionFrameWithoutImagePlugins()
        : QProxyStyle(QStringLiteral("fusion")), picture_(FusionGroupBoxPicture()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox || picture_.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        DrawFrameInBands(*painter, option->rect.adjusted(0, kUntitledFrameTop, 0, 0), picture_);
    }

    // An untitled box without a check box is its frame alone; Fusion would
    // first measure the empty title, which loads a font engine of the box's
    // font that nothing draws with.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr || !box->text.isEmpty() ||
            box->subControls.testFlag(SC_GroupBoxCheckBox)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        if (!box->subControls.testFlag(SC_GroupBoxFrame)) {
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*box);
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    }

  private:
    QPixmap picture_;
};

}  // namespace

void DrawFusionFrameWithoutImagePlugins(QGroupBox& groupBox) {
    if (QApplication::style()->name() != QLatin1String("fusion") || !groupBox.title().isEmpty() ||
        groupBox.isCheckable()) {
        return;
    }
    auto* style = new FusionFrameWithoutImagePlugins();
    style->setParent(&groupBox);
    groupBox.setStyle(style);
}

YearFieldFontAsApplicationFont::YearFieldFontAsApplicationFont() : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(InTheYearFieldsFont(saved_));
}

YearFieldFontAsApplicationFont::~YearFieldFontAsApplicationFont() {
    QGuiApplication::setFont(saved_);
}

InnerControlsStartInTheFieldFont::InnerControlsStartInTheFieldFont(QWidget& form)
    : form_(form), field_(InTheYearFieldsFont(QFont())) {
    form_.installEventFilter(this);
}

InnerControlsStartInTheFieldFont::~InnerControlsStartInTheFieldFont() {
    form_.removeEventFilter(this);
    for (QObject* control : form_.children()) {
        control->removeEventFilter(this);
    }
}

// A child is announced while its QWidget part is being made, before it is
// anything more, so the form's children are watched for children of their own.
bool InnerControlsStartInTheFieldFont::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = dynamic_cast<QChildEvent&>(*event).child();
        if (watched == &form_) {
            child->installEventFilter(this);
        } else if (auto* control = qobject_cast<QWidget*>(child)) {
            control->setFont(field_);
        }
    }
    return false;
}

}  // namespace zelqua::startup_tuning
