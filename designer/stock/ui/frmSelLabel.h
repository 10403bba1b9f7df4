#pragma once

#include "stock/StockCatalogue.h"
#include "stock/ui/SelLabel.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace drenvik {

class SheetMapView;
class StockListDelegate;

// The window "라벨용지 선택": a stock from the catalogue by category, or (template mode) a template design.
class frmSelLabel : public QDialog {
    Q_OBJECT
public:
    explicit frmSelLabel(SelLabelContext& context);
    ~frmSelLabel() override;

    // Opens the catalogue and fills the categories; false (after the message) when the catalogue is missing.
    bool setPSet();
    // Selects the entry that matches the working stock (or the first) and draws its map.
    void preSetting();
    // Switches to template mode for `kind` and lists its files; false (after the message) when there are
    // none.
    bool setTemplateMode(int kind);

    const LabelStock& workingStock() const { return working_; }
    bool stockChosen() const { return stockChosen_; }
    QString templateResult() const { return templateResult_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void categoryChanged(int index);
    void wlListStocks(int categoryIndex);
    void entrySelected(int row);
    // By value: the orientation switch passes the window's own shown row and name.
    void wlShowStock(LabelStock stored, bool landscape, QString name);
    void wlShowTemplate(const QString& path);
    void directionChanged(int index);
    void cmdOK();

    SelLabelContext& context_;
    std::unique_ptr<StockCatalogue> catalogue_;
    LabelStock working_;
    LabelStock shownRow_; // the shown row's stored figures
    bool rowShown_ = false;
    bool templateMode_ = false;
    bool busy_ = false;
    bool stockChosen_ = false;
    QString templateResult_;

    QComboBox* cboStyle = nullptr;
    QListWidget* lstPset = nullptr;
    StockListDelegate* listDelegate = nullptr;
    SheetMapView* picLabel = nullptr;
    QComboBox* cboDirect = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblPageWidth = nullptr;
    QLabel* lblPageHeight = nullptr;
    QLabel* lblTopMargin = nullptr;
    QLabel* lblLeftMargin = nullptr;
    QLabel* lblCols = nullptr;
    QLabel* lblRows = nullptr;
    QLabel* lblWidth = nullptr;
    QLabel* lblHeight = nullptr;
    QLabel* lblVPitch = nullptr;
    QLabel* lblHPitch = nullptr;
    QLabel* lblShape = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The shape's name as the window shows it: "사각형", "둥근사각형", "원형".
QString shapeName(qint16 shape);

} // namespace drenvik
