#include "ui/FatalFailures.h"

#include "platform/MessageBoxes.h"

#include <QApplication>
#include <utility>

FatalFailures::FatalFailures(MessageBoxes& boxes, std::function<bool()> ended, std::function<void(int)> end)
    : m_boxes(boxes), m_ended(std::move(ended)), m_end(std::move(end)) {}

void FatalFailures::report(const std::exception& failure) {
    if (m_ended())
        return;
    // No handler says where the failure came from: the box goes over the window the player is in.
    m_boxes.show(QApplication::activeWindow(), QString::fromUtf8(failure.what()), QStringLiteral("Oxbrindle"),
                 MessageIcon::Critical);
    m_end(1);
}
