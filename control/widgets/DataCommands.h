#pragma once

// The data page's commands: the fetch menu and the harvest with its stop, the list commands under the list,
// and saving the list as a list file.

#include <QObject>
#include <functional>

class QMenu;
class QAction;

namespace tamion {
class Prompter;
}

namespace kestal {

class DataPage;
class Harvester;

class DataCommands : public QObject {
    Q_OBJECT

public:
    // `askNewFile` is wlNewDataDlg: the path of a new list file, empty when cancelled.
    DataCommands(DataPage& page, tamion::Prompter& prompter, std::function<QString()> askNewFile,
                 QObject* parent = nullptr);

    Harvester& harvester() const { return *harvester_; }
    QMenu* MnuPopData() const { return menu_; }
    QAction* mnSonadan() const { return sonadan_; }
    QAction* mnLocal() const { return local_; }

    void startHarvest();
    void stopHarvest();
    void removeDuplicates();
    void removeTicked();
    // cmdFilter(1) … cmdFilter(6).
    void tickCommand(int index);
    void saveList();

signals:
    // "파일 가져오기..." was chosen.
    void importRequested();
    // A command changed the list or its ticks.
    void listChanged();

private:
    void updateCommands();
    bool confirmRemoval(const QString& question);

    DataPage& page_;
    tamion::Prompter& prompter_;
    std::function<QString()> askNewFile_;
    Harvester* harvester_;
    QMenu* menu_;
    QAction* sonadan_;
    QAction* local_;
};

} // namespace kestal
