#pragma once

namespace CogInstaller {
struct Outcome;
}
class MessageBoxes;
class QWidget;
class UrlOpener;

// What the player hears of a launch's pack installation besides the copies themselves.
namespace CogInstallNotices {

// Names the cog files that were moved aside and where to, offering to open that folder; then names
// what could not be installed and asks whether to launch anyway. False when the player chose to stop.
// Shows nothing when there is nothing to tell. The boxes are modal to parent.
bool tell(QWidget* parent, MessageBoxes& boxes, UrlOpener& urls, const CogInstaller::Outcome& outcome);

} // namespace CogInstallNotices
