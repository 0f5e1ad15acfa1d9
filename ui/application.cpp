#include "application.h"

#include <QtGui/private/qfontdatabase_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "error_report.h"
#include "font_configuration.h"
#include "images.h"

namespace zelqua {

namespace {

constexpr const char* kMing = "AR PL UMing CN";

// The menu entry res/org.zelqua.Zelqua.desktop: a Wayland shell matches the
// window to it, and so its icon, by this name.
constexpr const char* kDesktopFileName = "org.zelqua.Zelqua";

// The characters that Tahoma lacks come from the Ming face that the
// substitution below names, and from no other face. Left to itself Qt would
// also ask fontconfig for Tahoma's fallbacks, which sorts every installed face
// by its likeness to Tahoma, before the first paint: once for the Chinese
// script and once for the characters that all scripts share (the digits, the
// full-width punctuation), for faces that the window's texts never reach. Qt
// keeps those answers by family, style, style hint and script; this gives it
// the empty ones beforehand.
void LinkTahomaToTheMingFaceAlone() {
    QCache<QtFontFallbacksCacheKey, QStringList>& fallbacks =
        QFontDatabasePrivate::ensureFontDatabase()->fallbacksCache;
    for (const QChar::Script script : {QChar::Script_Common, QChar::Script_Han}) {
        fallbacks.insert({QStringLiteral("Tahoma"), QFont::StyleNormal, QFont::AnyStyle, script},
                         new QStringList());
    }
}

// Makes "宋体" resolve to the installed Ming face AR PL UMing CN
// (fonts-arphic-uming), and Tahoma's Chinese too; Wine's Tahoma is already
// there (AddWineTahomaWhereMissing). Done once, before the first window.
void SetUpFontSubstitutes() {
    // Listing the families fills the font database, which the alias below
    // needs.
    const QStringList installed = QFontDatabase::families();
    // 宋体 is SimSun, a Song (Ming) face. As another name of the Ming face it
    // is matched at once; as a substitution it would first be looked up as a
    // face of its own and fail, and every size and script of it would then
    // have fontconfig sort all installed faces for fallbacks that a face with
    // every character of the window never needs.
    QPlatformFontDatabase::registerAliasToFontFamily(QString::fromLatin1(kMing),
                                                     QStringLiteral("宋体"));
    // Tahoma has no Chinese; Windows links it to SimSun for the characters it
    // lacks (the notes label), and so do we. Without this Qt takes whatever
    // CJK face fontconfig offers, whose taller lines no longer fit the label.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromLatin1(kMing));
    // Without the Ming face, Tahoma keeps whatever fallbacks fontconfig finds.
    if (installed.contains(QString::fromLatin1(kMing))) {
        LinkTahomaToTheMingFaceAlone();
    }
}

// The window is Chinese whatever the locale, and so are the texts that Qt
// draws itself, such as the error box's buttons.
void LoadQtChineseTexts(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace

// Through Xwayland the window opens at its own position, which a native
// Wayland client cannot choose (see the README's Wayland section).
void PreferXwaylandInWaylandSession() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    AddWineTahomaWhereMissing();
    SetUpFontSubstitutes();
    LoadQtChineseTexts(*this);
    // MAINICON is the program's icon, and so every window's, the error box's
    // too. Qt hands a window that has no icon of its own the program's as it
    // makes the window, and that once; a window's own icon would go to the
    // display a second time straight after.
    setWindowIcon(MainIcon());
    CacheStyleImages(*style());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace zelqua
