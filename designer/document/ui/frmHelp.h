#pragma once

// "도움말": the help pages shipped with the program, in a window of their own beside the design window.

#include <QMainWindow>

class QAction;
class QTextBrowser;

namespace drenvik {

inline const QString HelpContentsPage = QStringLiteral("index.html");

class frmHelp : public QMainWindow {
    Q_OBJECT
public:
    // `folder` holds the pages; the window opens on their contents page.
    explicit frmHelp(const QString& folder, QWidget* parent = nullptr);

    // Shows the contents page again, its history cleared.
    void showContents();
    QTextBrowser* browser() const { return web_; }

private:
    void showTitle();

    QString folder_;
    QTextBrowser* web_;
    QAction* back_;
    QAction* forward_;
};

} // namespace drenvik
