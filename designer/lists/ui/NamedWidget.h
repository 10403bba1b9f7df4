#pragma once

#include <type_traits>
#include <QPushButton>
#include <QString>

namespace drenvik {

// A button of a list window, found again by `name` (tests and the window's own commands look it up); push
// buttons leave Enter to the window's default button.
template <typename Button> Button* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new Button(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QPushButton, Button>) button->setAutoDefault(false);
    return button;
}

} // namespace drenvik
