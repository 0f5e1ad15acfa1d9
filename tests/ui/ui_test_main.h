#pragma once

// The tests run under Zelqua's own application object, so that the fonts are
// set up as in the program and QApplication::notify is the program's.

#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "Unit1.h"
#include "application.h"

// A fresh Form1, shown and active as the program opens it, or null when the
// window never became active.
inline std::unique_ptr<zelqua::qt::TForm1> ShowActiveForm() {
    auto form = std::make_unique<zelqua::qt::TForm1>();
    form->show();
    return QTest::qWaitForWindowActive(form.get()) ? std::move(form) : nullptr;
}

// Whether Qt's own texts in Chinese (its buttons' OK and the like) are
// installed, as the program loads them.
inline bool QtChineseTextsInstalled() {
    QTranslator translator;
    return translator.load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// ZELQUA_NEED_FACE("FAMILY", "PACKAGE"): the test is skipped, saying what is
// missing, unless fontconfig knows a face of FAMILY.
#define ZELQUA_NEED_FACE(family, package)                           \
    do {                                                            \
        if (!QFontDatabase::hasFamily(QStringLiteral(family)))      \
            QSKIP("no " family " face is installed (" package ")"); \
    } while (false)

// ZELQUA_NEED_QT_CHINESE_TEXTS(): skipped unless Qt's texts in Chinese are there.
#define ZELQUA_NEED_QT_CHINESE_TEXTS()                                                  \
    do {                                                                                \
        if (!QtChineseTextsInstalled())                                                 \
            QSKIP("Qt's texts in Chinese are not installed (qt6-translations-l10n)"); \
    } while (false)

#define ZELQUA_UI_TEST_MAIN(TestClass)               \
    int main(int argc, char* argv[]) {               \
        zelqua::Application application(argc, argv); \
        TestClass test;                              \
        return QTest::qExec(&test, argc, argv);      \
    }
