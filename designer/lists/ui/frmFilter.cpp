/*
 * Edits a record condition as a list of clauses, one row per clause. The constructor splits the
 * incoming condition into rows, addClause turns the chosen field, operator, value and joiner into
 * another row, removeClause drops the selected one, and filter() puts the row texts together
 * again. The rows are the only place the edited condition is kept. The joiner choice and the
 * delete button depend on them, so updateControls has to run after every change to the list.
 */
#include "lists/ui/frmFilter.h"

#include "lists/ui/NamedWidget.h"
#include "prompt/Prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

frmFilter::frmFilter(const QString& filter, const QList<FilterField>& fields, tamion::Prompter& prompter,
                     QWidget* parent)
    : QDialog(parent), fields_(fields), prompter_(prompter) {
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("레코드 선택"));
    cboField_ = new QComboBox(this);
    cboField_->setObjectName(QStringLiteral("cboField"));
    for (const FilterField& field : fields)
        cboField_->addItem(field.name);
    // The first item added to an empty combo box becomes current by itself. Going back to -1
    // leaves no field chosen, so addClause refuses until the user picks one.
    cboField_->setCurrentIndex(-1);
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName(QStringLiteral("txtValue"));

    const auto radio = [this](const char* name, const QString& caption) {
        return namedButton<QRadioButton>(this, name, caption);
    };
    QRadioButton* like = radio("optLike", QStringLiteral("같은 (=)"));
    QRadioButton* atMost = radio("optAtMost", QStringLiteral("작거나 같은 (<=)"));
    QRadioButton* atLeast = radio("optAtLeast", QStringLiteral("크거나 같은 (>=)"));
    like->setChecked(true);
    // Radio buttons under one parent exclude each other unless they are grouped, so operators and
    // joiners each need a group. This one must be filled before orOption is checked below, or that
    // check would clear optLike.
    auto* operators = new QButtonGroup(this);
    for (QRadioButton* b : {like, atMost, atLeast})
        operators->addButton(b);
    QRadioButton* orOption = radio("optOr", QStringLiteral("또는..."));
    QRadioButton* andOption = radio("optAnd", QStringLiteral("그리고..."));
    orOption->setChecked(true);
    auto* joiners = new QButtonGroup(this);
    joiners->addButton(orOption);
    joiners->addButton(andOption);

    const auto button = [this](const char* name, const QString& caption) {
        return namedButton<QPushButton>(this, name, caption);
    };
    QPushButton* add = button("cmdAdd", QStringLiteral("골라냅니다"));
    QPushButton* remove = button("cmdDelete", QStringLiteral("선택된 조건    삭제"));
    QPushButton* ok = button("cmdOk", QStringLiteral("확인"));
    ok->setDefault(true);
    QPushButton* cancel = button("cmdCancel", QStringLiteral("취소"));

    lstClauses_ = new QListWidget(this);
    lstClauses_->setObjectName(QStringLiteral("lstClauses"));
    lstClauses_->addItems(splitFilter(filter));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cboField_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("필드에서"), this), 0, 1);
    grid->addWidget(txtValue_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("과 / 보다"), this), 1, 1);
    auto* operatorRow = new QHBoxLayout;
    for (QRadioButton* b : {like, atMost, atLeast})
        operatorRow->addWidget(b);
    operatorRow->addWidget(new QLabel(QStringLiteral(" 것을"), this));
    grid->addLayout(operatorRow, 2, 0, 1, 2);
    grid->addWidget(add, 2, 2);
    auto* joinRow = new QHBoxLayout;
    joinRow->addWidget(orOption);
    joinRow->addWidget(andOption);
    joinRow->addStretch(1);
    grid->addLayout(joinRow, 3, 0, 1, 2);
    auto* frame = new QGroupBox(QStringLiteral("걸러내기 조건"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lstClauses_);
    grid->addWidget(frame, 4, 0, 3, 2);
    grid->addWidget(remove, 4, 2);
    grid->addWidget(ok, 5, 2);
    grid->addWidget(cancel, 6, 2, Qt::AlignTop);
    resize(520, 380);

    connect(add, &QPushButton::clicked, this, &frmFilter::addClause);
    connect(remove, &QPushButton::clicked, this, &frmFilter::removeClause);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstClauses_, &QListWidget::currentRowChanged, this, &frmFilter::updateControls);
    updateControls();
}

QRadioButton* frmFilter::option(const QString& name) const {
    return findChild<QRadioButton*>(name);
}

QPushButton* frmFilter::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// Nothing is inserted between rows, so each row's text has to bring its own joiner and spacing.
QString frmFilter::filter() const {
    QString joined;
    for (int i = 0; i < lstClauses_->count(); ++i)
        joined += lstClauses_->item(i)->text();
    return joined;
}

void frmFilter::addClause() {
    const int chosen = cboField_->currentIndex();
    const QString text = txtValue_->text();
    if (chosen < 0 || text.isEmpty()) {
        prompter_.message(QStringLiteral("조건이 입력되지 않았습니다."), tamion::MsgIcon::Error);
        return;
    }
    // The combo box was filled from the same list in the same order, so its index is also the
    // index into fields_.
    const FilterField& field = fields_.at(chosen);
    const FilterOperator op = option(QStringLiteral("optAtMost"))->isChecked()    ? FilterOperator::AtMost
                              : option(QStringLiteral("optAtLeast"))->isChecked() ? FilterOperator::AtLeast
                                                                                  : FilterOperator::Like;
    // The first clause has nothing to join to and gets an empty joiner. With one row already
    // present and optAnd checked, filterClause receives "AND " and the new row carries it.
    QString joiner;
    if (lstClauses_->count() > 0)
        joiner =
            option(QStringLiteral("optAnd"))->isChecked() ? QStringLiteral("AND ") : QStringLiteral("OR ");
    // No result means the value does not suit the field. The list then stays unchanged and the
    // typed value remains in its box for correction.
    const std::optional<QString> clause = filterClause(field, op, text, joiner);
    if (!clause) {
        prompter_.message(QStringLiteral("'") + field.name + QStringLiteral("' 필드에 맞는 값이 아닙니다."),
                          tamion::MsgIcon::Error);
        return;
    }
    lstClauses_->addItem(*clause);
    updateControls();
}

void frmFilter::removeClause() {
    const int row = lstClauses_->currentRow();
    if (row < 0) return;
    // takeItem gives up the list's ownership of the item, so it has to be deleted here.
    delete lstClauses_->takeItem(row);
    // When the first row goes, the next one moves up with its joiner still in front. Of the rows
    // X, OR Y, AND Z, deleting X must leave Y, AND Z, or the condition would begin with a joiner.
    if (row == 0 && lstClauses_->count() > 0) {
        QListWidgetItem* first = lstClauses_->item(0);
        first->setText(withoutJoiner(first->text()));
    }
    // The row-change signal can arrive while the item is still counted, so the controls are set
    // again once it is gone.
    updateControls();
}

// A joiner makes sense only when there is a clause to join to, and deleting needs a selected row.
// The buttons are looked up by object name, so they must exist before the first call, which the
// constructor makes last.
void frmFilter::updateControls() {
    const bool hasClauses = lstClauses_->count() > 0;
    option(QStringLiteral("optOr"))->setVisible(hasClauses);
    option(QStringLiteral("optAnd"))->setVisible(hasClauses);
    button(QStringLiteral("cmdDelete"))->setEnabled(lstClauses_->currentRow() >= 0);
}

} // namespace drenvik
