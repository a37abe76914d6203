#include "ui/ContentLists.h"

#include "core/GameFolderNames.h"
#include "core/Guarded.h"
#include "core/Log.h"
#include "core/PathText.h"
#include "core/content/CogConflicts.h"
#include "core/content/ContentFolders.h"
#include "core/content/WindowsNames.h"
#include "core/settings/Settings.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Trash.h"
#include "ui/ArchiveInstalls.h"
#include "ui/ChoiceList.h"
#include "ui/FileDrops.h"
#include "ui/FolderOpening.h"
#include "ui/FolderWatcher.h"
#include "ui/Look.h"
#include "ui/Placed.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>

namespace {

QAction* addNamedAction(QMenu& menu, const char* name, const QString& text) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QLatin1StringView(name));
    return action;
}

} // namespace

ContentLists::ContentLists(Settings& settings, FileSystem& files, MessageBoxes& boxes, UrlOpener& urls,
                           ContentServices content, UncaughtFailures& failures, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_files(files), m_boxes(boxes), m_urls(urls),
      m_trash(content.trash), m_failures(failures), m_watcher(new FolderWatcher(this)),
      m_archiveInstalls(new ArchiveInstalls(settings, content.archives, boxes, failures, *parent)) {
    Look::label(this, "modsHeading", QStringLiteral("Mods\\"), QRect(8, 0, 457, 17));
    m_modList = Look::place<ChoiceList>(this, "modList", QRect(16, 24, 457, 185), ChoiceList::Marker::Radio);
    Look::label(this, "cogsHeading", QStringLiteral("Cogs\\"), QRect(8, 216, 457, 17));
    m_cogPackList =
        Look::place<ChoiceList>(this, "cogPackList", QRect(8, 240, 457, 185), ChoiceList::Marker::Check);
    connectLists();
}

void ContentLists::connectLists() {
    connect(&m_settings, &Settings::changed, this, guarded(m_failures, [this](Settings::Key key) {
        // Loading the settings sets the folder too; the start fills the lists once after it.
        if (key == Settings::Key::GameFolder && m_filled)
            fill();
    }));
    connect(m_watcher, &FolderWatcher::changed, this, guarded(m_failures, [this] { refresh(); }));
    connect(m_archiveInstalls, &ArchiveInstalls::installed, this, guarded(m_failures, [this] { refresh(); }));
    for (const ContentKind kind : {ContentKind::Mod, ContentKind::CogPack}) {
        ChoiceList& list = listOf(kind);
        // Queued: a box opened inside the drop would hold the file manager's drag until it closed.
        connect(new FileDrops(*list.viewport()), &FileDrops::dropped, this,
                guarded(m_failures, [this, kind](const QStringList& paths) { installArchives(paths, kind); }),
                Qt::QueuedConnection);
        list.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&list, &ChoiceList::customContextMenuRequested, this,
                guarded(m_failures, [this, kind](const QPoint& position) { showListMenu(kind, position); }));
        connect(&list, &ChoiceList::hovered, this, [&list] { list.setFocus(Qt::MouseFocusReason); });
    }
    connect(m_cogPackList, &ChoiceList::changed, this, guarded(m_failures, [this] { onCogPackChanged(); }));
}

