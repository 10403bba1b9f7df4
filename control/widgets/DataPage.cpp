/*
 * Builds the data page and keeps its entries directly in the list widget, with no second copy:
 * reading collects each item's text and check state, writing creates or updates items. Bulk
 * changes silence the list widget and then emit selectionChanged once, where a user's single tick
 * arrives through itemChanged. Replacing the list runs through the same append step that adds
 * harvested records.
 */
#include "widgets/DataPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestal {

namespace {

// An empty tooltip means the button shows none.
struct FilterButton {
    QString caption;
    QString tooltip;
};

// cmdFilter(0) … cmdFilter(8), in that order.
const QList<FilterButton>& filterButtons() {
    static const QList<FilterButton> buttons{{QStringLiteral("중복된 데이타 삭제"), {}},
                                             {QStringLiteral("전체선택"), {}},
                                             {QStringLiteral("전체취소"), {}},
                                             {QStringLiteral("▲"), QStringLiteral("이전 선택")},
                                             {QStringLiteral("△"), QStringLiteral("이전 취소")},
                                             {QStringLiteral("▼"), QStringLiteral("이후 선택")},
                                             {QStringLiteral("▽"), QStringLiteral("이후 취소")},
                                             {QStringLiteral("선택된 데이타 삭제"), {}},
                                             {QStringLiteral("그만 가져오기"), {}}};
    return buttons;
}

} // namespace

DataPage::DataPage(QWidget* parent)
    : QWidget(parent), cboURL(new QComboBox(this)),
      cmdGetData(new QPushButton(QStringLiteral("가져오기 ▼"), this)), lstData(new QListWidget(this)),
      cmdInet(new QPushButton(QStringLiteral("파일 저장"), this)), lblDataCount(new QLabel(this)) {
    cboURL->setObjectName(QStringLiteral("cboURL"));
    cboURL->setEditable(true);
    cboURL->setEditText(QStringLiteral("여기에 URL을 입력해 주세요."));
    cmdGetData->setObjectName(QStringLiteral("cmdGetData"));
    lstData->setObjectName(QStringLiteral("lstData"));
    cmdInet->setObjectName(QStringLiteral("cmdInet"));
    lblDataCount->setObjectName(QStringLiteral("lblDataCount"));
    lblDataCount->setFrameShape(QFrame::StyledPanel);

    auto* address = new QHBoxLayout;
    address->addWidget(cboURL, 1);
    address->addWidget(cmdGetData);

    // The tick commands on one row, the removal, stop and save commands on the next.
    auto* tickCommands = new QHBoxLayout;
    auto* listCommands = new QHBoxLayout;
    tickCommands->setSpacing(2);
    listCommands->setSpacing(2);
    for (int i = 0; i < filterButtons().size(); ++i) {
        const FilterButton& spec = filterButtons().at(i);
        auto* button = new QPushButton(spec.caption, this);
        button->setObjectName(QStringLiteral("cmdFilter%1").arg(i));
        button->setToolTip(spec.tooltip);
        // One-character captions are the arrows; they get a narrow fixed width so that they don't
        // take the room of a worded button.
        if (spec.caption.size() == 1) button->setFixedWidth(button->fontMetrics().height() * 2);
        // The position in cmdFilter equals the number in the object name, and DataCommands picks
        // buttons by it. Buttons 1 to 6 go to the tick row, 0, 7 and 8 to the row below.
        cmdFilter.append(button);
        (i == 0 || i >= 7 ? listCommands : tickCommands)->addWidget(button);
    }
    tickCommands->addStretch(1);
    listCommands->addStretch(1);
    listCommands->addWidget(cmdInet);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(address);
    layout->addWidget(lstData, 1);
    layout->addLayout(tickCommands);
    layout->addLayout(listCommands);
    layout->addWidget(lblDataCount);

    connect(lstData, &QListWidget::itemChanged, this, &DataPage::selectionChanged);
}

QList<DataLine> DataPage::entries() const {
    QList<DataLine> lines;
    lines.reserve(lstData->count());
    for (int i = 0; i < lstData->count(); ++i) {
        const QListWidgetItem* item = lstData->item(i);
        lines.append({item->text(), item->checkState() == Qt::Checked});
    }
    return lines;
}

void DataPage::appendEntries(const QList<DataLine>& lines) {
    {
        // Setting the flags and the check state would each emit itemChanged, and every one would
        // become a selectionChanged. With the list silenced, a batch of 500 lines causes one
        // signal instead of many.
        const QSignalBlocker quiet(lstData);
        for (const DataLine& line : lines) {
            // Giving the list as parent appends the item at the end and makes the list its owner.
            auto* item = new QListWidgetItem(line.text, lstData);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    emit selectionChanged();
}

void DataPage::setEntries(const QList<DataLine>& lines) {
    // Has to be read before clear(), after which there is no current row.
    const int current = lstData->currentRow();
    {
        const QSignalBlocker quiet(lstData);
        lstData->clear();
    }
    appendEntries(lines);
    // The row is limited to the new length: row 7 with three new lines becomes row 2, while row 1
    // stays row 1. The list is no longer silenced here, so currentRowChanged reaches its
    // listeners.
    if (current >= 0 && !lines.isEmpty()) lstData->setCurrentRow(std::min<int>(current, lines.size() - 1));
}

void DataPage::setTicks(const QList<DataLine>& lines) {
    {
        const QSignalBlocker quiet(lstData);
        // Lines and items are paired by position, so the order must be that of entries(); if the
        // lengths differ, the surplus on either side is left out.
        for (int i = 0; i < lstData->count() && i < lines.size(); ++i)
            lstData->item(i)->setCheckState(lines.at(i).ticked ? Qt::Checked : Qt::Unchecked);
    }
    emit selectionChanged();
}

qsizetype DataPage::entryCount() const {
    return lstData->count();
}

void DataPage::setStatus(const QString& text) {
    lblDataCount->setText(text);
}

} // namespace kestal
