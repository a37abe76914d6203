#include "ui/FolderOpening.h"

#include "platform/MessageBoxes.h"
#include "platform/UrlOpener.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace FolderOpening {

void open(QWidget* parent, MessageBoxes& boxes, UrlOpener& urls, const QString& folder) {
    // The opener may give up long after the menu was used, when the window may be gone.
    const bool hasParent = parent != nullptr;
    urls.open(QUrl::fromLocalFile(folder).toString(),
              [window = QPointer<QWidget>(parent), hasParent, &boxes, folder] {
                  if (hasParent && !window)
                      return;
                  boxes.show(window, QStringLiteral("Cannot open %1").arg(folder),
                             QStringLiteral("Oxbrindle"), MessageIcon::Warning);
              });
}

} // namespace FolderOpening