void ContentLists::onCogPackChanged() {
    // Only the player ticks or unticks, always the item with the focus; a change with no current
    // item comes from the program and needs no check.
    const int ticked = m_cogPackList->currentIndex();
    if (ticked < 0 || !m_cogPackList->isItemSelected(ticked))
        return;
    std::vector<CogConflicts::Pack> packs;
    packs.reserve(static_cast<std::size_t>(m_cogPackList->count()));
    for (int index = 0; index < m_cogPackList->count(); ++index)
        packs.push_back({m_cogPackList->itemName(index), m_cogPackList->isItemSelected(index)});
    std::optional<std::size_t> clash;
    try {
        clash = CogConflicts::firstClash(m_files, m_settings.gameFolder(), packs,
                                         static_cast<std::size_t>(ticked));
    } catch (const FileSystemError& failure) {
        // A pack that cannot be read cannot be cleared of a clash either.
        m_boxes.show(window(),
                     QString::fromUtf8(failure.what()) + QStringLiteral("\n\n") +
                         m_cogPackList->itemText(ticked) +
                         QStringLiteral(" stays unticked: it cannot be checked for conflicts."),
                     QStringLiteral("Oxbrindle"), MessageIcon::Warning);
        m_cogPackList->setItemSelected(ticked, false);
        return;
    }
    if (!clash)
        return;
    const MessageQuestion box{m_cogPackList->itemText(static_cast<int>(*clash)) + QStringLiteral(" & ") +
                                  m_cogPackList->itemText(ticked) + QStringLiteral(" conflict."),
                              QStringLiteral("Cogs Conflict"), MessageIcon::Information,
                              clashingFiles(*clash, ticked), std::vector<MessageAnswer>{MessageAnswer::Ok}};
    m_boxes.ask(window(), box);
    // Unticking emits changed() again, which stops at once.
    m_cogPackList->setItemSelected(ticked, false);
}

QString ContentLists::clashingFiles(std::size_t clash, int ticked) const {
    std::vector<std::string> shared;
    try {
        shared = CogConflicts::sharedNames(m_files, m_settings.gameFolder(),
                                           m_cogPackList->itemName(static_cast<int>(clash)),
                                           m_cogPackList->itemName(ticked));
    } catch (const FileSystemError&) {
        // Read a moment ago; gone now, the box says what it can without the names.
    }
    WindowsNames::sortAsListed(shared);
    QStringList names;
    for (const std::string& name : shared)
        names << QString::fromStdString(name);
    return names.join(QLatin1Char('\n'));
}

void ContentLists::fill() {
    m_filled = true;
    watchFolders();
    m_modList->clearItems();
    m_modList->addItems(readList(GameFolderNames::Mods, true));
    m_cogPackList->clearItems();
    m_cogPackList->addItems(readList(GameFolderNames::Cogs, true));
}

void ContentLists::refresh() {
    watchFolders();
    m_modList->replaceItems(readList(GameFolderNames::Mods, false));
    m_cogPackList->replaceItems(readList(GameFolderNames::Cogs, false));
}

std::vector<std::string> ContentLists::readList(const char* folder, bool tell) {
    std::vector<std::string> names;
    try {
        m_files.visitEntries(m_settings.gameFolder() / folder + '/', EntryKinds::FilesAndFolders,
                             [&names](std::string_view name) { names.emplace_back(name); });
    } catch (const FileSystemError& failure) {
        // The list shows what was read before the failure; the player can still pick another folder.
        // Told once, when the folder is chosen: a change in the folder would tell it again each time.
        if (tell)
            m_boxes.show(window(), QString::fromUtf8(failure.what()), QStringLiteral("Oxbrindle"),
                         MessageIcon::Warning);
        else
            qCWarning(lcContent) << failure.what();
    }
    // Players know the lists from Windows, whose folder listings come sorted by name; the file system
    // here reports its own hash or creation order.
    WindowsNames::sortAsListed(names);
    return names;
}

void ContentLists::watchFolders() {
    if (m_settings.gameFolder().isEmpty()) {
        m_watcher->watch({});
        return;
    }
    // The game folder too, so that a Mods or Cogs folder made later is noticed and followed. The
    // watcher climbs to the nearest folder still there when one is gone, so lists come back after a
    // reinstall or a store's file check removed and made them again.
    m_watcher->watch({pathText(m_settings.gameFolder().path()), pathText(contentFolder(ContentKind::Mod)),
                      pathText(contentFolder(ContentKind::CogPack))});
}

std::string ContentLists::contentFolder(ContentKind kind) const {
    const std::string name = ContentFolders::nameOf(kind);
    // Game folders come from Windows, where "MODS" is Mods: the listing finds it under any case.
    const std::vector<std::string> stored =
        m_files.listEntries(m_settings.gameFolder() / name, EntryKinds::FilesAndFolders);
    return m_settings.gameFolder() / (stored.empty() ? name : stored.front());
}

ChoiceList& ContentLists::listOf(ContentKind kind) const {
    return kind == ContentKind::Mod ? *m_modList : *m_cogPackList;
}

