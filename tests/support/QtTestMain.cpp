#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication. The unit and widget tiers draw offscreen, also when run by
// hand from a desktop session; the X tier uses the display it is given.
int main(int argc, char** argv) {
#ifdef OXB_OFFSCREEN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
