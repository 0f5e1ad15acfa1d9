#pragma once

// The tests run under Zelqua's own application object, so that the fonts are
// set up as in the program and QApplication::notify is the program's.

#include <QTest>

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

#define ZELQUA_UI_TEST_MAIN(TestClass)               \
    int main(int argc, char* argv[]) {               \
        zelqua::Application application(argc, argv); \
        TestClass test;                              \
        return QTest::qExec(&test, argc, argv);      \
    }
