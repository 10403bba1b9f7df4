#include "lists/ui/RecordForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace drenvik {

RecordForm::RecordForm(QWidget* parent) : QScrollArea(parent), panel_(new QWidget) {
    setObjectName(QStringLiteral("picInputBg"));
    panel_->setObjectName(QStringLiteral("picInputPan"));
    setWidget(panel_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
}

void RecordForm::build(const QList<int>& fields, const QStringList& captions) {
    delete panel_->layout();
    qDeleteAll(panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    boxes_.clear();
    shown_.clear();
    order_ = fields;
    auto* rows = new QFormLayout(panel_);
    rows->setVerticalSpacing(6); // 90 twips between rows
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (int i = 0; i < fields.size(); ++i) {
        auto* box = new QLineEdit(panel_);
        box->setObjectName(QStringLiteral("txtField%1").arg(i));
        rows->addRow(new QLabel(captions.value(i), panel_), box);
        boxes_.insert(fields[i], box);
    }
    verticalScrollBar()->setSingleStep(fontMetrics().height() + 6);
}

void RecordForm::showValues(const QHash<int, QString>& values) {
    shown_ = values;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        it.value()->setText(values.value(it.key()));
}

void RecordForm::setEditable(bool editable) {
    for (QLineEdit* box : std::as_const(boxes_))
        box->setReadOnly(!editable);
}

QHash<int, QString> RecordForm::typedValues() const {
    QHash<int, QString> typed;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it.value()->text() != shown_.value(it.key())) typed.insert(it.key(), it.value()->text());
    return typed;
}

int RecordForm::fieldOf(const QWidget* widget) const {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it.value() == widget) return it.key();
    return -1;
}

void RecordForm::focusFirst() {
    if (order_.isEmpty()) return;
    QLineEdit* first = boxes_.value(order_.first());
    first->setFocus();
    ensureWidgetVisible(first);
}

} // namespace drenvik
