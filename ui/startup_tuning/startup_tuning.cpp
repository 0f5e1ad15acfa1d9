#include "startup_tuning/startup_tuning.h"

#include <QtGui/private/qfontdatabase_p.h>
#include <qdrawutil.h>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <QStyleOption>

#include "Unit1_table.h"
#include "ming_face.h"

namespace zelqua::startup_tuning {

// Qt keeps fallbacks by family, style, style hint and script; the window's
// Tahoma texts ask for the Chinese script and for the characters that all
// scripts share (digits, full-width punctuation).
void LinkTahomaToTheMingFaceAlone() {
    if (!QFontDatabase::hasFamily(QString::fromUtf8(kMingFace))) {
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

QPixmap FusionGroupBoxPicture() {
    QImageReader reader(QString::fromLatin1(kFusionGroupBoxPicture), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
        qDrawBorderPixmap(painter, option->rect.adjusted(0, kUntitledFrameTop, 0, 0),
                          kFusionGroupBoxRim, picture_);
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
    QFont field = saved_;
    field.setFamilies({QString::fromUtf8(kMingFace)});
    field.setPixelSize(form::kControls.at(form::index::Edit1).font.pixelHeight);
    QGuiApplication::setFont(field);
}

YearFieldFontAsApplicationFont::~YearFieldFontAsApplicationFont() {
    QGuiApplication::setFont(saved_);
}

}  // namespace zelqua::startup_tuning
