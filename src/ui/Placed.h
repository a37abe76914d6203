#pragma once

#include "ui/Look.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

// The widgets of the windows' fixed layouts, made in one way: each gets its object name, by which
// tests and the style find it, and its place. The constructor's arguments come first, the parent
// last, as every Qt widget takes them.
namespace Look {

template <class Widget, class... Args>
Widget* place(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A text in the labels' font; Label is QLabel or a kind of it.
template <class Label = QLabel>
Label* label(QWidget* parent, const char* name, const QString& caption, QRect geometry,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* made = place<Label>(parent, name, geometry, caption);
    made->setFont(labelFont());
    made->setAlignment(alignment);
    return made;
}

} // namespace Look
