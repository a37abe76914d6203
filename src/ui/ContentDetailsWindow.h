#pragma once

#include "core/content/ContentDetails.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// The picture at path, at most box in size with its proportions kept; a null image when it cannot
// be read or claims more than limit pixels on a side, which a mod's folder may hold by mistake or by
// malice, and which would take the memory of a whole desktop to decode.
QImage boundedPicture(const QString& path, QSize box, int limit = 8192);

// What a mod or cog pack holds: its name, size and file count, the start of its readme and its
// picture. Closing it hides it.
class ContentDetailsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ContentDetailsWindow(const ContentDetails& details, QWidget* parent = nullptr);

    static constexpr QSize PictureBox{320, 240};

private:
    QLabel* m_nameLabel;
    QLabel* m_sizeLabel;
    QLabel* m_picture;
    QLabel* m_readmeLabel;
};
