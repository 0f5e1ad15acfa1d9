#pragma once

#include <QFont>

namespace zelqua::startup_tuning {

// Start-up savings that reach into Qt 6.4.2's internals; each is measured in
// docs/performance.md. Built only with ZELQUA_STARTUP_TUNING.

// Gives Qt the answer for Tahoma's fallback faces beforehand: the Ming face
// alone, which the substitution in ui/fonts.cpp names, instead of fontconfig
// sorting every installed face twice before the first paint. Nothing is done
// where the Ming face is missing. Call once the application object exists.
void LinkTahomaToTheMingFaceAlone();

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

}  // namespace zelqua::startup_tuning
