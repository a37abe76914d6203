#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication; the unit and widget tiers run it on the offscreen platform.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
