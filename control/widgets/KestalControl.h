#pragma once

// The whole control: the data page and the preview page with their page buttons, the label editor, the stock
// panel and the print panel. uciKestal is its public face.

#include "core/LabelRun.h"
#include "core/TemplateFile.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QPrinter;
class QStackedWidget;
class QToolButton;

namespace tamion {
class Prompter;
}

namespace kestal {

class DataCommands;
class DataPage;
class LabelEditor;
class PreviewPage;
class PrintOutput;
class PrintPanel;
class StockPanel;

class KestalControl : public QWidget {
    Q_OBJECT

public:
    // Asks the user through real dialogs.
    explicit KestalControl(QWidget* parent = nullptr);
    KestalControl(tamion::Prompter& prompter, QWidget* parent = nullptr);
    ~KestalControl() override;

    QString wlOpenDataDlg(int& vDBType);
    void wlPrinterSetup();
    QString lblGetField(int vFieldIndex, int vListIndex) const;
    QString wlNewDataDlg();
    int loadDataFile(const QString& path);
    // "파일 가져오기...": a file chosen in wlOpenDataDlg, mapped in frm_Import, appended to the data list.
    void importFile();

    // The chosen stock (from the template file) and the label layout now in use.
    const TemplateStock& currentStock() const { return stock_; }
    const QList<TemplateItem>& currentItems() const { return items_; }
    void chooseStock(int index);

    DataPage* dataPage() const { return dataPage_; }
    DataCommands* dataCommands() const { return dataCommands_; }
    StockPanel* stockPanel() const { return stockPanel_; }
    PrintPanel* printPanel() const { return printPanel_; }
    QToolButton* pageButton(int index) const;
    QToolButton* editButton() const { return cmdEdit_; }
    LabelEditor* editor() const { return editor_; }
    PreviewPage* previewPage() const { return previewPage_; }
    bool previewShown() const;
    // 0 the data page, 1 the preview page.
    void showPage(int page);
    bool editorOpen() const;

private:
    void build();
    void start();
    void readTemplates();
    void refreshCount();
    QString dataFolder() const;
    RunSettings runSettings() const;
    // The chosen printer, or (with none installed) a PDF file the user names; null when cancelled.
    std::unique_ptr<PrintOutput> openOutput();
    void printLabels();
    void printMarginPage();
    void redrawPreview();
    void openEditor();
    void closeEditor();
    // Keeps the layout and writes it into the template file.
    void saveLayout(const QList<TemplateItem>& items);

    std::unique_ptr<tamion::Prompter> ownPrompter_;
    tamion::Prompter& prompter_;
    std::unique_ptr<QPrinter> printer_;
    QString templatePath_;
    TemplateFile templates_;
    TemplateStock stock_;
    QList<TemplateItem> items_;

    QStackedWidget* surface_ = nullptr; // the normal pages, or the label editor
    LabelEditor* editor_ = nullptr;
    PreviewPage* previewPage_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    DataPage* dataPage_ = nullptr;
    DataCommands* dataCommands_ = nullptr;
    StockPanel* stockPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    QButtonGroup* optPage_ = nullptr;
    QToolButton* cmdEdit_ = nullptr;
};

} // namespace kestal
