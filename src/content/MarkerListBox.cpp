#include "content/MarkerListBox.h"

#include "platform/qt/Look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int NameRole = Qt::UserRole;

// Draws the item markers in the desktop's own colours, which stay visible on the black list, and as
// option buttons in the option list.
class MarkerStyle : public QProxyStyle {
public:
    explicit MarkerStyle(bool optionButtons) : m_optionButtons(optionButtons) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton marker;
        marker.QStyleOption::operator=(*option);
        marker.palette = QApplication::palette();
        QProxyStyle::drawPrimitive(m_optionButtons ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &marker,
                                   painter, nullptr);
    }

private:
    bool m_optionButtons;
};

} // namespace

MarkerListBox::MarkerListBox(Marker marker, QWidget* parent) : QListWidget(parent), m_marker(marker) {
    setFrameShape(QFrame::NoFrame);
    setFont(Look::listFont());
    Look::redOnBlackContent(*this);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setMouseTracking(true);
    auto* style = new MarkerStyle(m_marker == Marker::Option);
    style->setParent(this);
    setStyle(style);
}

void MarkerListBox::clearItems() {
    QListWidget::clear();
}

void MarkerListBox::addItem(const std::string& name) {
    const QByteArray raw(name.data(), static_cast<qsizetype>(name.size()));
    auto* item = new QListWidgetItem(QString::fromUtf8(raw));
    item->setData(NameRole, raw);
    // The marker is drawn from the check state alone; the item is not user-checkable because a
    // click anywhere on the row is ours to handle, not only one on the marker.
    item->setFlags(Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
    QListWidget::addItem(item);
}

QString MarkerListBox::itemText(int index) const {
    return item(index)->text();
}

std::string MarkerListBox::itemName(int index) const {
    return item(index)->data(NameRole).toByteArray().toStdString();
}

bool MarkerListBox::isItemSelected(int index) const {
    return item(index)->checkState() == Qt::Checked;
}

void MarkerListBox::setItemSelected(int index, bool selected) {
    if (isItemSelected(index) == selected)
        return;
    if (selected && m_marker == Marker::Option) {
        for (int other = 0; other < count(); ++other) {
            if (other != index)
                item(other)->setCheckState(Qt::Unchecked);
        }
    }
    item(index)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    Q_EMIT Change();
}

void MarkerListBox::activate(int index) {
    if (index < 0)
        return;
    setItemSelected(index, m_marker == Marker::Option || !isItemSelected(index));
}

void MarkerListBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCurrentRow(index.row());
    activate(index.row());
    event->accept();
}

void MarkerListBox::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove();
    QListWidget::mouseMoveEvent(event);
}

void MarkerListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        activate(currentRow());
        event->accept();
        return;
    }
    // In the option list the choice follows the keyboard, as in any single-choice list; in the
    // check list moving only moves the focus.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (m_marker == Marker::Option && currentRow() != before)
        activate(currentRow());
}
