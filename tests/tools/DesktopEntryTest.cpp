#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

} // namespace
