#pragma once

#include "core/content/ArchivePlan.h"

#include <ostream>

// Readable content kinds in test failure messages.
inline void PrintTo(ContentKind kind, std::ostream* out) {
    *out << (kind == ContentKind::Mod ? "Mod" : "CogPack");
}
