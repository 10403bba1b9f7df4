/*
 * A small floating palette that turns a pick in its list or a press of its buttons into one of two
 * signals, a field code or a separator. It inserts nothing itself, so it has an effect only when a
 * receiver is connected to fieldChosen and separatorChosen. The add button, a double click and the
 * Enter key all end in wlInsertField, which reads the list and the check box at that moment.
 * Showing it and clicking its buttons leave the keyboard focus elsewhere.
 */
#include "editor/frmFieldInput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace drenvik {

frmFieldInput::frmFieldInput(const QStringList& fieldNames, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), lstField_(new QListWidget(this)),
      chkAutoBreak_(new QCheckBox(QStringLiteral("줄바꿈 자동"), this)) {
    setObjectName(QStringLiteral("frmFieldInput"));
    setWindowTitle(QStringLiteral("필드 결합"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing deletes the object, so it must be created with new, and a pointer kept by the opener
    // is dead after the close button or Escape.
    setAttribute(Qt::WA_DeleteOnClose);
    lstField_->setObjectName(QStringLiteral("lstField"));
    lstField_->addItems(fieldNames);
    // A current row from the start lets the add button work at once. An empty list has no current
    // item, and wlInsertField then does nothing.
    if (lstField_->count() > 0) lstField_->setCurrentRow(0);
    // Key events go to the list while it has the focus, not to this widget, hence the filter.
    lstField_->installEventFilter(this);
    chkAutoBreak_->setObjectName(QStringLiteral("chkAutoBreak"));

    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus); // clicks leave the focus where the user types
        return b;
    };
    QPushButton* add = button(QStringLiteral("추가"), "cmdAdd");
    QPushButton* lineBreak = button(QStringLiteral("줄바꿈"), "cmdLineBreak");
    QPushButton* space = button(QStringLiteral("공백"), "cmdSpace");
    QPushButton* comma = button(QStringLiteral("쉼표(,)"), "cmdComma");
    QPushButton* close = button(QStringLiteral("닫기(&C)"), "cmdClose");
    connect(add, &QPushButton::clicked, this, &frmFieldInput::wlInsertField);
    connect(lstField_, &QListWidget::itemDoubleClicked, this, &frmFieldInput::wlInsertField);
    connect(lineBreak, &QPushButton::clicked, this, [this] { emit separatorChosen(LineBreakSeparator); });
    connect(space, &QPushButton::clicked, this, [this] { emit separatorChosen(QStringLiteral(" ")); });
    connect(comma, &QPushButton::clicked, this, [this] { emit separatorChosen(QStringLiteral(",")); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, lineBreak, space, comma})
        buttons->addWidget(b);
    buttons->addWidget(chkAutoBreak_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* row = new QHBoxLayout(this);
    row->addWidget(lstField_, 1);
    row->addLayout(buttons);
}

void frmFieldInput::showBeside() {
    adjustSize();
    // The size must be settled first, because half of it is subtracted. On a free area of 1920 by
    // 1040 at the origin the centre is (959, 519); a tool of 300 by 200 has its own centre at
    // (149, 99) and moves to (810, 420).
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    show();
}

void frmFieldInput::wlInsertField() {
    const QListWidgetItem* item = lstField_->currentItem();
    if (!item) return;
    // The text of the row is wrapped as it stands: a row "Name" is sent as "{#Name}".
    emit fieldChosen(QStringLiteral("{#") + item->text() + u'}', chkAutoBreak_->isChecked());
}

void frmFieldInput::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool frmFieldInput::eventFilter(QObject* watched, QEvent* event) {
    // Enter released in the list inserts the field.
    if (watched == lstField_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) wlInsertField();
    }
    // The event is passed on, so the list still handles the key itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace drenvik
