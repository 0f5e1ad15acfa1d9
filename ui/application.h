#pragma once

#include <QApplication>

namespace zelqua {

// In a Wayland session that offers Xwayland too, the window runs through
// Xwayland unless the user names a platform (QT_QPA_PLATFORM, -platform).
// To be called before the application object is made.
void PreferXwaylandInWaylandSession();

// The application object: sets up the fonts that the form names, the
// program's icon and the style's pictures, and keeps QApplication::notify as
// the backstop of the general error report for any error that escapes an
// event handler without passing RunHandler.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelqua
