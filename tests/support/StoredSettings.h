#pragma once

#include "core/installs/Runner.h"
#include "core/settings/Settings.h"
#include "fakes/FakeSettingsStorage.h"

// The game folder's runner as the next start reads it: what the program keeps, not only what it
// holds for this run. Read from a copy, as loading writes.
inline Runner storedRunner(const FakeSettingsStorage& storage) {
    FakeSettingsStorage copy = storage;
    Settings settings(copy);
    settings.load();
    return settings.gameRunner();
}
