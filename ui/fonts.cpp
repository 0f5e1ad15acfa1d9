#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QString>

#include "ming_face.h"

namespace zelqua {

namespace {

constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahoma = "Tahoma";

// Only a face of that very family counts: a fontconfig alias that merely
// stands in for it does not.
bool HasFamily(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, properties);
    const bool found = faces != nullptr && faces->nfont > 0;
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// fonts-wine keeps its Tahoma in a folder that fontconfig does not index.
// Added as an application face before Qt lists the installed ones, it is
// found as an installed Tahoma would be.
void AddWineTahomaWhereMissing() {
    if (!HasFamily(kTahoma)) {
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kWineTahoma));
    }
}

}  // namespace

void SetUpFonts() {
    AddWineTahomaWhereMissing();
    // Tahoma has no Chinese; Windows links it to SimSun for the characters it
    // lacks (the notes label), and so do we. Without this Qt takes whatever
    // CJK face fontconfig offers, whose taller lines no longer fit the label.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromUtf8(kMingFace));
}

}  // namespace zelqua
