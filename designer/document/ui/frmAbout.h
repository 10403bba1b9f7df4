#pragma once

#include <QDialog>

namespace drenvik {

// "타미온 정보": a picture, two sentences about the program and the contact line; any of them, or 확인,
// closes it.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace drenvik
