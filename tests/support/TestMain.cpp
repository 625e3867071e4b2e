#include <gtest/gtest.h>

#include <QApplication>

#include "support/TempHome.h"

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
