#pragma once

#include "core/GameFolder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class FileSystem;

// Two ticked cog packs must not ship a file of the same name: both land in Resource/Cog/, where the
// later copy would silently replace the earlier one. Wine looks names up ignoring letter case, so
// Force.cog and force.cog are the same file there.
namespace CogConflicts {

// The plain files directly inside one pack's folder, in listing order. A pack folder that is gone,
// or a Cogs/ entry that is a plain file, has none.
std::vector<std::string> listPackFiles(FileSystem& files, const GameFolder& gameFolder,
                                       const std::string& pack);

// One pack's file names, keyed the way the game's file system tells names apart.
class PackNames {
public:
    explicit PackNames(const std::vector<std::string>& names);
    bool empty() const { return m_keys.empty(); }
    // scratch is reused for the key: a tick looks up every file of every ticked pack.
    bool holds(std::string_view name, std::string& scratch) const;

private:
    std::unordered_set<std::string> m_keys;
};

// Whether a pack's folder holds a plain file of a name that candidate holds. Safe to run for
// several packs at once.
bool packClashesWith(FileSystem& files, const GameFolder& gameFolder, const std::string& pack,
                     const PackNames& candidate);

// The plain files of pack that other also ships under a name the game takes for the same, named as
// pack names them, in listing order.
std::vector<std::string> sharedNames(FileSystem& files, const GameFolder& gameFolder, const std::string& pack,
                                     const std::string& other);

struct Pack {
    std::string name;
    bool ticked = false;
};

// The lowest index of a ticked pack, other than the newly ticked one, that clashes with it. Packs
// after the first clash are never read.
std::optional<std::size_t> firstClash(FileSystem& files, const GameFolder& gameFolder,
                                      const std::vector<Pack>& packs, std::size_t newIndex);

} // namespace CogConflicts
