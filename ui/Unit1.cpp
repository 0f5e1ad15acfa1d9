#include "Unit1.h"

#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QVariant>

#include "error_report.h"
#include "ui_Unit1.h"
#include "year_query.h"

// The icon that Unit1.ui names lives in a static library's resource; naming its
// initialiser here makes the linker keep it. Outside any namespace, as
// Q_INIT_RESOURCE requires.
static void InitResources() { Q_INIT_RESOURCE(zelqua); }

namespace zelqua {

namespace {

// Where the window opens: its outer top-left corner, in screen pixels.
constexpr int kLeft = 353;
constexpr int kTop = 229;

// System menu with close, and minimize; no maximize, no help button.
constexpr Qt::WindowFlags kTitleBarButtons =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Gives each widget of the form its font size in pixels, which Unit1.ui holds
// as the dynamic property fontPixelSize.
void ApplyPixelSizes(QWidget& form) {
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);
    for (QWidget* widget : widgets) {
        const QVariant pixels = widget->property("fontPixelSize");
        if (pixels.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(pixels.toInt());
            widget->setFont(font);
        }
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    InitResources();
    ui_->setupUi(this);

    // What a form description of Designer cannot hold.
    ApplyPixelSizes(*this);
    setWindowFlags(kTitleBarButtons);
    move(kLeft, kTop);
    QPalette buttonFace = palette();
    buttonFace.setBrush(QPalette::Window, buttonFace.button());
    setPalette(buttonFace);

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
    // Screen readers know Label3 by its caption, so a new text alone tells them
    // nothing: the answer becomes its description, and setting that announces
    // it, also when a new year gets the same answer as the last.
    ui_->Label3->setAccessibleDescription(ui_->Label3->text());
}

void TForm1::Button2Click() { close(); }

}  // namespace zelqua
