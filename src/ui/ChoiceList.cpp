#include "ui/ChoiceList.h"

#include "ui/Look.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOption>
#include <unordered_set>

// The items as plain names and flags: a game folder may hold thousands of entries, and a list of
// full item objects would cost several times the memory of the names themselves.
class ChoiceListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_names.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        if (role == Qt::DisplayRole)
            return text(row);
        if (role == Qt::CheckStateRole)
            return m_selected[row] ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    // Not user-checkable: a click anywhere on the row is the list's to handle, not one on the marker.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    QString text(std::size_t row) const {
        const std::string& name = m_names[row];
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    const std::string& name(std::size_t row) const { return m_names[row]; }
    bool selected(std::size_t row) const { return m_selected[row] != 0; }

    void setSelected(std::size_t row, bool on) {
        m_selected[row] = on ? 1 : 0;
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
    }

    void clear() {
        beginResetModel();
        m_names.clear();
        m_selected.clear();
        endResetModel();
    }

    // One reset for the whole list; selected holds the indexes of names to select.
    void replace(std::vector<std::string> names, const std::vector<std::size_t>& selected) {
        beginResetModel();
        m_names = std::move(names);
        m_selected.assign(m_names.size(), 0);
        for (const std::size_t row : selected)
            m_selected[row] = 1;
        endResetModel();
    }

    // One insertion for many names: the view lays itself out once, not once per name.
    void append(std::vector<std::string> names) {
        if (names.empty())
            return;
        const int first = static_cast<int>(m_names.size());
        beginInsertRows({}, first, first + static_cast<int>(names.size()) - 1);
        // Taken over whole when the list is empty, as it is after every fill: a copy would hold a
        // second array of every name at the peak of the start.
        if (m_names.empty())
            m_names = std::move(names);
        else
            m_names.insert(m_names.end(), std::make_move_iterator(names.begin()),
                           std::make_move_iterator(names.end()));
        m_selected.resize(m_names.size(), 0);
        endInsertRows();
    }

private:
    std::vector<std::string> m_names;
    std::vector<char> m_selected;
};

namespace {

// Draws the item markers in the desktop's own colours, which stay visible on the black list, and as
// radio buttons where one item is chosen at a time.
class MarkerStyle : public QProxyStyle {
public:
    explicit MarkerStyle(bool radioButtons) : m_radioButtons(radioButtons) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton marker;
        marker.QStyleOption::operator=(*option);
        marker.palette = QApplication::palette();
        QProxyStyle::drawPrimitive(m_radioButtons ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &marker,
                                   painter, nullptr);
    }

private:
    bool m_radioButtons;
};

} // namespace

ChoiceList::ChoiceList(Marker marker, QWidget* parent)
    : QListView(parent), m_marker(marker), m_model(new ChoiceListModel(this)) {
    setModel(m_model);
    Look::listLook(*this);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // A game folder may hold a hundred thousand mods: the view places the rows that show first and
    // the rest in batches from the event loop, so the window does not wait for rows out of sight.
    setLayoutMode(QListView::Batched);
    setBatchSize(1000);
    setMouseTracking(true);
    auto* style = new MarkerStyle(m_marker == Marker::Radio);
    style->setParent(this);
    setStyle(style);
}

ChoiceList::~ChoiceList() = default;

void ChoiceList::clearItems() {
    m_model->clear();
}

void ChoiceList::addItems(std::vector<std::string> names) {
    m_model->append(std::move(names));
}

void ChoiceList::replaceItems(std::vector<std::string> names) {
    std::unordered_set<std::string> selected;
    for (int index = 0; index < count(); ++index) {
        if (isItemSelected(index))
            selected.insert(itemName(index));
    }
    const int current = currentIndex();
    const std::string currentName = current >= 0 ? itemName(current) : std::string();
    std::vector<std::size_t> keep;
    int newCurrent = -1;
    for (std::size_t row = 0; row < names.size(); ++row) {
        if (selected.contains(names[row]))
            keep.push_back(row);
        if (current >= 0 && names[row] == currentName)
            newCurrent = static_cast<int>(row);
    }
    m_model->replace(std::move(names), keep);
    if (newCurrent >= 0)
        setCurrentIndex(m_model->index(newCurrent));
}

int ChoiceList::count() const {
    return m_model->rowCount();
}

QString ChoiceList::itemText(int index) const {
    return m_model->text(static_cast<std::size_t>(index));
}

std::string ChoiceList::itemName(int index) const {
    return m_model->name(static_cast<std::size_t>(index));
}

bool ChoiceList::isItemSelected(int index) const {
    return m_model->selected(static_cast<std::size_t>(index));
}

int ChoiceList::currentIndex() const {
    return QListView::currentIndex().row();
}

void ChoiceList::setItemSelected(int index, bool selected) {
    if (isItemSelected(index) == selected)
        return;
    if (selected && m_marker == Marker::Radio) {
        for (int other = 0; other < count(); ++other) {
            if (other != index && isItemSelected(other))
                m_model->setSelected(static_cast<std::size_t>(other), false);
        }
    }
    m_model->setSelected(static_cast<std::size_t>(index), selected);
    Q_EMIT changed();
}

void ChoiceList::activate(int index) {
    if (index < 0)
        return;
    setItemSelected(index, m_marker == Marker::Radio || !isItemSelected(index));
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index);
    activate(index.row());
    event->accept();
}

void ChoiceList::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered();
    QListView::mouseMoveEvent(event);
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        activate(currentIndex());
        event->accept();
        return;
    }
    // In the option list the choice follows the keyboard, as in any single-choice list; in the
    // check list moving only moves the focus.
    const int before = currentIndex();
    QListView::keyPressEvent(event);
    if (m_marker == Marker::Radio && currentIndex() != before)
        activate(currentIndex());
}
