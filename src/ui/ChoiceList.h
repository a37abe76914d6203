#pragma once

#include <QListView>
#include <string>
#include <vector>

class ChoiceListModel;

// A flat list whose items carry a marker: a radio button (exactly one item selected at a time) or
// a check box (any number ticked). A click anywhere on an item, or the space bar on the current
// item, selects or toggles it. Each item keeps the raw file name it was made from, so that a name
// that is not valid UTF-8 still leads back to its file.
class ChoiceList : public QListView {
    Q_OBJECT
public:
    enum class Marker { Radio, Check };

    ChoiceList(Marker marker, QWidget* parent);
    ~ChoiceList() override;

    void clearItems();
    void addItems(std::vector<std::string> names);
    // The items of names instead of those before. An item whose name was there before stays
    // selected, and current, if it was; one that went takes its selection with it. Emits no
    // changed(): no item that stays changes.
    void replaceItems(std::vector<std::string> names);

    int count() const;
    QString itemText(int index) const;
    std::string itemName(int index) const;
    bool isItemSelected(int index) const;
    // Emits changed() when the state really changes, whoever changes it.
    void setItemSelected(int index, bool selected);
    int currentIndex() const;

Q_SIGNALS:
    void changed();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(int index);

    Marker m_marker;
    ChoiceListModel* m_model;
};
