#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program ends through QCoreApplication::exit. Called while no event loop runs, as in a test, it
// leaves every later event loop of the thread (a modal box's, a QSignalSpy's wait) returning at once,
// until QCoreApplication::exec() runs again: so one turn of it follows every test.
class EndedProgramReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

// Every test program gets a QApplication. The unit and widget tiers draw offscreen, also when run by
// hand from a desktop session; the X tier uses the display it is given.
int main(int argc, char** argv) {
#ifdef OXB_OFFSCREEN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndedProgramReset);
    return RUN_ALL_TESTS();
}
