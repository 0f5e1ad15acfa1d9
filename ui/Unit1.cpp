#include "Unit1.h"

#include <QtGui/private/qwindow_p.h>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QString>
#include <QVariant>

#include "Unit1_table.h"
#include "accessibility.h"
#include "error_report.h"
#include "ui_Unit1.h"
#include "year_query.h"

namespace zelqua {

namespace {

// System menu with close, and minimize; no maximize, no help button.
constexpr Qt::WindowFlags kTitleBarButtons =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The dynamic property in which Unit1.ui holds a widget's font size in pixels.
constexpr const char* kPixelSizeProperty = "fontPixelSize";

void ApplyPixelSize(QWidget& widget) {
    const QVariant pixels = widget.property(kPixelSizeProperty);
    if (pixels.isValid()) {
        QFont font = widget.font();
        font.setPixelSize(pixels.toInt());
        widget.setFont(font);
    }
}

void ApplyControlPixelSizes(QWidget& form) {
    for (QWidget* control : form.findChildren<QWidget*>()) {
        ApplyPixelSize(*control);
    }
}

// Qt's line edit lays out its empty text as soon as Qt makes it, before uic
// gives it its font, and a new text layout starts in the application font.
// Made while the application font is the year field's own, the field loads
// no font engine that the window never shows, where the application font
// would cost one and a sort of the installed faces for its fallbacks. Only
// QGuiApplication's font is set, so that no widget is told of the change, and
// it is put back as it was once the controls are made.
class YearFieldFontAsApplicationFont {
  public:
    YearFieldFontAsApplicationFont() : saved_(QGuiApplication::font()) {
        const form::Font& declared = form::kControls.at(form::index::Edit1).font;
        QFont field = saved_;
        field.setFamilies({QString::fromWCharArray(declared.face)});
        field.setPixelSize(declared.pixelHeight);
        QGuiApplication::setFont(field);
    }
    ~YearFieldFontAsApplicationFont() { QGuiApplication::setFont(saved_); }

    YearFieldFontAsApplicationFont(const YearFieldFontAsApplicationFont&) = delete;
    YearFieldFontAsApplicationFont& operator=(const YearFieldFontAsApplicationFont&) = delete;
    YearFieldFontAsApplicationFont(YearFieldFontAsApplicationFont&&) = delete;
    YearFieldFontAsApplicationFont& operator=(YearFieldFontAsApplicationFont&&) = delete;

  private:
    QFont saved_;
};

// Asks for a size alone. Once a program has placed its window itself, Qt names
// the place it last heard of in every request for a size. A window manager that
// maximizes in steps (the height, then the width; or the border, then the size)
// reports each step, and may carry out such a request only after it has put the
// window back itself: the window would move to where that step stood. Qt leaves
// the place out while placing is the window manager's, so for this one request
// the window leaves it to the window manager.
void ResizeInPlace(QWidget& window, QSize size) {
    QWindowPrivate& platformWindow = *qt_window_private(window.windowHandle());
    const bool placedByWindowManager = platformWindow.positionAutomatic;
    platformWindow.positionAutomatic = true;
    window.resize(size);
    platformWindow.positionAutomatic = placedByWindowManager;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    InstallAnnouncedLabels();
    {
        const YearFieldFontAsApplicationFont yearFieldFont;
        ui_->setupUi(this);
    }

    // What uic does not apply: the outer position on screen that the form
    // holds, and what Designer cannot declare.
    ApplyControlPixelSizes(*this);
    setWindowFlags(kTitleBarButtons);
    move(form::kForm1.left, form::kForm1.top);
    QPalette buttonFace = palette();
    buttonFace.setBrush(QPalette::Window, buttonFace.button());
    setPalette(buttonFace);
    PressOnEnter(*ui_->Button1);
    PressOnEnter(*ui_->Button2);

    // A handler's errors end at its boundary, in the general error report.
    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button1Click(); }); });
    connect(ui_->Button2, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button2Click(); }); });
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    const ResultLine line = QueryYear(ui_->Edit1->text().toStdString());
    QPalette palette = ui_->Label3->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(line.colour.red, line.colour.green, line.colour.blue));
    ui_->Label3->setPalette(palette);
    ui_->Label3->setText(
        QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())));
    ui_->Label3->adjustSize();
    AnnounceLabel(*ui_->Label3);
}

void TForm1::Button2Click() { close(); }

// The form's own pixel size takes effect as soon as uic sets it, before uic
// makes the controls, which inherit the form's size. The year field lays
// itself out again in every font it is given, and each face at a size that the
// window never shows would cost a font engine of its own.
bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        dynamic_cast<QDynamicPropertyChangeEvent&>(*event).propertyName() == kPixelSizeProperty) {
        ApplyPixelSize(*this);
    }
    return QWidget::event(event);
}

// A new program's window is the active one, so that a year can be typed at
// once. Window managers mostly do this by themselves; without one, or under
// one that leaves new windows in the background, nothing else would.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownBefore_ && !event->spontaneous()) {
        shownBefore_ = true;
        activateWindow();
    }
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        RefuseMaximizedState();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepFixedSize();
}

// Some window managers maximize a window whatever its size limits say; the
// window goes straight back to its normal state and size, as it would on a
// desktop that honours the limits, and the window manager puts it back in its
// place. Minimized stays allowed.
void TForm1::RefuseMaximizedState() {
    constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if ((windowState() & kRefused) != 0) {
        setWindowState(windowState() & ~kRefused);
        KeepFixedSize();
    }
}

// Likewise for a size imposed from outside. A window manager that honours the
// limits never sends another size, so this asks for nothing there.
void TForm1::KeepFixedSize() {
    if (size() != minimumSize()) {
        ResizeInPlace(*this, minimumSize());
    }
}

}  // namespace zelqua
