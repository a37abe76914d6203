#pragma once

#include <QString>

// Where the program looks on the network. Tests point these at a server of their own.
struct NetAddresses {
    // Answers a plain request to its root with the caller's public IP address as text.
    QString ipService;
    // The latest published version, as plain text, and the archive beside it.
    QString versionFile;
    QString archive;
    // The web site that publishes the program, as the windows show it; the About window names SiteRoot.
    QString site;
};

inline constexpr char SiteRoot[] = "https://oxbrindle.example.org/";

// The version file and the archive lie in one folder of the site.
inline NetAddresses addressesUnder(const QString& siteRoot, const QString& ipService) {
    return {ipService, siteRoot + QStringLiteral("download/version.txt"),
            siteRoot + QStringLiteral("download/Oxbrindle.zip"), siteRoot};
}

inline NetAddresses publishedAddresses() {
    return addressesUnder(QString::fromLatin1(SiteRoot), QStringLiteral("https://api.ipify.org/"));
}
