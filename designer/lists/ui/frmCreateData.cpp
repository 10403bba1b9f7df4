/*
 * Collects an ordered list of field names in a dialog. The list widget is the only store: addField
 * appends a checked name, removeField and moveField work on the current row, and fieldNames reads
 * the rows from top to bottom. Because nothing is copied elsewhere, the caller reads fieldNames
 * after exec has returned and while the dialog still exists.
 */
#include "lists/ui/frmCreateData.h"

#include "lists/SourceKinds.h"
#include "lists/ui/NamedWidget.h"
#include "prompt/Prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace drenvik {

frmCreateData::frmCreateData(const QString& path, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("frmCreateData"));
    setWindowTitle(QStringLiteral("필드 만들기"));
    auto* lblDBName = new QLabel(QStringLiteral("DB 파일 위치 : ") + path, this);
    lblDBName->setObjectName(QStringLiteral("lblDBName"));
    lblDBName->setWordWrap(true);
    auto* hint = new QLabel(QStringLiteral("필드 이름을 입력한 뒤 [추가] 단추나 [Enter]를 누르세요."), this);
    txtFieldName_ = new QLineEdit(this);
    txtFieldName_->setObjectName(QStringLiteral("txtFieldName"));
    lstFieldName_ = new QListWidget(this);
    lstFieldName_->setObjectName(QStringLiteral("lstFieldName"));

    const auto makeButton = [this](const char* name, const QString& caption) {
        return namedButton<QPushButton>(this, name, caption);
    };
    QPushButton* add = makeButton("cmdAdd", QStringLiteral("추가(&A)"));
    add->setDefault(true); // Enter adds
    QPushButton* remove = makeButton("cmdDelete", QStringLiteral("삭제(&D)"));
    QPushButton* up = makeButton("cmdUp", QStringLiteral("위로  ▲"));
    QPushButton* down = makeButton("cmdDown", QStringLiteral("아래로▼"));
    QPushButton* ok = makeButton("cmdOk", QStringLiteral("확인"));
    QPushButton* cancel = makeButton("cmdCancel", QStringLiteral("취소"));

    auto* order = new QGroupBox(QStringLiteral("필드 순서 변경"), this);
    auto* orderButtons = new QVBoxLayout(order);
    orderButtons->addWidget(up);
    orderButtons->addWidget(down);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblDBName, 0, 0, 1, 2);
    grid->addWidget(hint, 1, 0, 1, 2);
    grid->addWidget(txtFieldName_, 2, 0);
    grid->addWidget(add, 2, 1);
    // The list spans rows 3 to 6 beside the delete button, the order box, OK and Cancel; another
    // button in that column needs a larger span.
    grid->addWidget(lstFieldName_, 3, 0, 4, 1);
    grid->addWidget(remove, 3, 1);
    grid->addWidget(order, 4, 1);
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 6, 1, Qt::AlignTop);
    resize(420, 360);

    connect(add, &QPushButton::clicked, this, &frmCreateData::addField);
    connect(remove, &QPushButton::clicked, this, &frmCreateData::removeField);
    connect(up, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveField(1); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    txtFieldName_->setFocus();
}

QPushButton* frmCreateData::button(const QString& name) const {
    // Gives nullptr when no button carries that object name.
    return findChild<QPushButton*>(name);
}

QStringList frmCreateData::fieldNames() const {
    QStringList names;
    for (int i = 0; i < lstFieldName_->count(); ++i)
        names << lstFieldName_->item(i)->text();
    return names;
}

void frmCreateData::addField() {
    const QString name = txtFieldName_->text().trimmed();
    // Focus returns to the box before any of the checks, so the user can go on typing whichever
    // way the method ends.
    txtFieldName_->setFocus();
    if (name.isEmpty()) return;
    // A reserved name is refused with a message and its text stays in the box for correction.
    if (isSystemField(name)) {
        prompter_.message(
            name + QStringLiteral("는(은) 내부에서 사용하는 필드명입니다.\n다른 필드 이름을 입력하세요"),
            tamion::MsgIcon::Error);
        return;
    }
    if (fieldNames().contains(name)) return; // already listed: it stays in the box
    lstFieldName_->addItem(name);
    txtFieldName_->clear();
}

void frmCreateData::removeField() {
    // takeItem releases the item from the list, so it must be deleted here. Without a current row
    // it returns nullptr, and deleting that does nothing.
    delete lstFieldName_->takeItem(lstFieldName_->currentRow());
}

void frmCreateData::moveField(int by) {
    const int row = lstFieldName_->currentRow();
    const int to = row + by;
    // Ignores a missing selection and a move past either end.
    if (row < 0 || to < 0 || to >= lstFieldName_->count()) return;
    // takeItem runs before the insertion, so the target row counts in the shortened list. Moving A
    // down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    lstFieldName_->insertItem(to, lstFieldName_->takeItem(row));
    // The selection follows the moved name, so repeated clicks keep moving the same one.
    lstFieldName_->setCurrentRow(to);
}

} // namespace drenvik
