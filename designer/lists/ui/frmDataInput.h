#pragma once

// The list manager window "목록 관리": the linked list's records in a grid (list view) or one at a time in an
// input form (form view), the record commands, the print choices per record, sorting, adding and deleting
// fields and the postal-code lookup. It works on a recordset of its own and hands it to the link when it
// closes, so printing follows the order the user last saw.

#include "db/AbstractRecordset.h"
#include "lists/InputForms.h"
#include "lists/ListRules.h"
#include "lists/RecordFilter.h"
#include "print/ListSheetPrint.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace drenvik {

class InputFormDesign;
class ListLink;
class ListPicker;
class PostalService;
class RecordForm;
class frmFind;
class RecordGrid;
class RecordTableModel;

// What the window reaches beyond its list: the list commands of its File menu, the postal code service and
// the postal code manager window.
struct DataInputActions {
    std::function<void()> newList; // "새 목록(&N)..."
    std::function<void(const QString& path)>
        openList; // "목록 열기(&O)..." (empty) and "ODBC열기..." ("ODBC")
    std::function<PostalService*()> postalService;      // the directory F3 searches; null when none opens
    std::function<void(QWidget* parent)> postalManager; // "우편번호부(&B)..."
    std::function<void()> filterChanged;                // the design keeps DataFilter: it has changed
    // "리스트 인쇄...": the list printing window over the manager, reading its grid through `sheet`.
    std::function<QWidget*(QWidget* manager, std::function<ListSheet()> sheet)> listPrint;
};

class frmDataInput : public QMainWindow {
    Q_OBJECT
public:
    frmDataInput(ListLink& list, ListPicker& picker, DataInputActions actions, QWidget* parent = nullptr);
    ~frmDataInput() override;

    // The opening: false (after a message) when the list cannot be shown; the window is then not to be shown.
    bool wlOpen();
    // Closes without handing the recordset to the link (the link changed underneath).
    void discard();

    bool isBrowseMode() const { return mblnModeBrowse; }
    void wlShowView(bool browse);

    // The current record's position in the window's recordset (-1 without one).
    int currentRow() const { return row_; }
    void moveToRow(int row);
    tamion::db::AbstractRecordset* records() const { return records_.get(); }

    void wlNewRecord();
    void wlCopyRecord();
    void wlDeleteRecord();
    void wlMarkAll(bool mark);
    void wlSortList();
    void wlSelectRecords();
    // "내보내기(&S)...": the records as the window shows them, into a new file.
    void wlSaveAsDataFile();
    // The find window, shown non-modally over the window's records.
    void showFind();
    // "리스트 인쇄...", shown non-modally in list view.
    void showListPrint();
    // The grid as it prints: the records, the shown columns in their order and widths, the font, the row
    // height and the list's name.
    ListSheet listSheet() const;
    frmFind* findWindow() const;
    void wlAddField();
    void wlDeleteField();
    void wlChooseZipField();
    void wlZipLookup();
    void wlZipFieldToWide();
    void chooseColumns();
    void chooseGridFont();

    // Input forms of a list file: the designer, the form shown in the form view (empty: the default one),
    // choosing and deleting forms.
    void wlEnterDesignMode();
    bool isDesignMode() const { return designMode_; }
    bool wlShowInputForm(const QString& name);
    void wlDeleteInputForm();
    QString inputFormName() const { return InputFormName; }
    InputFormDesign* formDesign() const { return design_; }
    QMenu* formChoiceMenu() const { return mnuChooseForm_; }

    QString zipField() const { return ZipField; }
    QString positionText() const;
    RecordGrid* dbgBrowse() const { return grid_; }
    RecordForm* inputForm() const { return form_; }
    QAction* command(const QString& name) const;
    QWidget* control(const QString& name) const;

signals:
    // The window closed; the link holds what it showed.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildFrame();
    void buildBottomBar();
    // Opens the window's query afresh (filter, sort) and shows its records.
    bool openRecords();
    void bindModel();
    void fillSortChoices();
    QList<int> shownFields() const;
    // The fields a condition compares (wlFieldList's); record selection also offers 인쇄선택.
    QList<FilterField> filterFields(bool withPrintSelection) const;
    QString caption(int field) const;
    void showCurrent();
    // After the list was read again: the remembered record, or the first when it is gone.
    void returnToRow(int remembered);
    void updateCommands();
    // Saves what was typed in the current record; false (after the explanation) when the table refused it.
    bool savePending();
    bool saveTyped(const QHash<int, QString>& typed);
    void writeCurrent(int field, const QVariant& value);
    void reportRefusal(const tamion::db::DbError& error, const QVariantList& typed);
    // Runs a command; engine errors show their description.
    void run(const std::function<void()>& command);
    tamion::db::AbstractRecordset& current();
    int fieldIndex(const QString& name) const;
    void printChoiceToggled(bool checked);
    void copiesChanged(int copies);
    void zipLookupAt(int field, const QString& typed, bool inGrid);
    // The form view's form: the chosen saved form, else the default one.
    void buildInputForm();
    void listInputForms();
    // Leaves the designer after asking about unsaved changes; false when the user stays.
    bool leaveDesignMode();
    void updateFormCommands();
    void pictureRequested(int field);

    ListLink& list_;
    ListPicker& picker_;
    DataInputActions actions_;
    ListKindRules rules_;
    std::unique_ptr<tamion::db::AbstractRecordset> records_;
    QString order_;
    int row_ = -1;
    bool added_ = false;
    bool NoUpdate = false;
    bool mblnModeBrowse = false;
    bool handedBack_ = false;
    QString ZipField;
    QStringList ListColumns;
    QString InputFormName;
    std::optional<InputForm> shownForm_;
    bool designMode_ = false;

    QStackedWidget* views_ = nullptr;
    RecordGrid* grid_ = nullptr;
    RecordTableModel* model_ = nullptr;
    RecordForm* form_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QStackedWidget* frames_ = nullptr;
    InputFormDesign* design_ = nullptr;
    QMenu* mnuChooseForm_ = nullptr;
    QComboBox* cboSort_ = nullptr;
    QPushButton* chkDesc_ = nullptr;
    QCheckBox* chkPrint_ = nullptr;
    QSpinBox* txtCopies_ = nullptr;
    QLabel* lblPosition_ = nullptr;
    QLabel* lblHint_ = nullptr;
    QLabel* lblZip_ = nullptr;
    QPointer<frmFind> find_;
    QPointer<QWidget> listPrint_;
};

} // namespace drenvik
