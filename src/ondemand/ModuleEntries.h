#pragma once

// What each module exports, with the C linkage dlsym finds it by. The module's definition is checked
// against these declarations; the binary only names them, as its own build has no definition.

class Archives;
class FileSystem;
class InstallFinder;

// oxbrindle-archives.so: libarchive's reader of the archives players download. The caller owns it.
inline constexpr char ArchivesModule[] = "oxbrindle-archives.so";
inline constexpr char ArchivesEntry[] = "oxbrindleArchives";
extern "C" Archives* oxbrindleArchives();

// oxbrindle-installs.so: the stores' installs, read from the player's home as the stores find it, with
// SQLite and yaml-cpp for Lutris's files. files outlives it; the caller owns it.
inline constexpr char InstallsModule[] = "oxbrindle-installs.so";
inline constexpr char InstallsEntry[] = "oxbrindleStoreInstalls";
extern "C" InstallFinder* oxbrindleStoreInstalls(FileSystem& files);
