#pragma once

#include "core/installs/Install.h"

#include <QListWidget>
#include <string>
#include <vector>

// The installs the stores know of, one row each as "store — folder", for the game folder picker. A
// click on a row, or Enter on the current row, picks that install. It is as tall as its rows, up to
// a few; more scroll.
class InstallList : public QListWidget {
    Q_OBJECT
public:
    InstallList(std::vector<Install> installs, QWidget* parent);

    const Install& install(int row) const { return m_installs.at(static_cast<std::size_t>(row)); }
    // The install's folder as the picker's folder tree names folders: without a final '/'.
    std::string folder(int row) const;

Q_SIGNALS:
    void picked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<Install> m_installs;
};
