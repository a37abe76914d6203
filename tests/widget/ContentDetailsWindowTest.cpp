#include "ui/ContentDetailsWindow.h"

#include "core/content/ContentDetails.h"
#include "linux/LinuxFileSystem.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/Widgets.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

void savePicture(const std::filesystem::path& path, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string())));
}

TEST(ContentDetailsWindowTest, ShowsTheModsNameSizeReadmeAndPicture) {
    TempDir game;
    game.file("Mods/Aardvark/readme.txt", "\r\nAardvark Mod \x96 by Someone\r\n\r\nCaf\xE9 level\r\n\x1A");
    // The level outweighs the rest, whose sizes the picture's encoder decides.
    game.file("Mods/Aardvark/jkl/01narshadda.jkl", std::string(3 * 1024 * 1024, 'x'));
    savePicture(game.folder("Mods/Aardvark/shots") / "wide.png", {640, 320});
    LinuxFileSystem files;

    ContentDetailsWindow window(contentDetails(files, game.folder() + "Mods/Aardvark"));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Aardvark");
    EXPECT_EQ(child<QLabel>(window, "nameLabel").text(), "Aardvark");
    EXPECT_EQ(child<QLabel>(window, "sizeLabel").text(), "3 files, 3.0 MB");
    EXPECT_EQ(child<QLabel>(window, "readmeLabel").text(), "Aardvark Mod – by Someone\n\nCafé level");
    const QLabel& picture = child<QLabel>(window, "picture");
    EXPECT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.pixmap().size(), QSize(320, 160)) << "scaled into the box, proportions kept";
    EXPECT_EQ(picture.pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
}

TEST(ContentDetailsWindowTest, ShowsOnlyPicturesThatAreSafeToDecode) {
    TempDir folder;
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
        std::optional<QSize> shown;
    } cases[] = {
        {"a small picture is not blown up",
         [](const auto& path) {
             savePicture(path, {100, 50});
         },
         QSize(100, 50)},
        {"a tall one fits the box",
         [](const auto& path) {
             savePicture(path, {300, 600});
         },
         QSize(120, 240)},
        {"one past the side limit",
         [](const auto& path) {
             savePicture(path, {9000, 4});
         },
         std::nullopt},
        {"not a picture at all",
         [&folder](const auto& path) { folder.file(path.filename().string(), "not a picture"); },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = folder.path() / (std::string(c.what) + ".png");
        ASSERT_NO_FATAL_FAILURE(c.write(path));
        ContentDetails details;
        details.name = "Pack";
        details.picture = path.string();
        ContentDetailsWindow window(details);
        window.show();
        const QLabel& picture = child<QLabel>(window, "picture");
        EXPECT_EQ(picture.isVisible(), c.shown.has_value());
        if (c.shown) {
            EXPECT_EQ(picture.pixmap().size(), *c.shown);
        }
        EXPECT_FALSE(child<QLabel>(window, "readmeLabel").isVisible()) << "no readme, no empty box";
    }
}

} // namespace
