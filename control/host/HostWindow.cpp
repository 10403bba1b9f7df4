/*
 * A main window around one uciKestal control, with a menu for trying the control's methods by
 * hand. Each menu action collects its arguments in dialogs, calls the control and shows what came
 * back in the status bar, and mostly in a message box as well. List files come in through
 * openDataFile(), whether the menu or other code names the path.
 */
#include "HostWindow.h"

#include "kestal/uciKestal.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

namespace {

// Asks for one text; false when cancelled.
bool askText(QWidget* parent, const QString& title, const QString& label, QString& text) {
    bool ok = false;
    // `text` is both the preset shown in the dialog and the answer. Cancelling overwrites it with
    // an empty text, so callers must go by the returned bool: an empty answer that was confirmed
    // still counts.
    text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    return ok;
}

} // namespace

// The control is created before buildMenus(), whose actions use control_ when triggered. The
// window is its parent and deletes it.
HostWindow::HostWindow(QWidget* parent) : QMainWindow(parent), control_(new uciKestal(this)) {
    setWindowTitle(QStringLiteral("케스탈"));
    setCentralWidget(control_);
    buildMenus();
    // The first call creates the status bar; made here, it is there from the start and the layout
    // does not shift at the first message.
    statusBar();
}

void HostWindow::openDataFile(const QString& path) {
    const int added = control_->loadDataFile(path);
    statusBar()->showMessage(QStringLiteral("%1: %2개를 더했습니다.").arg(path).arg(added));
}

void HostWindow::showResult(const QString& method, const QString& result) {
    // Set before the message box, which blocks until it is closed; the result then stays readable
    // in the status bar.
    statusBar()->showMessage(QStringLiteral("%1 → \"%2\"").arg(method, result));
    QMessageBox::information(this, method, result.isEmpty() ? QStringLiteral("(빈 문자열)") : result);
}

void HostWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("파일(&F)"));
    // Passing `this` as context ends the connection with the window, so the captured pointer is
    // not used after it is gone. The same holds for the actions below.
    file->addAction(QStringLiteral("데이타 파일 열기(&O)..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("데이타 파일 열기"), {},
                                                          QStringLiteral("케스탈 데이타 파일 (*.kdb)"));
        // The path is empty when the file dialog is cancelled, and nothing is loaded then.
        if (!path.isEmpty()) openDataFile(path);
    });
    file->addSeparator();
    file->addAction(QStringLiteral("끝내기(&X)"), this, &QWidget::close);

    QMenu* methods = menuBar()->addMenu(QStringLiteral("컨트롤(&C)"));
    methods->addAction(QStringLiteral("wlOpenDataDlg"), this, [this] {
        int kind = -1;
        const QString path = control_->wlOpenDataDlg(kind);
        // An empty path is passed on without the kind, so that showResult() displays its mark for
        // an empty text.
        showResult(QStringLiteral("wlOpenDataDlg"),
                   path.isEmpty() ? path : QStringLiteral("%1 (%2)").arg(path).arg(kind));
    });
    methods->addAction(QStringLiteral("GetOptionValue..."), this, [this] {
        QString url = QStringLiteral("http://example.com/list?a=1&posi=12");
        QString key = QStringLiteral("posi");
        // The && chain stops at the first cancelled dialog, so the later questions and the call
        // are skipped.
        if (askText(this, QStringLiteral("GetOptionValue"), QStringLiteral("vURL"), url) &&
            askText(this, QStringLiteral("GetOptionValue"), QStringLiteral("vKey"), key))
            showResult(QStringLiteral("GetOptionValue"), control_->GetOptionValue(url, key));
    });
    methods->addAction(QStringLiteral("PutOptionValue..."), this, [this] {
        QString url = QStringLiteral("http://example.com/list?a=1&posi=3");
        QString key = QStringLiteral("posi");
        QString value = QStringLiteral("11");
        if (askText(this, QStringLiteral("PutOptionValue"), QStringLiteral("vURL"), url) &&
            askText(this, QStringLiteral("PutOptionValue"), QStringLiteral("vKey"), key) &&
            askText(this, QStringLiteral("PutOptionValue"), QStringLiteral("vValue"), value))
            showResult(QStringLiteral("PutOptionValue"), control_->PutOptionValue(url, key, value));
    });
    methods->addAction(QStringLiteral("OffTag..."), this, [this] {
        QString text = QStringLiteral("<b>A&nbsp;B</b> C");
        if (askText(this, QStringLiteral("OffTag"), QStringLiteral("vStr"), text))
            showResult(QStringLiteral("OffTag"), control_->OffTag(text));
    });
    methods->addAction(QStringLiteral("wlPrinterSetup"), this, [this] { control_->wlPrinterSetup(); });
    methods->addAction(QStringLiteral("lblGetField..."), this, [this] {
        bool ok = false;
        // Fields are asked for from 1 and entries from 0, so the presets 1 and 0 name the lowest
        // of each. `ok` is checked after each dialog because the second one overwrites it.
        const int field = QInputDialog::getInt(this, QStringLiteral("lblGetField"),
                                               QStringLiteral("vFieldIndex"), 1, 1, 999, 1, &ok);
        if (!ok) return;
        const int entry = QInputDialog::getInt(this, QStringLiteral("lblGetField"),
                                               QStringLiteral("vListIndex"), 0, 0, 1 << 30, 1, &ok);
        if (ok) showResult(QStringLiteral("lblGetField"), control_->lblGetField(field, entry));
    });
    methods->addAction(QStringLiteral("SetlblPrint"), this, [this] {
        control_->SetlblPrint();
        statusBar()->showMessage(QStringLiteral("SetlblPrint"));
    });
    methods->addAction(QStringLiteral("wlNewDataDlg"), this,
                       [this] { showResult(QStringLiteral("wlNewDataDlg"), control_->wlNewDataDlg()); });
}
