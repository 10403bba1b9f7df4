#pragma once

#include <QStyledItemDelegate>

namespace drenvik {

// Draws a stock list line ("name" padded to 12 characters, then the description) as two columns, so that the
// descriptions line up whatever the font's widths of Hangul and Latin letters. The item's text stays the
// line.
class StockListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item data: where the description starts in the text (0: the line is a name alone).
    static constexpr int DescriptionStartRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void setNameColumnWidth(int pixels) { nameWidth_ = pixels; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int nameWidth_ = 0;
};

} // namespace drenvik
