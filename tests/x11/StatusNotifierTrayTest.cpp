#include "support/PrivateSessionBus.h"
#include "support/RunningProgram.h"
#include "support/XWindows.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace XWindows;

namespace {

// A panel that shows StatusNotifier items, reduced to its watcher: items register with it, and a
// host is always there. It answers on its own connection, in this thread's event loop.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit StatusNotifierWatcher(const QString& busAddress)
        : m_bus(QDBusConnection::connectToBus(busAddress, QStringLiteral("panel"))) {}
    ~StatusNotifierWatcher() override { QDBusConnection::disconnectFromBus(QStringLiteral("panel")); }

    // Puts the watcher on the bus, as a panel does when it starts.
    bool appear() {
        return m_bus.registerObject("/StatusNotifierWatcher", this,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                        QDBusConnection::ExportAllProperties) &&
               m_bus.registerService("org.kde.StatusNotifierWatcher");
    }

    // Takes it off the bus with the items it knew, as when the panel ends.
    void disappear() {
        m_bus.unregisterService("org.kde.StatusNotifierWatcher");
        m_bus.unregisterObject("/StatusNotifierWatcher");
        m_items.clear();
    }

    bool hostRegistered() const { return true; }
    QStringList items() const { return m_items; }
    int protocolVersion() const { return 0; }
    const QDBusConnection& bus() const { return m_bus; }

    // Where the first registered item lives: its bus name and object path.
    std::pair<QString, QString> item() const {
        const QString id = m_items.value(0);
        const qsizetype slash = id.indexOf('/');
        return {id.left(slash), id.mid(slash)};
    }

public Q_SLOTS:
    // An item names its bus name (the object then is at /StatusNotifierItem) or only its path.
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        const QString id = service.startsWith('/') ? message.service() + service
                                                   : service + QStringLiteral("/StatusNotifierItem");
        m_items << id;
        Q_EMIT StatusNotifierItemRegistered(id);
    }
    void RegisterStatusNotifierHost(const QString&) { Q_EMIT StatusNotifierHostRegistered(); }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QDBusConnection m_bus;
    QStringList m_items;
};

struct MenuEntry {
    int id;
    QString label;
};

// Where the item's menu is exported, as its Menu property says.
QString menuPathOf(const QDBusConnection& bus, const QString& service, const QString& itemPath) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(service, itemPath, "org.freedesktop.DBus.Properties", "Get");
    ask << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage reply = bus.call(ask);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << "no Menu property: " << reply.errorMessage().toStdString();
    return qvariant_cast<QDBusObjectPath>(qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant())
        .path();
}

// What a panel draws for the menu: the shown entries of the top level of its DBusMenu layout.
std::vector<MenuEntry> menuAt(const QDBusConnection& bus, const QString& service, const QString& menuPath) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(service, menuPath, "com.canonical.dbusmenu", "GetLayout");
    ask << 0 << -1 << QStringList();
    const QDBusMessage layout = bus.call(ask);
    if (layout.type() != QDBusMessage::ReplyMessage || layout.arguments().size() != 2) {
        ADD_FAILURE() << "GetLayout on " << menuPath.toStdString()
                      << " failed: " << layout.errorMessage().toStdString();
        return {};
    }
    int rootId = 0;
    QVariantMap rootProperties;
    QVariantList children;
    const auto root = qvariant_cast<QDBusArgument>(layout.arguments().at(1));
    root.beginStructure();
    root >> rootId >> rootProperties >> children;
    root.endStructure();

    std::vector<MenuEntry> entries;
    for (const QVariant& child : children) {
        int id = 0;
        QVariantMap properties;
        QVariantList grandChildren;
        const auto item = qvariant_cast<QDBusArgument>(child);
        item.beginStructure();
        item >> id >> properties >> grandChildren;
        item.endStructure();
        if (properties.value("visible", true).toBool())
            entries.push_back({id, properties.value("label").toString()});
    }
    return entries;
}

QStringList labels(const std::vector<MenuEntry>& entries) {
    QStringList texts;
    for (const MenuEntry& entry : entries)
        texts << entry.label;
    return texts;
}

// Clicks an entry as a panel does when the player picks it.
void choose(const QDBusConnection& bus, const QString& service, const QString& menuPath, int id) {
    QDBusMessage event = QDBusMessage::createMethodCall(service, menuPath, "com.canonical.dbusmenu", "Event");
    event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0U;
    const QDBusMessage reply = bus.call(event);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

class StatusNotifierTrayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon gave no address"; }

    void startProgram() {
        process = &program.start({"DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
        // The watcher answers the program only while this thread's event loop runs.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !RunningProgram::windowsTitled("Oxbrindle", 0).isEmpty(); }, 15000))
            << "no main window appeared";
    }

    bool itemRegistered() {
        return QTest::qWaitFor([&] { return !watcher.items().isEmpty(); }, 15000);
    }

    // The panel's menu is the program's, and picking its entries acts as the program's menu does.
    void expectTheMenuWorks() {
        const auto [service, itemPath] = watcher.item();
        const QString menuPath = menuPathOf(watcher.bus(), service, itemPath);
        const std::vector<MenuEntry> entries = menuAt(watcher.bus(), service, menuPath);
        ASSERT_EQ(labels(entries), QStringList({"Settings", "About", "Exit"}));

        choose(watcher.bus(), service, menuPath, entries[0].id);
        EXPECT_EQ(RunningProgram::windowsTitled("Settings", 5000).size(), 1) << "Settings opened nothing";
        choose(watcher.bus(), service, menuPath, entries[2].id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return process->state() == QProcess::NotRunning; }, 10000))
            << "Exit did not end the program";
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }

    PrivateSessionBus bus;
    StatusNotifierWatcher watcher{bus.address()};
    RunningProgram program;
    QProcess* process = nullptr;
};

TEST_F(StatusNotifierTrayTest, ThePanelDrawsTheProgramsMenuAndItsExitEndsTheProgram) {
    ASSERT_TRUE(watcher.appear());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(itemRegistered()) << "the icon never registered with the panel";
    // One icon only: none docks in the desktop's XEmbed tray beside it.
    EXPECT_TRUE(dockedTrayIcon(1000).isEmpty());
    expectTheMenuWorks();
}

// A panel that ends and starts again while the program runs, as after a crash of the desktop's
// shell, gets the icon again.
TEST_F(StatusNotifierTrayTest, APanelStartedAgainGetsTheIconBack) {
    ASSERT_TRUE(watcher.appear());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(itemRegistered()) << "the icon never registered with the panel";
    watcher.disappear();
    QTest::qWait(500);
    ASSERT_TRUE(watcher.appear());
    ASSERT_TRUE(itemRegistered()) << "the icon did not register with the panel started again";
    expectTheMenuWorks();
}

} // namespace

#include "StatusNotifierTrayTest.moc"
