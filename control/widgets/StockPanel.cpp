/*
 * Builds a titled group box with a right-aligned unit caption above a list that starts empty and
 * takes the spare height; both are children of the panel.
 */
#include "widgets/StockPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kestal {

StockPanel::StockPanel(QWidget* parent)
    : QGroupBox(QStringLiteral(" 라벨용지선택"), parent), lstLabel(new QListWidget(this)) {
    setObjectName(QStringLiteral("Frame1"));
    lstLabel->setObjectName(QStringLiteral("lstLabel"));
    auto* unit = new QLabel(QStringLiteral("(단위: mm)"), this);
    unit->setAlignment(Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unit);
    layout->addWidget(lstLabel, 1);
}

} // namespace kestal
