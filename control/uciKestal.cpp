/*
 * Hands each public call of the widget on: dialogs, field lookups and list loading go to the one
 * inner control, while the address and tag calls go to free functions that need no control state.
 */
#include "kestal/uciKestal.h"

#include "core/TextFunctions.h"
#include "widgets/KestalControl.h"

#include <QVBoxLayout>

// The inner control is a child of this widget, so Qt deletes the two together; the layout without
// margins keeps it filling the whole area.
uciKestal::uciKestal(QWidget* parent) : QWidget(parent), control_(new kestal::KestalControl(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
}

uciKestal::~uciKestal() = default;

QString uciKestal::wlOpenDataDlg(int& vDBType) {
    return control_->wlOpenDataDlg(vDBType);
}

QString uciKestal::GetOptionValue(const QString& vURL, const QString& vKey) {
    return kestal::GetOptionValue(vURL, vKey);
}

QString uciKestal::PutOptionValue(const QString& vURL, const QString& vKey, const QString& vValue) {
    return kestal::PutOptionValue(vURL, vKey, vValue);
}

QString uciKestal::OffTag(const QString& vStr) {
    return kestal::OffTag(vStr);
}

void uciKestal::wlPrinterSetup() {
    control_->wlPrinterSetup();
}

QString uciKestal::lblGetField(int vFieldIndex, int vListIndex) {
    return control_->lblGetField(vFieldIndex, vListIndex);
}

void uciKestal::SetlblPrint() {}

QString uciKestal::wlNewDataDlg() {
    return control_->wlNewDataDlg();
}

int uciKestal::loadDataFile(const QString& path) {
    return control_->loadDataFile(path);
}
