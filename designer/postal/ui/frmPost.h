#pragma once

#include <QDialog>

class QTextBrowser;

namespace drenvik {

// "우체국 이용 안내": shows the guide page kept with the program (how to address mail, postal codes, PO
// boxes).
class frmPost : public QDialog {
    Q_OBJECT

public:
    // `guidePath` is the page under the program folder: 우체국안내/우체국이용안내.html.
    explicit frmPost(const QString& guidePath, QWidget* parent = nullptr);

    void showGuide();
    QTextBrowser* browser() const { return web_; }

private:
    QString guidePath_;
    QTextBrowser* web_;
};

} // namespace drenvik
