#pragma once

#include <QLabel>

// A label whose caption, when set by code, raises Change: the game folder label saves itself this way.
class ChangeLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QString caption() const { return text(); }
    void setCaption(const QString& caption) {
        setText(caption);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
};
