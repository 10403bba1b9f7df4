/*
 * Pairs two small arrow buttons with a line edit and rewrites its text on each step. The number
 * lives in the line edit alone, so typed values are picked up by the next step.
 */
#include "print/ui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace drenvik {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto arrow = [&](Qt::ArrowType type, const char* name, int by) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setArrowType(type);
        // Holding an arrow down repeats clicked, and so the step.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, by] { step(by); });
        layout->addWidget(button);
    };
    arrow(Qt::UpArrow, "up", 1);
    arrow(Qt::DownArrow, "down", -1);
}

void UpDown::step(int by) {
    bool ok = false;
    const int value = buddy_->text().trimmed().toInt(&ok);
    // With limits 1 to 10, "10" stepped up stays 10, "25" stepped down becomes 10, and "abc"
    // becomes 1.
    const int next = ok ? std::clamp(value + by, minimum_, maximum_) : minimum_;
    buddy_->setText(QString::number(next));
}

} // namespace drenvik
