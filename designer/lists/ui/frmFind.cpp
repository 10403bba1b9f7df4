/*
 * Turns a field, a comparison and a value into a criterion and passes it to the Finder callback,
 * which does the searching and moves the current record. newSearch_ decides where a search starts:
 * changing the field, the comparison or the value sets it, and the next press of the find button
 * then begins at the first record. After a hit it is clear, so further presses go on behind the
 * current record. The dialog itself holds no records and no position.
 */
#include "lists/ui/frmFind.h"

#include "lists/ui/NamedWidget.h"
#include "prompt/Prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace drenvik {

frmFind::frmFind(const QList<FilterField>& fields, Finder find, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), fields_(fields), find_(std::move(find)), prompter_(prompter) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("찾기"));
    cboField_ = new QComboBox(this);
    cboField_->setObjectName(QStringLiteral("cboField"));
    for (const FilterField& field : fields)
        cboField_->addItem(field.name);
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName(QStringLiteral("txtValue"));

    auto* comparisons = new QButtonGroup(this);
    auto* optionRow = new QHBoxLayout;
    const std::pair<const char*, QString> options[] = {{"optEqual", QStringLiteral("같은")},
                                                       {"optLess", QStringLiteral("작은")},
                                                       {"optGreater", QStringLiteral("큰")},
                                                       {"optContains", QStringLiteral("포함된 ")}};
    for (const auto& [name, caption] : options) {
        auto* option = namedButton<QRadioButton>(this, name, caption);
        comparisons->addButton(option);
        optionRow->addWidget(option);
        // Switching options toggles two buttons, so this runs twice; setting the flag again does
        // no harm.
        connect(option, &QRadioButton::toggled, this, [this] { newSearch_ = true; });
    }
    optionRow->addWidget(new QLabel(QStringLiteral(" 것을"), this));
    option(QStringLiteral("optContains"))->setChecked(true);

    cmdFind_ = namedButton<QPushButton>(this, "cmdFind", QStringLiteral("찾습니다(Enter)"));
    // As the default button it also answers Enter in the value box, so pressing Enter repeatedly
    // steps through the matches.
    cmdFind_->setDefault(true);
    auto* close = namedButton<QPushButton>(this, "cmdClose", QStringLiteral("닫기(&C)"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cboField_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("필드에서"), this), 0, 1);
    grid->addWidget(txtValue_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("과 / 보다 / 이"), this), 1, 1);
    grid->addLayout(optionRow, 2, 0, 1, 2);
    grid->addWidget(cmdFind_, 0, 2);
    grid->addWidget(close, 1, 2);

    connect(cboField_, &QComboBox::currentIndexChanged, this, &frmFind::fieldChosen);
    connect(txtValue_, &QLineEdit::textChanged, this, [this] { newSearch_ = true; });
    connect(cmdFind_, &QPushButton::clicked, this, &frmFind::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    if (!fields.isEmpty()) cboField_->setCurrentIndex(0);
    // Filling the combo box already made the first field current, so the call above normally emits
    // no signal. This direct call sets the Contains option for the opening field, and also covers
    // an empty field list.
    fieldChosen();
}

QRadioButton* frmFind::option(const QString& name) const {
    return findChild<QRadioButton*>(name);
}

// Contains is offered for text fields only. If it was checked when another type is chosen, Equal
// takes its place, since a disabled option must not stay in force. Returning to a text field
// enables Contains again but does not check it.
void frmFind::fieldChosen() {
    newSearch_ = true;
    const int chosen = cboField_->currentIndex();
    const bool text = chosen >= 0 && fields_.at(chosen).type == tamion::db::FieldType::Text;
    QRadioButton* contains = option(QStringLiteral("optContains"));
    contains->setEnabled(text);
    if (!text && contains->isChecked()) option(QStringLiteral("optEqual"))->setChecked(true);
}

void frmFind::findNext() {
    const int chosen = cboField_->currentIndex();
    if (chosen < 0 || txtValue_->text().isEmpty()) return;
    const FindComparison comparison =
        option(QStringLiteral("optLess"))->isChecked()       ? FindComparison::AtMost
        : option(QStringLiteral("optGreater"))->isChecked()  ? FindComparison::AtLeast
        : option(QStringLiteral("optContains"))->isChecked() ? FindComparison::Contains
                                                             : FindComparison::Equal;
    const std::optional<QString> criterion = findCriterion(fields_.at(chosen), comparison, txtValue_->text());
    // This returns before newSearch_ is touched, so a value that does not suit the field leaves
    // the search state as it was.
    if (!criterion) {
        prompter_.message(QStringLiteral("'") + fields_.at(chosen).name +
                              QStringLiteral("' 필드에 맞는 값이 아닙니다."),
                          tamion::MsgIcon::Error);
        return;
    }
    // A first search that finds nothing sets the flag again, so the next press also starts at the
    // first record instead of offering to start over.
    if (newSearch_) {
        newSearch_ = false;
        if (!find_(*criterion, true)) {
            prompter_.message(QStringLiteral("찾는 것이 없습니다."), tamion::MsgIcon::None);
            newSearch_ = true;
        }
        return;
    }
    // With three matches, presses one to three visit them and the fourth asks whether to start
    // over. OK goes back to the first match. newSearch_ stays clear either way, so after Cancel
    // the next press again looks behind the current record.
    if (find_(*criterion, false)) return;
    if (prompter_.message(QStringLiteral("더이상 찾는 것이 없습니다.\n처음부터 찾을까요?"),
                          tamion::MsgIcon::Question, {},
                          tamion::MsgButtons::OkCancel) == tamion::MsgResult::Ok)
        find_(*criterion, true);
}

} // namespace drenvik
