#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>

namespace zelqua {

namespace {

// A label that screen readers know as a notification, named by what it shows.
// Qt 6.4 has no announcement event, and Orca reads a control that is not
// focused only when it is a notification that appears; the caption that
// labels it stays its label.
class AnnouncedLabel : public QAccessibleWidget {
  public:
    explicit AnnouncedLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return qobject_cast<QLabel*>(object())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AnnouncedLabelFactory(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kAnnouncedProperty).toBool()) {
        return new AnnouncedLabel(label);
    }
    return nullptr;
}

class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = dynamic_cast<const QKeyEvent&>(*event);
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
            return false;
        }
        if (!key.isAutoRepeat()) {
            qobject_cast<QAbstractButton*>(watched)->click();
        }
        return true;
    }
};

}  // namespace

void InstallAnnouncedLabels() { QAccessible::installFactory(AnnouncedLabelFactory); }

void AnnounceLabel(QLabel& label) {
    // Orca speaks the notification's caption and then its description, so the
    // description carries the text as well.
    label.setAccessibleDescription(label.text());
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void PressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(&button)); }

}  // namespace zelqua
