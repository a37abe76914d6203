#pragma once

#include <QLineEdit>

// The main window's working text box: whatever text it is given, its change handler removes every
// line feed, so reading it back yields a single line for typing or comparing.
class CleaningTextBox : public QLineEdit {
public:
    explicit CleaningTextBox(QWidget* parent = nullptr);

private:
    void Text1_Change();
};
