#include "core/content/ContentDetails.h"

#include "core/ContentsText.h"
#include "core/Log.h"
#include "core/PathText.h"
#include "core/Utf8.h"
#include "core/Windows1252.h"
#include "platform/FileSystem.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// U+FFFD where the code page leaves a byte undefined: a readme has no use for the C1 control Windows
// would make of it.
QString fromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += Windows1252::defines(value) ? QChar(Windows1252::toUnicode(value)) : QChar(u'\uFFFD');
    }
    return text;
}

// Whether bytes from at on are the start of a UTF-8 sequence that the end of the text cut off.
bool cutOffSequence(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || bytes.size() - at >= length)
        return false;
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, bytes.end(),
                       [](char next) { return (static_cast<unsigned char>(next) & 0xC0) == 0x80; });
}

bool hasExtension(const QString& lowerName, std::initializer_list<const char*> extensions) {
    return std::any_of(extensions.begin(), extensions.end(), [&lowerName](const char* extension) {
        return lowerName.endsWith(QLatin1StringView(extension));
    });
}

// Orders the candidates for the readme or the picture: smaller wins.
using Rank = std::tuple<bool, std::size_t, QString>;

class FolderWalk {
public:
    FolderWalk(FileSystem& files, const ContentDetailsLimits& limits, ContentDetails& details)
        : m_files(files), m_limits(limits), m_details(details) {}

    void walk(const std::string& folder, std::size_t depth) {
        const std::string contents = folder + '/';
        std::vector<std::string> names = m_files.listEntries(contents, EntryKinds::FilesAndFolders);
        // In the same order on every disk, whatever order the file system lists in.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
        });
        for (const std::string& name : names) {
            if (++m_visited > m_limits.entries) {
                m_details.countStopped = true;
                return;
            }
            const std::string path = contents + name;
            const EntryKind kind = m_files.kindAt(path);
            // A link to a folder above would nest for ever; the depth stops it well before paths get
            // too long to open.
            if (kind == EntryKind::Folder && depth < MaxDepth)
                walk(path, depth + 1);
            else if (kind == EntryKind::File)
                addFile(path, QString::fromStdString(name).toLower(), depth);
        }
    }

private:
    static constexpr std::size_t MaxDepth = 32;

    void addFile(const std::string& path, const QString& lowerName, std::size_t depth) {
        ++m_details.files;
        m_details.bytes += m_files.fileSize(path);
        if (lowerName.endsWith(QLatin1StringView(".txt"))) {
            const Rank rank{!lowerName.contains(QLatin1StringView("readme")), depth, lowerName};
            if (m_details.readme.empty() || rank < m_readmeRank) {
                m_details.readme = path;
                m_readmeRank = rank;
            }
        } else if (hasExtension(lowerName, {".jpg", ".jpeg", ".png", ".gif", ".bmp"})) {
            const Rank rank{false, depth, lowerName};
            if (m_details.picture.empty() || rank < m_pictureRank) {
                m_details.picture = path;
                m_pictureRank = rank;
            }
        }
    }

    FileSystem& m_files;
    const ContentDetailsLimits& m_limits;
    ContentDetails& m_details;
    std::size_t m_visited = 0;
    Rank m_readmeRank;
    Rank m_pictureRank;
};

} // namespace

ContentDetails contentDetails(FileSystem& files, const std::string& folder,
                              const ContentDetailsLimits& limits) {
    ContentDetails details;
    details.name = pathText(folder.substr(folder.rfind('/') + 1));
    FolderWalk(files, limits, details).walk(folder, 0);
    if (details.readme.empty())
        return details;
    // The rest is worth showing without it.
    try {
        const std::string start = files.readStart(details.readme, limits.readmeBytes);
        details.readmeLines =
            firstLines(decodeReadme(start, start.size() == limits.readmeBytes), limits.readmeLines);
    } catch (const FileSystemError& failure) {
        qCWarning(lcContent, "%s", failure.what());
    }
    return details;
}

QString decodeReadme(std::string_view bytes, bool cutShort) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::optional<Utf8::Decoded> decoded = Utf8::decode(bytes, at);
        if (!decoded) {
            if (cutShort && cutOffSequence(bytes, at))
                break;
            return fromWindows1252(bytes);
        }
        at += decoded->length;
    }
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(at));
}

QStringList firstLines(const QString& text, std::size_t count) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Control characters (a DOS text's closing Ctrl-Z among them) show as boxes or nothing at all.
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x08\\x0B-\\x1F\\x7F]"));
    static const QRegularExpression trailingSpace(QStringLiteral("\\s+$"));
    QStringList lines;
    for (QString line : text.split(lineEnd)) {
        line.remove(controls).remove(trailingSpace);
        if (lines.isEmpty() && line.isEmpty())
            continue;
        if (static_cast<std::size_t>(lines.size()) == count)
            break;
        lines << line;
    }
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString describedSize(const ContentDetails& details) {
    if (details.countStopped)
        return QStringLiteral("more than %1 files, over %2").arg(details.files).arg(sizeText(details.bytes));
    return contentsText(details.files, details.bytes);
}