void ContentLists::installArchives(const QStringList& paths, std::optional<ContentKind> droppedOn) {
    m_archiveInstalls->install(paths, droppedOn);
}

void ContentLists::showListMenu(ContentKind kind, const QPoint& position) {
    ChoiceList& list = listOf(kind);
    auto* menu = new QMenu(&list);
    menu->setObjectName(QStringLiteral("listMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QModelIndex item = list.indexAt(position);
    // Without a game folder the lists show the working folder's, which is nobody's to throw away.
    if (item.isValid() && !m_settings.gameFolder().isEmpty()) {
        const std::string name = list.itemName(item.row());
        connect(addNamedAction(*menu, "openFolderAction", QStringLiteral("Open Folder")), &QAction::triggered,
                this, guarded(m_failures, [this, kind, name] { openItemFolder(kind, name); }));
        connect(addNamedAction(*menu, "moveToTrashAction", QStringLiteral("Move to Trash")),
                &QAction::triggered, this,
                guarded(m_failures, [this, kind, name] { trashItem(kind, name); }));
        connect(addNamedAction(*menu, "detailsAction", QStringLiteral("Details…")), &QAction::triggered, this,
                [this, kind, name] { Q_EMIT detailsRequested(pathText(contentFolder(kind) + '/' + name)); });
        menu->addSeparator();
    }
    connect(addNamedAction(*menu, "installFromArchiveAction", QStringLiteral("Install from archive…")),
            &QAction::triggered, this, guarded(m_failures, [this, kind] { pickArchives(kind); }));
    menu->popup(list.viewport()->mapToGlobal(position));
}

void ContentLists::openItemFolder(ContentKind kind, const std::string& name) {
    const std::string item = contentFolder(kind) + '/' + name;
    // A loose file in Mods would be opened by whatever program takes its type; its folder is meant.
    const QString folder = pathText(m_files.kindAt(item) == EntryKind::Folder ? item : contentFolder(kind));
    FolderOpening::open(window(), m_boxes, m_urls, folder);
}

void ContentLists::trashItem(ContentKind kind, const std::string& name) {
    const QString shown = pathText(name);
    const MessageQuestion question{QStringLiteral("Move %1 to the trash?").arg(shown),
                                   QStringLiteral("Oxbrindle"),
                                   MessageIcon::Question,
                                   {},
                                   std::vector<MessageAnswer>{MessageAnswer::No, MessageAnswer::Yes}};
    if (m_boxes.ask(window(), question) != MessageAnswer::Yes)
        return;
    const std::string item = contentFolder(kind) + '/' + name;
    if (m_trash.moveToTrash(item))
        qCInfo(lcContent).noquote() << "Moved" << pathText(item) << "to the trash";
    else
        m_boxes.show(window(), QStringLiteral("%1 could not be moved to the trash.").arg(shown),
                     QStringLiteral("Oxbrindle"), MessageIcon::Warning);
    refresh();
}

void ContentLists::pickArchives(ContentKind kind) {
    auto* dialog = new QFileDialog(window(), QStringLiteral("Install from archive"),
                                   QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog->setObjectName(QStringLiteral("archiveFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(
        {QStringLiteral("Archives (*.zip *.7z *.rar *.tar *.tar.gz *.tgz *.tar.bz2 *.tar.xz *.gob)"),
         QStringLiteral("All files (*)")});
    connect(dialog, &QFileDialog::filesSelected, this,
            guarded(m_failures, [this, kind](const QStringList& files) { installArchives(files, kind); }));
    dialog->open();
}

std::string ContentLists::chosenMod() const {
    for (int index = 0; index < m_modList->count(); ++index) {
        if (m_modList->isItemSelected(index))
            return m_modList->itemName(index);
    }
    return {};
}

std::vector<std::string> ContentLists::tickedCogPacks() const {
    std::vector<std::string> packs;
    for (int index = 0; index < m_cogPackList->count(); ++index) {
        if (m_cogPackList->isItemSelected(index))
            packs.push_back(m_cogPackList->itemName(index));
    }
    return packs;
}
