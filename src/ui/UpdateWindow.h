#pragma once

#include <QString>
#include <QWidget>

class LinkLabel;
class QLabel;
class UncaughtFailures;
class UrlOpener;
struct NetAddresses;

// Tells the player that a newer version is published; its link opens the download archive.
class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    UpdateWindow(UrlOpener& urls, const NetAddresses& addresses, UncaughtFailures& failures);

private:
    void openArchive();

    UrlOpener& m_urls;
    QString m_archive;
    QLabel* m_message;
    LinkLabel* m_siteLink;
};
