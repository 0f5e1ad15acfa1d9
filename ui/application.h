#pragma once

#include <QApplication>

namespace zelqua {

// The application object: sets up the fonts that the form names, and keeps
// QApplication::notify as the backstop of the general error report for any
// error that escapes an event handler without passing RunHandler.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Makes "Tahoma" and "宋体" resolve to installed faces of the same kind when
// the system lacks them: Wine's Tahoma-compatible sans (fonts-wine keeps it in
// a folder that fontconfig does not index) and the Ming face AR PL UMing CN
// (fonts-arphic-uming). Done once, before the first window.
void SetUpFontSubstitutes();

}  // namespace zelqua
