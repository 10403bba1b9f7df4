#pragma once

// The label stock panel: the stocks of the label template file, one chosen.

#include <QGroupBox>

class QListWidget;

namespace kestal {

class StockPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit StockPanel(QWidget* parent = nullptr);

    QListWidget* lstLabel;
};

} // namespace kestal
