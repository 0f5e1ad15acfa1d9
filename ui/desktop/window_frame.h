#pragma once

#include <QWidget>

class QDialog;

namespace zelqua::desktop {

// A window frame of the program's own, for a compositor that draws none: the
// icon and title, a minimize and a close button, and a title bar that moves
// the window when dragged. There is no maximize button and nothing else that
// maximizes, since the window has a fixed size. The content keeps its size and
// pixels inside the frame, as under a window manager's frame; closing it
// closes the frame. The frame holds the content as its child while it exists.
class WindowFrame : public QWidget {
    Q_OBJECT

  public:
    explicit WindowFrame(QWidget& content);
    ~WindowFrame() override;

    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;
    WindowFrame(WindowFrame&&) = delete;
    WindowFrame& operator=(WindowFrame&&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget& content_;
};

// Shows DIALOG in a frame of the program's own and waits until it is done, as
// QDialog::exec() does with the dialog alone. The frame's close button
// rejects the dialog, as a window manager's would.
void ExecInFrame(QDialog& dialog);

}  // namespace zelqua::desktop
