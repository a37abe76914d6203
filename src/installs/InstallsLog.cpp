#include "installs/InstallsLog.h"

Q_LOGGING_CATEGORY(lcInstalls, "oxbrindle.installs")
