#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

// Tests reach the program's widgets as the style and the accessibility tools do, by object name or
// type, so that production classes carry no accessors kept for tests alone.

// The child of parent named name, at any depth. One that is missing, or of another type, throws:
// the test fails naming what it looked for, rather than crashing on a null pointer.
template <class T> T& child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        throw std::logic_error("no " + std::string(T::staticMetaObject.className()) + " named \"" + name +
                               "\" in \"" + parent.objectName().toStdString() + "\"");
    return *found;
}

// The top-level widget of type T (named name, when given), or null while none exists: the windows
// the program builds only once something asks for them.
template <class T> T* topLevel(const char* name = nullptr) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* found = qobject_cast<T*>(widget);
        if (found != nullptr && (name == nullptr || found->objectName() == QString::fromLatin1(name)))
            return found;
    }
    return nullptr;
}
