#pragma once

class MessageBoxes;
class QString;
class QWidget;
class UrlOpener;

namespace FolderOpening {

// Opens folder in the player's file manager; where none opens it, a box modal to parent says so,
// then or when the opener gives up, unless parent is gone by then.
void open(QWidget* parent, MessageBoxes& boxes, UrlOpener& urls, const QString& folder);

} // namespace FolderOpening
