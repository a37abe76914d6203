#pragma once

#include <QWidget>

class QLabel;

// The About window. Closing it destroys it; the next opening builds it anew.
class Form3 : public QWidget {
    Q_OBJECT
public:
    Form3();

    QLabel& Image1() { return *m_image1; }
    QLabel& Label1() { return *m_label1; }
    QLabel& Label2() { return *m_label2; }

Q_SIGNALS:
    // The window has been closed and is to go.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();

    QLabel* m_image1;
    QLabel* m_label1;
    QLabel* m_label2;
};
