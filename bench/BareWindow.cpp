// The yardsticks for startup: a bare Qt window of the main window's size and title, nothing else;
// built as TextWindow, the same window showing one word. Text brings in the font database (the
// fontconfig set-up and a font load), which any window that shows a word pays and a bare window does
// not, so the second yardstick tells that share of a start from the rest.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Oxbrindle"));
    window.resize(479, 534);
#ifdef OXB_WITH_TEXT
    new QLabel(QStringLiteral("Mods"), &window);
#endif
    window.show();
    return QApplication::exec();
}
