#pragma once

// The tests run under Zelqua's own application object, so that the fonts are
// set up as in the program and QApplication::notify is the program's.

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTemporaryDir>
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

// ZELQUA_NEED_FACE(FAMILY, "PACKAGE"): the test is skipped, saying what is
// missing, unless fontconfig knows a face of FAMILY (text, or a QString).
#define ZELQUA_NEED_FACE(family, package)                                                   \
    do {                                                                                    \
        const QString needed_face = QString(family);                                        \
        if (!QFontDatabase::hasFamily(needed_face))                                         \
            QSKIP(qPrintable(                                                               \
                QStringLiteral("no %1 face is installed (" package ")").arg(needed_face))); \
    } while (false)

// ZELQUA_NEED_QT_CHINESE_TEXTS(): skipped unless Qt's texts in Chinese are there.
#define ZELQUA_NEED_QT_CHINESE_TEXTS()                                                \
    do {                                                                              \
        if (!QtChineseTextsInstalled())                                               \
            QSKIP("Qt's texts in Chinese are not installed (qt6-translations-l10n)"); \
    } while (false)

// Runs the suite; QtTest ends with 0 whether or not a test was skipped, so the
// results go to a TAP file as well, and a suite that skipped something and
// failed nothing ends with 77, which CTest counts as a skip (SKIP_RETURN_CODE).
// A run given outputs of its own (-o) ends as QtTest says.
inline int RunSuite(QObject& test) {
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("-o"))) return QTest::qExec(&test, arguments);
    const QTemporaryDir scratch;
    const QString tap = scratch.filePath(QStringLiteral("results.tap"));
    arguments << QStringLiteral("-o") << tap + QStringLiteral(",tap") << QStringLiteral("-o")
              << QStringLiteral("-,txt");
    const int failed = QTest::qExec(&test, arguments);
    QFile results(tap);
    if (failed != 0 || !results.open(QIODevice::ReadOnly)) return failed;
    return results.readAll().contains("# SKIP") ? 77 : 0;
}

#define ZELQUA_UI_TEST_MAIN(TestClass)               \
    int main(int argc, char* argv[]) {               \
        zelqua::Application application(argc, argv); \
        TestClass test;                              \
        return RunSuite(test);                       \
    }
