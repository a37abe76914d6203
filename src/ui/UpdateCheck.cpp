#include "ui/UpdateCheck.h"

#include "core/net/Addresses.h"
#include "core/net/FetchedText.h"
#include "core/net/PublishedVersion.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/UpdateWindow.h"

QString ownVersionText() {
    return QString::number(OXB_VERSION_MAJOR) + QChar(u'.') + QString::number(OXB_VERSION_MINOR);
}

void runUpdateCheck(Application& app) {
    const QString own = ownVersionText();
    Platform& platform = app.platform();
    const QString published = cleanFetchedText(fetchUrlText(platform.http, platform.addresses.versionFile));
    if (publishedIsNewer(published, own))
        app.updateWindow().show();
}
