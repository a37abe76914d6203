#pragma once

#include <QWidget>

class QLabel;

// The About window. Closing it destroys it; the next opening builds it anew.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow();

Q_SIGNALS:
    // The window has been closed and is to go.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill();

    QLabel* m_picture;
    QLabel* m_celebrationLabel;
    QLabel* m_thanksLabel;
};
