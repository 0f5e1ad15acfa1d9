#include "application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "error_report.h"
#include "fonts.h"
#include "images.h"

namespace zelqua {

namespace {

// The menu entry res/org.zelqua.Zelqua.desktop: a Wayland shell matches the
// window to it, and so its icon, by this name.
constexpr const char* kDesktopFileName = "org.zelqua.Zelqua";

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    SetUpFonts();
    LoadQtChineseTexts(*this);
    // MAINICON is every window's icon, the error box's too: Qt hands it to a
    // window without an icon of its own as it makes the window, once.
    setWindowIcon(MainIcon());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace zelqua
