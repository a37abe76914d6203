#include "net/CleaningTextBox.h"

#include <limits>

CleaningTextBox::CleaningTextBox(QWidget* parent) : QLineEdit(parent) {
    // Fetched bodies may be longer than a line edit takes by default; none of them is to be cut.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
}

void CleaningTextBox::Text1_Change() {
    // Setting the text again raises this handler once more; with no line feed left it changes
    // nothing and the nesting stops.
    QString text = this->text();
    if (text.contains(QChar(u'\n')))
        setText(text.remove(QChar(u'\n')));
}
