// The yardstick for startup: a bare Qt window of the main window's size and title, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Oxbrindle"));
    window.resize(479, 534);
    window.show();
    return QApplication::exec();
}
