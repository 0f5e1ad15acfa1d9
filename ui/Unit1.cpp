#include "Unit1.h"

#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVariant>

#include "Unit1_table.h"
#include "accessibility.h"
#include "desktop/fixed_window.h"
#include "error_report.h"
#include "ui_Unit1.h"
#include "year_query.h"

namespace zelqua::qt {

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

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    InstallAnnouncedLabels();
    ui_->setupUi(this);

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
    desktop::HoldAsDeclared(*this);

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
// makes the controls, which inherit it: no control is laid out first in a
// size that the window never shows (docs/performance.md).
bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        dynamic_cast<QDynamicPropertyChangeEvent&>(*event).propertyName() == kPixelSizeProperty) {
        ApplyPixelSize(*this);
    }
    return QWidget::event(event);
}

}  // namespace zelqua::qt
