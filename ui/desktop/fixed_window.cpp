#include "desktop/fixed_window.h"

#include <xcb/xcb.h>
#include <QEvent>
#include <QGuiApplication>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdint>

namespace zelqua::desktop {

namespace {

constexpr Qt::WindowStates kRefusedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Asks the X server for a size alone. Once a program has placed its window,
// Qt names the place it last heard of in every request for a size; a window
// manager that maximizes in steps (fluxbox) may carry out such a request only
// after it has put the window back itself, and the window would move to where
// a step stood. Elsewhere, a platform without positions, Qt's resize asks the
// same.
void RequestSizeAlone(QWidget& window, QSize size) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window.windowHandle() == nullptr) {
        window.resize(size);
        return;
    }
    const qreal ratio = window.windowHandle()->devicePixelRatio();
    const std::array<std::uint32_t, 2> pixels = {
        static_cast<std::uint32_t>(qRound(size.width() * ratio)),
        static_cast<std::uint32_t>(qRound(size.height() * ratio))};
    xcb_connection_t* connection = x11->connection();
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, pixels.data());
    xcb_flush(connection);
}

class FixedWindow : public QObject {
  public:
    explicit FixedWindow(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            switch (event->type()) {
                case QEvent::Show:
                    ActivateOnFirstShow(*event);
                    break;
                case QEvent::WindowStateChange:
                    RefuseMaximizedState();
                    break;
                case QEvent::Resize:
                    KeepFixedSize();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void ActivateOnFirstShow(const QEvent& event) {
        if (!shownBefore_ && !event.spontaneous()) {
            shownBefore_ = true;
            window_.activateWindow();
        }
    }

    void RefuseMaximizedState() {
        if ((window_.windowState() & kRefusedStates) != 0) {
            window_.setWindowState(window_.windowState() & ~kRefusedStates);
            KeepFixedSize();
        }
    }

    void KeepFixedSize() {
        if (window_.size() != window_.minimumSize()) {
            RequestSizeAlone(window_, window_.minimumSize());
        }
    }

    QWidget& window_;
    bool shownBefore_ = false;
};

}  // namespace

void HoldAsDeclared(QWidget& window) { window.installEventFilter(new FixedWindow(window)); }

}  // namespace zelqua::desktop
