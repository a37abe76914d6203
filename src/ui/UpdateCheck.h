#pragma once

#include <QString>

class Application;

// The program's own version as the update check compares it: major, a point, minor.
QString ownVersionText();

// Reads the published version file and shows the update window when it names a newer version.
// Whatever the file holds, or if it cannot be read, nothing fails and startup goes on.
void runUpdateCheck(Application& app);
