#include "support/QtPrinters.h"
#include "support/RunningProgram.h"
#include "support/XWindows.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

bool isBlack(QColor c) {
    return c.red() < 24 && c.green() < 24 && c.blue() < 24;
}
bool isRed(QColor c) {
    return c.red() > 150 && c.green() < 70 && c.blue() < 70;
}
bool isLight(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// The share of the pixels in area of which test holds.
double share(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
    int matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            matching += test(image.pixelColor(x, y)) ? 1 : 0;
    return static_cast<double>(matching) / (area.width() * area.height());
}

// The main window's picture, at scale times its size: black, with red captions, the two lists with
// their names and markers, and light buttons with their captions, each where the fixed layout puts it.
void expectMainWindowPicture(const QString& window, const QString& shotName, int scale) {
    const QString geometry = RunningProgram::tool("xdotool", {"getwindowgeometry", window});
    const QSize size(479 * scale, 534 * scale);
    EXPECT_TRUE(geometry.contains(QStringLiteral("Geometry: %1x%2").arg(size.width()).arg(size.height())))
        << geometry.toStdString();

    const QString shot = QStringLiteral(OXB_BUILD_DIR "/screenshots/") + shotName;
    RunningProgram::tool("mkdir", {"-p", QStringLiteral(OXB_BUILD_DIR "/screenshots")});
    RunningProgram::tool("import", {"-window", window, shot});
    const QImage image(shot);
    ASSERT_EQ(image.size(), size) << "no screenshot of the whole window";
    // Areas in window pixels at scale 1, from the window's fixed layout.
    const auto at = [scale](int left, int top, int width, int height) {
        return QRect(left * scale, top * scale, width * scale, height * scale);
    };
    const QRect folderHeading = at(8, 8, 80, 17);
    const QRect folderText = at(8, 32, 240, 17);
    const QRect modList = at(16, 96, 457, 185);
    const QRect cogPackList = at(8, 312, 457, 185);
    const QRect launchButton = at(114, 506, 228, 20);
    const QRect settingsButton = at(363, 2, 82, 20);

    EXPECT_GT(share(image, image.rect(), isBlack), 0.8) << "the window is not black";
    EXPECT_GT(share(image, folderHeading, isRed), 0.05) << "no red caption \"JK.EXE Path:\"";
    EXPECT_GT(share(image, folderText, isRed), 0.05) << "the game folder is not shown in red";
    for (const QRect& list : {modList, cogPackList}) {
        // Black lists holding a red name and a white marker each; the rest of the list stays empty.
        EXPECT_GT(share(image, list, isBlack), 0.9);
        EXPECT_GT(share(image, list, isRed), 0.0005);
        EXPECT_GT(share(image, list, isLight), 0.001);
    }
    for (const QRect& button : {launchButton, settingsButton}) {
        // A light button face with its dark caption on it.
        EXPECT_GT(share(image, button, isLight), 0.6);
        EXPECT_GT(share(image, button, [](QColor c) { return c.lightness() < 100; }), 0.01);
    }
}

void seedGame(const RunningProgram& program) {
    program.home().folder("Game/Mods/ModA");
    program.home().folder("Game/Cogs/PackOne");
    program.seedSettings("[Settings]\nJKPath=" + program.home().folder() + "Game/\nFirstRun=ran ;p\n");
}

TEST(MainWindowXTest, ShowsTheMainWindowOnceAndASecondCopyLeavesQuietly) {
    RunningProgram program;
    seedGame(program);

    QProcess& first = program.start();
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";
    expectMainWindowPicture(windows[0], "main-window.png", 1);

    QProcess& second = program.start();
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(RunningProgram::windowsTitled("Oxbrindle", 0).size(), 1);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Sets the X resources that desktops announce their scale with, and removes them afterwards.
class XResources {
public:
    explicit XResources(const QString& resources) {
        RunningProgram::tool(
            "xprop", {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources});
    }
    ~XResources() { RunningProgram::tool("xprop", {"-root", "-remove", "RESOURCE_MANAGER"}); }
};

TEST(MainWindowXTest, KeepsItsLayoutAtTwiceTheSize) {
    const struct {
        const char* how;
        QStringList environment;
        QString resources;
    } cases[] = {
        {"QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR=2"}, {}},
        // A HiDPI desktop tells its programs through Xft.dpi, as GNOME and Plasma do.
        {"a 2x screen", {}, "Xft.dpi:\t192\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::optional<XResources> resources =
            c.resources.isEmpty() ? std::nullopt : std::make_optional<XResources>(c.resources);
        RunningProgram program;
        seedGame(program);
        program.start(c.environment);
        const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
        ASSERT_EQ(windows.size(), 1) << "no main window appeared";
        expectMainWindowPicture(windows[0], QStringLiteral("main-window-2x-%1.png").arg(&c - cases), 2);
    }
}

// A key's value in the desktop entry the build made.
QString desktopEntryValue(const QString& key) {
    QFile entry(QStringLiteral(OXB_DESKTOP_FILE));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    const auto match = QRegularExpression("^" + key + "=(.*)$", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(entry.readAll()));
    return match.captured(1);
}

// Docks and task bars find a window's entry by the class part of its WM_CLASS, Plasma and GNOME
// also by the entry's name the window carries.
TEST(MainWindowXTest, NamesItsDesktopEntryOnItsWindow) {
    RunningProgram program;
    seedGame(program);
    program.start();
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";

    const QString wmClass = XWindows::property(windows[0], "WM_CLASS");
    const auto parts = QRegularExpression(R"re(= "([^"]*)", "([^"]*)")re").match(wmClass);
    ASSERT_TRUE(parts.hasMatch()) << wmClass.toStdString();
    const QString startupClass = desktopEntryValue("StartupWMClass");
    EXPECT_FALSE(startupClass.isEmpty());
    EXPECT_EQ(parts.captured(2), startupClass);

    // Qt 6.4's xcb platform sets neither; where a later one does, it must be the entry's name.
    const QString appId = QFileInfo(QStringLiteral(OXB_DESKTOP_FILE)).completeBaseName();
    for (const char* name : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"}) {
        const QString value = XWindows::property(windows[0], name);
        if (value.contains('=')) {
            EXPECT_TRUE(value.endsWith("= \"" + appId + "\"\n")) << value.toStdString();
        }
    }
}

// The pictures of the window's _NET_WM_ICON, which window managers, switchers and task bars draw.
std::vector<QImage> windowIcons(const QString& window) {
    const QString text = RunningProgram::tool("xprop", {"-id", window, "-notype", "32c", "_NET_WM_ICON"});
    const QStringList numbers = text.section('=', 1).split(',', Qt::SkipEmptyParts);
    std::vector<QImage> icons;
    for (qsizetype at = 0; at + 2 <= numbers.size();) {
        const int width = numbers[at].trimmed().toInt();
        const int height = numbers[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype{width} * height > numbers.size())
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, numbers[at++].trimmed().toUInt());
        icons.push_back(icon);
    }
    return icons;
}

// At scale 2 a 32-pixel icon is drawn from 64 pixels: the program offers one drawn at that size,
// transparent around its ring, rather than the 32-pixel black square scaled up.
TEST(MainWindowXTest, OffersItsIconDrawnForTwiceTheSize) {
    RunningProgram program;
    seedGame(program);
    program.start({"QT_SCALE_FACTOR=2"});
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";

    bool found = false;
    for (const QImage& icon : windowIcons(windows[0])) {
        if (icon.width() != 64 || icon.height() != 64)
            continue;
        found = true;
        EXPECT_EQ(icon.pixelColor(1, 1).alpha(), 0) << "not transparent around the ring";
        const QColor core = icon.pixelColor(32, 32);
        EXPECT_TRUE(core.alpha() == 255 && core.red() < 60 && core.green() > 200 && core.blue() > 200)
            << "no cyan core: " << core.name(QColor::HexArgb).toStdString();
    }
    EXPECT_TRUE(found) << "no 64 x 64 icon";
}

} // namespace
