#pragma once

#include "prompt/Prompter.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace drenvik {

class ZipWiz;

// "우편번호찾기": type an address, list the codes the postal service finds, copy one to the clipboard.
// Shown modeless; it has no close box, its button "닫기" closes it.
class frmZipFinder : public QDialog {
    Q_OBJECT

public:
    frmZipFinder(ZipWiz& zipWiz, const QString& zipPath, tamion::Prompter& prompter,
                 QWidget* parent = nullptr);

    void search();
    void copyCode();

private:
    ZipWiz& zipWiz_;
    tamion::Prompter& prompter_;
    QLineEdit* txtAddr_;
    QListWidget* lstZipFound_;
};

} // namespace drenvik
