#pragma once

// A host page for the control: the control fills the window, and the menu calls each of its public methods
// the way a host program would.

#include <QMainWindow>

class uciKestal;

class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(QWidget* parent = nullptr);

    uciKestal* control() const { return control_; }
    void openDataFile(const QString& path);

private:
    void buildMenus();
    void showResult(const QString& method, const QString& result);

    uciKestal* control_;
};
