#include "ui/InstallList.h"

#include "core/PathText.h"
#include "ui/Look.h"

#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int RowHeight = 13;
// Players rarely have the game from more than one or two stores; past this the list scrolls
// rather than push the folder tree off a small screen.
constexpr int MostRowsShown = 4;

} // namespace

InstallList::InstallList(std::vector<Install> installs, QWidget* parent)
    : QListWidget(parent), m_installs(std::move(installs)) {
    Look::listLook(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // Store paths run long: the middle goes, so the store and the game's own folder name stay.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);

    const int rows = std::min(static_cast<int>(m_installs.size()), MostRowsShown);
    resize(313, rows * RowHeight);
    const int rowWidth = width() - (static_cast<int>(m_installs.size()) > rows
                                        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                                        : 0);
    for (int row = 0; row < static_cast<int>(m_installs.size()); ++row) {
        const QString path = pathText(folder(row));
        auto* item = new QListWidgetItem(
            QString::fromLatin1(storeName(install(row).store)) + QStringLiteral(" — ") + path, this);
        item->setToolTip(path);
        item->setSizeHint(QSize(rowWidth, RowHeight));
    }

    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT picked(row(item)); });
}

std::string InstallList::folder(int row) const {
    const std::string normal = install(row).folder.lexically_normal().string();
    return normal.size() > 1 && normal.ends_with('/') ? normal.substr(0, normal.size() - 1) : normal;
}

void InstallList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        Q_EMIT picked(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
