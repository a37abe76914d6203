#pragma once

// Asked before Qt starts: without an X server Qt aborts with advice to reinstall the program, which
// helps no one.
namespace XDisplayCheck {

// Whether Qt is to run on X: no -platform argument and no QT_QPA_PLATFORM naming another platform
// (the tests run on Qt's offscreen one).
bool usesX(int argc, char** argv);

// Whether the display $DISPLAY names can be opened now; it is closed again at once.
bool canOpenDisplay();

} // namespace XDisplayCheck
