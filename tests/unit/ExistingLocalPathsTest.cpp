#include "qt/ExistingLocalPaths.h"

#include "support/TempDir.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// What another program hands over on the bus is taken only where it names an existing local file.
TEST(ExistingLocalPathsTest, KeepsOnlyAddressesOfExistingLocalFiles) {
    TempDir downloads;
    const QString folder = QString::fromStdString(downloads.folder());
    const QString spaced = QString::fromStdString(downloads.file("Aardvark 100% Mod.zip").string());
    const QString plain = QString::fromStdString(downloads.file("mod.zip").string());
    const QString encoded = QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded);
    const struct {
        const char* what;
        QStringList uris;
        QStringList paths;
    } cases[] = {
        {"encoded addresses, in order", {encoded, QUrl::fromLocalFile(plain).toString()}, {spaced, plain}},
        {"a missing file", {"file://" + folder + "gone.zip"}, {}},
        {"a path given as it is", {plain}, {}},
        {"another scheme", {"https://site.test/mod.zip", "smb://server/share/mod.zip"}, {}},
        {"another host", {"file://otherhost" + plain}, {}},
        {"dot-dot parts are cleaned",
         {"file://" + folder + "../" + downloads.path().filename().c_str() + "/mod.zip"},
         {plain}},
        {"the good among the bad", {"", "file:", plain, encoded}, {spaced}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(existingLocalPaths(c.uris), c.paths);
    }
}

} // namespace
