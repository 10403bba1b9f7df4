/*
 * Shows a folder of HTML pages in a text browser with contents, back and forward buttons. Clicked
 * links come to a handler that keeps relative and local addresses in the browser and hands the
 * others to the desktop. The browser's history signals switch the two buttons on and off, and a
 * change of page refreshes the window title. The constructor makes these connections before it
 * loads the contents page, so the first page already sets the title.
 */
#include "document/ui/frmHelp.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace drenvik {

frmHelp::frmHelp(const QString& folder, QWidget* parent)
    : QMainWindow(parent), folder_(folder), web_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    web_->setObjectName(QStringLiteral("Web"));
    web_->setSearchPaths({folder});
    // Rich text takes no linked style sheet: the pages' own becomes the document's default.
    if (QFile css(QDir(folder).filePath(QStringLiteral("style.css"))); css.open(QIODevice::ReadOnly))
        web_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    // Pages link to each other; anything else (a web address) goes to the desktop's browser.
    web_->setOpenLinks(false);
    // With the browser's own link opening turned off, a click leads nowhere unless this handler
    // follows it.
    connect(web_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isRelative() || url.isLocalFile())
            web_->setSource(url);
        else
            QDesktopServices::openUrl(url);
    });
    setCentralWidget(web_);

    QToolBar* bar = addToolBar(QStringLiteral("tbHelp"));
    bar->setObjectName(QStringLiteral("tbHelp"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents = bar->addAction(QStringLiteral("차례"), this, &frmHelp::showContents);
    contents->setObjectName(QStringLiteral("cmdContents"));
    back_ = bar->addAction(QStringLiteral("뒤로"), web_, &QTextBrowser::backward);
    back_->setObjectName(QStringLiteral("cmdBack"));
    back_->setShortcut(QKeySequence::Back);
    forward_ = bar->addAction(QStringLiteral("앞으로"), web_, &QTextBrowser::forward);
    forward_->setObjectName(QStringLiteral("cmdForward"));
    forward_->setShortcut(QKeySequence::Forward);
    // Nothing has been visited yet, so both buttons start disabled; the signals connected below
    // take over from here.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(web_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(web_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(web_, &QTextBrowser::sourceChanged, this, &frmHelp::showTitle);

    resize(760, 820);
    showContents();
}

void frmHelp::showContents() {
    web_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(HelpContentsPage)));
    // Loading a page adds to the history, so it is cleared afterwards; this also disables back and
    // forward through their signals.
    web_->clearHistory();
}

void frmHelp::showTitle() {
    // The title comes from the page's own title element; a page without one leaves just the plain
    // window name.
    const QString page = web_->documentTitle();
    setWindowTitle(page.isEmpty() ? QStringLiteral("도움말") : QStringLiteral("도움말 - ") + page);
}

} // namespace drenvik
