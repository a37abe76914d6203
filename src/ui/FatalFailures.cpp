#include "ui/FatalFailures.h"

#include "platform/MessageBoxes.h"

#include <utility>

FatalFailures::FatalFailures(MessageBoxes& boxes, std::function<bool()> ended, std::function<void(int)> end)
    : m_boxes(boxes), m_ended(std::move(ended)), m_end(std::move(end)) {}

void FatalFailures::report(const std::exception& failure) {
    if (m_ended())
        return;
    m_boxes.show(QString::fromUtf8(failure.what()), QStringLiteral("Oxbrindle"), MessageIcon::Critical);
    m_end(1);
}
