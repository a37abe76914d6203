#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

QString entryValue(const QString& text, const QString& key) {
    return QRegularExpression("^" + key + "=(.*)$", QRegularExpression::MultilineOption)
        .match(text)
        .captured(1);
}

// File managers offer "Open With" only for the types the entry lists, and pass the files only where
// Exec has a field code for them; the validator is what desktops hold entries to.
TEST(DesktopEntryTest, ValidatesAndTakesTheArchivesAFileManagerOpensWithIt) {
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {QStringLiteral(OXB_DESKTOP_FILE)});
    ASSERT_TRUE(validate.waitForFinished(10000)) << "desktop-file-validate did not run";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "") << "warnings or errors";

    QFile entry(QStringLiteral(OXB_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(entryValue(text, "Exec").endsWith("/oxbrindle %F")) << entryValue(text, "Exec").toStdString();
    const QStringList types = entryValue(text, "MimeType").split(';', Qt::SkipEmptyParts);
    for (const char* type : {"application/zip", "application/x-7z-compressed", "application/vnd.rar"})
        EXPECT_TRUE(types.contains(type)) << type;
}

// update-mime-database, which installing the package runs, reads the program's own type for .gob
// files, and the desktop entry opens that type.
TEST(DesktopEntryTest, GivesTheGamesGobFilesATypeTheEntryOpens) {
    TempDir data;
    const std::filesystem::path mime = data.path() / "mime";
    std::filesystem::create_directories(mime / "packages");
    std::filesystem::copy_file(OXB_MIME_PACKAGE, mime / "packages/org.oxbrindle.Oxbrindle.xml");
    QProcess update;
    update.setProcessChannelMode(QProcess::MergedChannels);
    // Where the tool expects a database to be looked for; elsewhere it adds a note.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_DIRS", QString::fromStdString(data.path().string()));
    update.setProcessEnvironment(environment);
    update.start("update-mime-database", {QString::fromStdString(mime.string())});
    ASSERT_TRUE(update.waitForFinished(30000)) << "update-mime-database did not run";
    EXPECT_EQ(update.exitCode(), 0);
    EXPECT_EQ(update.readAll().toStdString(), "") << "warnings or errors";

    QFile globs(QString::fromStdString((mime / "globs2").string()));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch gob =
        QRegularExpression(R"(^\d+:([^:]+):\*\.gob$)", QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(globs.readAll()));
    ASSERT_TRUE(gob.hasMatch()) << "no type for *.gob";

    QFile entry(QStringLiteral(OXB_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        entryValue(QString::fromUtf8(entry.readAll()), "MimeType").split(';').contains(gob.captured(1)));
}

} // namespace
