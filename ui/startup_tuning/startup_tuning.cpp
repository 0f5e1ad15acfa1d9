#include "startup_tuning/startup_tuning.h"

#include <QtGui/private/qfontdatabase_p.h>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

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
