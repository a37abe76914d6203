#include "net/UpdateCheck.h"

#include "app/Application.h"
#include "app/Form1.h"
#include "net/Addresses.h"
#include "net/FrmUpdate.h"
#include "net/GetSource.h"
#include "net/PublishedVersion.h"

QString ownVersionText() {
    return QString::number(OXB_VERSION_MAJOR) + QChar(u'.') + QString::number(OXB_VERSION_MINOR);
}

void RunUpdateCheck(Application& app) {
    const QString own = ownVersionText();
    Platform& platform = app.platform();
    const QString published =
        CleanFetchedText(app.form1().Text1(), FetchUrlText(platform.http, platform.addresses.versionFile));
    if (publishedIsNewer(published, own))
        app.frmUpdate().show();
}
