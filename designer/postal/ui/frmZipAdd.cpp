/*
 * Collects the six fields of a new postal entry in a modal form and hands them back as one
 * comma-joined string. NewZip() reads the fields only after the dialog was accepted, so cancelling
 * gives a null string. Nothing is written to a directory here; the caller splits the text again by
 * position.
 */
#include "postal/ui/frmZipAdd.h"

#include "postal/Provinces.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace drenvik {

QString frmZipAdd::NewZip(QWidget* parent) {
    frmZipAdd dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.joined() : QString();
}

frmZipAdd::frmZipAdd(QWidget* parent) : QDialog(parent), cboZipAdd_(new QComboBox(this)) {
    setWindowTitle(u"우편번호 추가"_qs);
    setModal(true);
    cboZipAdd_->setObjectName(u"cboZipAdd"_qs);
    cboZipAdd_->addItems(directoryProvinces());
    cboZipAdd_->setCurrentIndex(0);

    auto* form = new QFormLayout(this);
    form->addRow(u"시/도"_qs, cboZipAdd_);
    // The label order fixes what each box means: index 0 is the district and index 4 the code.
    const QStringList labels = {u"시/군/구"_qs, u"동/읍/면"_qs, u"건물/기타"_qs, u"번지"_qs, u"우편번호"_qs};
    for (int i = 0; i < 5; ++i) {
        txtZipAdd_[i] = new QLineEdit(this);
        txtZipAdd_[i]->setObjectName(QStringLiteral("txtZipAdd%1").arg(i));
        form->addRow(labels[i], txtZipAdd_[i]);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"확인"_qs, QDialogButtonBox::AcceptRole)->setObjectName(u"cmdOk"_qs);
    buttons->addButton(u"취소"_qs, QDialogButtonBox::RejectRole)->setObjectName(u"cmdCancel"_qs);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// An empty box still leaves its comma, so later values keep their positions: P, A, B, nothing, 12
// and 123-456 give "P,A,B,,12,123-456".
QString frmZipAdd::joined() const {
    QStringList values{cboZipAdd_->currentText()};
    std::transform(txtZipAdd_.cbegin(), txtZipAdd_.cend(), std::back_inserter(values),
                   [](const QLineEdit* box) { return box->text(); });
    return values.join(u',');
}

} // namespace drenvik
