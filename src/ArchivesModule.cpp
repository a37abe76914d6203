// oxbrindle-archives.so, which the binary opens on the first archive it reads.
#include "archive/LibArchives.h"
#include "ondemand/ModuleEntries.h"

extern "C" Archives* oxbrindleArchives() {
    return new LibArchives;
}
