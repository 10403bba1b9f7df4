/*
 * Lists the current time in several formats and returns the text of the row picked by OK or a
 * double click.
 */
#include "editor/frmDateTime.h"

#include "editor/DateTimeFormats.h"
#include "editor/DialogButtons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace drenvik {

// An empty clock falls back to the system time, so the stored one can be called unchecked.
frmDateTime::frmDateTime(Clock clock, QWidget* parent)
    : QDialog(parent), clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      lstDateTime_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmDateTime"));
    setWindowTitle(QStringLiteral("날짜/시간 입력"));
    lstDateTime_->setObjectName(QStringLiteral("lstDateTime"));
    lstDateTime_->addItems(dateTimeTexts(clock_()));
    lstDateTime_->setMinimumWidth(lstDateTime_->sizeHintForColumn(0) + 40);

    QDialogButtonBox* buttons = okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"));
    // A double click on a format confirms it.
    connect(lstDateTime_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lstDateTime_);
    column->addWidget(buttons);
}

// Reads the clock again, so the text carries the moment of this call and can be later than the
// time listed. With no row selected, currentRow is -1.
QString frmDateTime::chosenText() const {
    return dateTimeText(lstDateTime_->currentRow(), clock_());
}

QString wlGetDateTime(QWidget* parent, Clock clock) {
    frmDateTime dialog(std::move(clock), parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.chosenText();
}

} // namespace drenvik
