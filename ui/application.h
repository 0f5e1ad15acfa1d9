#pragma once

#include <QApplication>

namespace zelqua {

// The application object: sets up the fonts that the form names, Qt's own
// texts in Chinese and the program's icon, and keeps QApplication::notify as
// the backstop of the general error report for any error that escapes an
// event handler without passing RunHandler.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelqua
