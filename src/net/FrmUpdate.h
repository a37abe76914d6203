#pragma once

#include <QString>
#include <QWidget>

class LinkLabel;
class QLabel;
class UncaughtFailures;
class UrlOpener;
struct NetAddresses;

// Tells the player that a newer version is published; its link opens the download archive.
class FrmUpdate : public QWidget {
    Q_OBJECT
public:
    FrmUpdate(UrlOpener& urls, const NetAddresses& addresses, UncaughtFailures& failures);

    QLabel& JKPath() { return *m_jkPath; }
    LinkLabel& Label1() { return *m_label1; }

private:
    void Label1_Click();

    UrlOpener& m_urls;
    QString m_archive;
    QLabel* m_jkPath;
    LinkLabel* m_label1;
};
