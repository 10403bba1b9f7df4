#pragma once

#include "postal/ZipDirectory.h"
#include "prompt/Prompter.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tamion::db {
class Database;
}

namespace drenvik {

// "우편번호 관리": the directory as a tree of provinces, districts and entries, loaded as nodes are first
// selected; find an entry by town or building name, add and delete entries. Opens the directory itself.
// Also imports the road-name directory from the national address service's files.
class frmZipManager : public QDialog {
    Q_OBJECT

public:
    frmZipManager(const QString& zipPath, tamion::Prompter& prompter, QWidget* parent = nullptr);
    ~frmZipManager() override;

    // The button actions; the add button passes what frmZipAdd::NewZip returns.
    void findEntry(const QString& name);
    void addEntry(const QString& joined);
    void deleteSelected();
    // "도로명주소 가져오기": builds the road-name directory beside the lot-number one from the files of a
    // folder the user chooses, replacing the previous one only when the import is whole.
    void importRoadAddresses();

    QTreeWidget* tree() const { return tvwZip_; }
    QString addressLine() const;
    // The node of a key: a province name, province + district, or an entry's code with its "-" marks.
    QTreeWidgetItem* provinceNode(const QString& key) const { return provinces_.value(key); }
    QTreeWidgetItem* districtNode(const QString& key) const { return districts_.value(key); }
    QTreeWidgetItem* entryNode(const QString& key) const { return entries_.value(key); }

private:
    void nodeSelected(QTreeWidgetItem* node);
    void loadProvince(QTreeWidgetItem* province);
    void loadDistrict(QTreeWidgetItem* district);
    QTreeWidgetItem* addEntryNode(QTreeWidgetItem* district, const ZipRow& row);
    void forgetNode(QTreeWidgetItem* node);
    bool deleteRow(const ZipRow& row);

    tamion::Prompter& prompter_;
    QString roadPath_;
    std::unique_ptr<tamion::db::Database> db_;
    QTreeWidget* tvwZip_;
    QLabel* lblAddress_;
    QLineEdit* txtZipFind_;
    QHash<QString, QTreeWidgetItem*> provinces_;
    QHash<QString, QTreeWidgetItem*> districts_;
    QHash<QString, QTreeWidgetItem*> entries_;
};

} // namespace drenvik
