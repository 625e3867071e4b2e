// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#ifdef KV_WINDOW_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include "support/TempHome.h"

// The sanitizers' settings for every test, built in: an environment set by
// CTest reaches only the tests CTest starts, and reaches them whole only
// with care. The variables of the same names still add to these.
extern "C" {
const char *__asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1";
}
const char *__lsan_default_options()
{
    return "suppressions=" KV_LSAN_SUPPRESSIONS;
}
const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
}

// One application for the whole run, started with a temporary HOME so nothing
// of the real user's is touched: for window tests a QApplication on the
// offscreen platform, for engine tests a QCoreApplication, which an engine
// that needed widgets could not run under.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TempHome startHome;
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
