#pragma once

#include <QFont>
#include <QObject>

class QEvent;
class QGroupBox;
class QWidget;

namespace zelqua::startup_tuning {

// Start-up savings that reach into Qt 6.4.2's internals; each is measured in
// docs/performance.md. Built only with ZELQUA_STARTUP_TUNING.

// Gives Qt the answer for Tahoma's fallback faces beforehand: the Ming face
// alone, which the substitution in ui/fonts.cpp names, instead of fontconfig
// sorting every installed face twice before the first paint. Nothing is done
// where the Ming face is missing. Call once the application object exists.
void LinkTahomaToTheMingFaceAlone();

// Where the application's style is Fusion, the group box draws its frame from
// Fusion's own picture read as PNG alone: Qt reads it by file name, and Qt 6.4
// then loads every image format plugin to ask each whether it can read it.
// An untitled box is drawn as its frame alone, in bands that Qt paints on this
// thread. The frame's pixels are the same; the style stays Fusion otherwise.
void DrawFusionFrameWithoutImagePlugins(QGroupBox& groupBox);

// While it lives, the year field's font stands in for the application font,
// so that the line edit, which lays out its empty text before uic gives it its
// font, loads no font engine that the window never shows. Only
// QGuiApplication's font changes, so no widget is told of it.
class YearFieldFontAsApplicationFont {
  public:
    YearFieldFontAsApplicationFont();
    ~YearFieldFontAsApplicationFont();

    YearFieldFontAsApplicationFont(const YearFieldFontAsApplicationFont&) = delete;
    YearFieldFontAsApplicationFont& operator=(const YearFieldFontAsApplicationFont&) = delete;
    YearFieldFontAsApplicationFont(YearFieldFontAsApplicationFont&&) = delete;
    YearFieldFontAsApplicationFont& operator=(YearFieldFontAsApplicationFont&&) = delete;

  private:
    QFont saved_;
};

// While it lives, each control that uic makes inside one of the form's own
// controls starts in the year field's font: the year field, made inside the
// group box, would otherwise lay out its empty text in the form's Tahoma at a
// size the window never shows. uic then gives every such control its font.
class InnerControlsStartInTheFieldFont : public QObject {
  public:
    explicit InnerControlsStartInTheFieldFont(QWidget& form);
    ~InnerControlsStartInTheFieldFont() override;

    InnerControlsStartInTheFieldFont(const InnerControlsStartInTheFieldFont&) = delete;
    InnerControlsStartInTheFieldFont& operator=(const InnerControlsStartInTheFieldFont&) = delete;
    InnerControlsStartInTheFieldFont(InnerControlsStartInTheFieldFont&&) = delete;
    InnerControlsStartInTheFieldFont& operator=(InnerControlsStartInTheFieldFont&&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& form_;
    QFont field_;
};

}  // namespace zelqua::startup_tuning
