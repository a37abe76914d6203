#pragma once

#include <QIcon>

// The icon of the program's windows and tray: the 32 x 32 original, and the larger sizes the build
// draws (where it has ImageMagick), so that a screen at scale 2 or more gets a picture drawn at its
// size rather than the original scaled up.
namespace ProgramIcon {

QIcon make();

} // namespace ProgramIcon
