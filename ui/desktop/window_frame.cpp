#include "desktop/window_frame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace zelqua::desktop {

namespace {

// A title bar as tall as that of Qt's own frame on Wayland, and a thin border.
constexpr int kTitleBarHeight = 30;
constexpr int kBorder = 1;
constexpr int kIconSize = 16;
constexpr int kButtonSize = 24;
constexpr int kPadding = 6;

// The title bar in the desktop's colours: the selection's while the window is
// active, a plain frame colour while it is not.
QColor TitleBackground(const QWidget& widget) {
    return widget.palette().color(widget.isActiveWindow() ? QPalette::Highlight : QPalette::Mid);
}

QColor TitleInk(const QWidget& widget) {
    return widget.palette().color(widget.isActiveWindow() ? QPalette::HighlightedText
                                                          : QPalette::WindowText);
}

enum class Glyph { Minimize, Close };

// A title-bar button: its glyph drawn in the title's ink, tinted under the
// pointer. Only the pointer uses it: the keyboard stays with the content.
class TitleButton : public QAbstractButton {
  public:
    TitleButton(Glyph glyph, const QString& name, QWidget* parent)
        : QAbstractButton(parent), glyph_(glyph) {
        setFixedSize(kButtonSize, kButtonSize);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setToolTip(name);
        setAccessibleName(name);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QColor ink = TitleInk(*this);
        if (isDown() || underMouse()) {
            QColor tint = ink;
            tint.setAlphaF(isDown() ? 0.35F : 0.2F);
            painter.fillRect(rect(), tint);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1.5));
        const QRectF mark = QRectF(rect()).adjusted(8, 8, -8, -8);
        if (glyph_ == Glyph::Minimize) {
            painter.drawLine(mark.bottomLeft(), mark.bottomRight());
        } else {
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.topRight(), mark.bottomLeft());
        }
    }

  private:
    Glyph glyph_;
};

// The icon and title, and the buttons: minimize where the content's window
// asks for it (a dialog does not: minimized, it would block its program with
// no way back on a desktop without a task bar), and close. A press anywhere
// else on the bar hands the move to the compositor, which alone knows where
// the window is.
class TitleBar : public QWidget {
  public:
    TitleBar(QWidget& frame, bool minimizable) : QWidget(&frame) {
        setFixedHeight(kTitleBarHeight);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, kPadding - kBorder, 0);
        layout->setSpacing(0);
        layout->addStretch();
        if (minimizable) {
            auto* minimize = new TitleButton(Glyph::Minimize, QStringLiteral("最小化"), this);
            layout->addWidget(minimize);
            connect(minimize, &QAbstractButton::clicked, &frame, &QWidget::showMinimized);
        }
        auto* close = new TitleButton(Glyph::Close, QStringLiteral("关闭"), this);
        layout->addWidget(close);
        connect(close, &QAbstractButton::clicked, &frame, &QWidget::close);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), TitleBackground(*this));
        const int iconTop = (height() - kIconSize) / 2;
        const QRect icon(kPadding, iconTop, kIconSize, kIconSize);
        window()->windowIcon().paint(&painter, icon);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(TitleInk(*this));
        const int textLeft = icon.right() + 1 + kPadding;
        // Up to the buttons, which are the bar's only children.
        const QRect text(textLeft, 0, childrenRect().left() - kPadding - textLeft, height());
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            window()->windowHandle()->startSystemMove();
        }
    }
};

}  // namespace

WindowFrame::WindowFrame(QWidget& content)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), content_(content) {
    setWindowTitle(content.windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorder, 0, kBorder, kBorder);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(
        new TitleBar(*this, content.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)));
    // As a window the content had its background painted for it; as a child
    // it paints its own, so that the frame's colour stays outside it.
    content.setParent(this);
    content.setAutoFillBackground(true);
    layout->addWidget(&content);
    content.installEventFilter(this);
}

// The content outlives the frame: it goes back to being a window of its own
// instead of being deleted as the frame's child.
WindowFrame::~WindowFrame() {
    content_.removeEventFilter(this);
    content_.setParent(nullptr);
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &content_ && event->type() == QEvent::Close) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

// The frame's close button closes the content, which decides; a dialog
// rejects itself then.
void WindowFrame::closeEvent(QCloseEvent* event) { event->setAccepted(content_.close()); }

void WindowFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), TitleBackground(*this));
}

// The whole frame, title bar and buttons included, takes the colours of the
// new state.
void WindowFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        update();
    }
}

void ExecInFrame(QDialog& dialog) {
    WindowFrame frame(dialog);
    frame.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    frame.show();
    loop.exec();
}

}  // namespace zelqua::desktop
