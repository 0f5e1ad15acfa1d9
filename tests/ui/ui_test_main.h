#pragma once

// The tests run under Zelqua's own application object, so that the fonts are
// set up as in the program and QApplication::notify is the program's.

#include <QTest>

#include "application.h"

#define ZELQUA_UI_TEST_MAIN(TestClass)               \
    int main(int argc, char* argv[]) {               \
        zelqua::Application application(argc, argv); \
        TestClass test;                              \
        return QTest::qExec(&test, argc, argv);      \
    }
