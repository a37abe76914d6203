#pragma once

#include <QFont>

class QAbstractScrollArea;
class QWidget;

// The windows' shared look: black backgrounds, pure red Verdana text, fixed geometry in logical
// pixels, which Qt scales on a high-density screen so the layout keeps its proportions.
namespace Look {

// Verdana where installed, else the closest common sans-serif. Sizes are in pixels at 96 dpi so the
// text fits the fixed layout whatever the screen reports.
QFont verdana(int pixelSize);
inline QFont labelFont() {
    return verdana(13);
} // 9.75 point
inline QFont listFont() {
    return verdana(9);
} // 6.75 point

// Black background and red text for a window and its labels and check boxes; buttons and text boxes
// keep the desktop's own look.
void redOnBlack(QWidget& widget);

// The same for a list's item area.
void redOnBlackContent(QWidget& widget);

// The program's lists: small red text on black, without a frame.
void listLook(QAbstractScrollArea& list);

} // namespace Look
