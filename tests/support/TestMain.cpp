// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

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

// One QApplication for the whole run, on the offscreen platform, started with
// a temporary HOME so nothing of the real user's is touched.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TempHome startHome;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
