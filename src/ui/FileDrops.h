#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

// Takes local files and folders dropped from a file manager on a widget. Anything else dragged there
// (web links, text) is turned away, so the desktop shows it would not be taken.
class FileDrops : public QObject {
    Q_OBJECT
public:
    // Becomes a child of target and takes its drag and drop events.
    explicit FileDrops(QWidget& target);

Q_SIGNALS:
    // The paths of the local files dropped, in the order dragged.
    void dropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
