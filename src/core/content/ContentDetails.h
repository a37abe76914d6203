#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FileSystem;

// What a mod or cog pack folder holds, for the player to recognise it: its size, the start of its
// readme and a picture.
struct ContentDetails {
    QString name; // the folder's name
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    // Counting stopped at the limit: there are more files, and more bytes.
    bool countStopped = false;
    // Paths of the readme and the picture; empty when the folder has none.
    std::string readme;
    std::string picture;
    // The readme's first lines, as a text editor would show them.
    QStringList readmeLines;
};

struct ContentDetailsLimits {
    // Files and folders looked at; a folder with more (or a link that loops back up) is cut short.
    std::size_t entries = 100'000;
    std::size_t readmeBytes = 4096;
    std::size_t readmeLines = 12;
};

// Looks through folder (without its final '/') and everything below it, hidden entries left out.
// A .txt file is the readme, one whose name holds "readme" before others, then the one nearest the
// top, then the first by name; the picture (.jpg .jpeg .png .gif .bmp) likewise, without the name
// rule. A readme that cannot be read is logged and leaves readmeLines empty.
ContentDetails contentDetails(FileSystem& files, const std::string& folder,
                              const ContentDetailsLimits& limits = {});

// Bytes of a text file of unknown origin: UTF-8 where they are valid UTF-8 (a sequence cut off at
// the end of a read that stopped short, is dropped), else Windows-1252, which the players' old tools wrote.
QString decodeReadme(std::string_view bytes, bool cutShort);

// The first lines of text: blank lines at the start and the end left out, trailing spaces too.
QStringList firstLines(const QString& text, std::size_t count);

// "12 files, 34 MB", "1 file, 512 bytes"; "more than 100000 files" when counting stopped.
QString describedSize(const ContentDetails& details);
