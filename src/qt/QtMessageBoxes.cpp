#include "qt/QtMessageBoxes.h"

#include <QMessageBox>

void QtMessageBoxes::show(const QString& text, const QString& title, MessageIcon icon) {
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                  QMessageBox::Question, QMessageBox::Warning,
                                                  QMessageBox::Information};
    QMessageBox box(icons[static_cast<int>(icon)], title, text, QMessageBox::Ok);
    box.exec();
}
