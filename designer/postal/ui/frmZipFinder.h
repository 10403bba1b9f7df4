#pragma once

#include "postal/RoadWiz.h"
#include "prompt/Prompter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace drenvik {

class ZipWiz;

// "우편번호찾기": type an address, list the codes the postal service finds, copy one to the clipboard.
// Shown modeless; it has no close box, its button "닫기" closes it. Once the road-name directory has been
// imported beside ZIP.MDB it searches road-name addresses and five-digit codes, unless the user chooses the
// lot-number directory (a setting).
class frmZipFinder : public QDialog {
    Q_OBJECT

public:
    frmZipFinder(ZipWiz& zipWiz, const QString& zipPath, tamion::Prompter& prompter,
                 QWidget* parent = nullptr);

    void search();
    void copyCode();

private:
    PostalService& service();
    void directoryChosen(int index);

    ZipWiz& zipWiz_;
    RoadWiz roadWiz_;
    tamion::Prompter& prompter_;
    QComboBox* cboDirectory_;
    QLineEdit* txtAddr_;
    QListWidget* lstZipFound_;
};

} // namespace drenvik
