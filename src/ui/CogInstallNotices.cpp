#include "ui/CogInstallNotices.h"

#include "core/PathText.h"
#include "core/content/CogInstaller.h"
#include "core/content/WindowsNames.h"
#include "platform/MessageBoxes.h"
#include "ui/FolderOpening.h"

#include <QStringList>

namespace {

// A box stays readable up to about this many lines of a list; all of it goes in the details.
constexpr qsizetype ShownLines = 8;

// The first lines of a list for the box's text, and the whole list for its details when some of it
// did not fit.
struct Listing {
    QString text;
    QString details;
};

Listing listing(const std::vector<std::string>& items) {
    QStringList lines;
    for (const std::string& item : items)
        lines << pathText(item);
    if (lines.size() <= ShownLines)
        return {lines.join(QLatin1Char('\n')), {}};
    return {lines.first(ShownLines).join(QLatin1Char('\n')) +
                QStringLiteral("\n... and %1 more").arg(lines.size() - ShownLines),
            lines.join(QLatin1Char('\n'))};
}

void tellMoved(QWidget* parent, MessageBoxes& boxes, UrlOpener& urls, const CogInstaller::Outcome& outcome) {
    // In the order a folder window shows them, where the player will look for them.
    std::vector<std::string> names = outcome.movedFiles;
    WindowsNames::sortAsListed(names);
    const Listing moved = listing(names);
    const QString folder = pathText(outcome.backupFolder);
    MessageQuestion notice{
        QStringLiteral("These cog files are in no pack, so they were moved out of Resource\\Cog:\n\n%1\n\n"
                       "They are kept in %2")
            .arg(moved.text, folder),
        QStringLiteral("Oxbrindle"), MessageIcon::Information, moved.details,
        std::vector<MessageAnswer>{MessageAnswer::Ok, MessageAnswer::OpenFolder}};
    if (boxes.ask(parent, notice) != MessageAnswer::OpenFolder)
        return;
    FolderOpening::open(parent, boxes, urls, folder);
}

bool askAfterProblems(QWidget* parent, MessageBoxes& boxes, const CogInstaller::Outcome& outcome) {
    const Listing problems = listing(outcome.problems);
    const MessageQuestion question{
        QStringLiteral("Some cog files could not be installed:\n\n%1\n\nLaunch the game without them?")
            .arg(problems.text),
        QStringLiteral("Oxbrindle"), MessageIcon::Warning, problems.details,
        std::vector<MessageAnswer>{MessageAnswer::No, MessageAnswer::Yes}};
    return boxes.ask(parent, question) == MessageAnswer::Yes;
}

} // namespace

namespace CogInstallNotices {

bool tell(QWidget* parent, MessageBoxes& boxes, UrlOpener& urls, const CogInstaller::Outcome& outcome) {
    if (!outcome.movedFiles.empty())
        tellMoved(parent, boxes, urls, outcome);
    return outcome.problems.empty() || askAfterProblems(parent, boxes, outcome);
}

} // namespace CogInstallNotices
