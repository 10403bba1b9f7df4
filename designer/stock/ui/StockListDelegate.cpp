/*
 * Paints a stock line in two passes: the style draws the item without its text, then the text goes
 * on top. An item that carries a description start gets a name column and a description column;
 * other items get one elided string. The column width comes from the list's owner through
 * setNameColumnWidth.
 */
#include "stock/ui/StockListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace drenvik {

void StockListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int start = index.data(DescriptionStartRole).toInt();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Cleared so that the style does not draw the whole line underneath the columns.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    if (start <= 0) {
        style->drawItemText(painter, area, Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true,
                            opt.fontMetrics.elidedText(text, Qt::ElideRight, area.width()), role);
        return;
    }
    const QRect name(area.left(), area.top(), nameWidth_, area.height());
    const QRect description(area.left() + nameWidth_, area.top(), area.width() - nameWidth_, area.height());
    // Trimming drops the padding: with start 12, "AB12" and its 8 spaces are drawn as "AB12", and
    // the fixed pixel offset places the description.
    style->drawItemText(painter, name, Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true,
                        text.left(start).trimmed(), role);
    style->drawItemText(painter, description, Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true,
                        opt.fontMetrics.elidedText(text.mid(start), Qt::ElideRight, description.width()),
                        role);
}

} // namespace drenvik
