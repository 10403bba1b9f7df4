#pragma once

// The design window: the program's main window, one label cell on a canvas at the view ratio, with rulers,
// drop shadow, scroll bars, three toolbars, the property band and the status bar.

#include "document/session/AppState.h"
#include "document/session/DesignCommands.h"
#include "editor/CanvasEditor.h"
#include "editor/CommandTable.h"
#include "editor/EditorState.h"
#include "editor/ShapeBand.h"
#include "editor/ViewFlags.h"
#include "editor/frmImageTool.h"
#include "editor/frmPropText.h"
#include "lists/SourceKinds.h"
#include "print/PrintJob.h"
#include "prompt/Prompter.h"
#include "render/RenderContext.h"

#include <QMainWindow>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollBar;
class QToolBar;

namespace drenvik {

class BorderArea;
class DesignCanvas;
class ListLink;
class ListRecordSource;
class PropertyBand;
class RulerBox;
class ShadowShape;
class frmFieldInput;
class frmHelp;
class DeferredRequests;
class TextInput;

// The manual program "전자메뉴얼(주소라벨만들기)..." starts, found in the program folder.
inline const QString ManualProgram = QStringLiteral("tmmanual");

// What the window's load needs from the start-up: the command line, the splash window's status line, and
// how the window is shown.
struct DesignWindowStart {
    QString commandLine;                              // a design file to open, else the most recent one
    std::function<void(const QString&)> splashStatus; // wlSplashStatus
    std::function<void()> closeSplash;
    bool maximized = true;
};

class frmDesign : public QMainWindow {
    Q_OBJECT
public:
    frmDesign(AppState& state, tamion::Prompter& prompter, QWidget* parent = nullptr);
    ~frmDesign() override;

    // The load sequence: start-up texts, view and text defaults, toolbars, the start design; shows the
    // window.
    void load(const DesignWindowStart& start);

    // How the new-design and change-of-stock commands choose a stock; the stock window unless replaced.
    void setStockChoice(StockChoice choice);

    // "목록 열기(&O)..." (empty path: the open-list dialog), "ODBC 열기..." ("ODBC"), and a list file named
    // alone (opened as `kind`). A changed link marks the design modified.
    void openList(const QString& path, qint16 kind = dbListFile);

    // Requests of other programs, run once no dialog is open. An execute string of a companion program ("PC",
    // "PM", "LK": a template linked to its data; anything else is ignored and logged); a file named by a
    // second start of the program (a design opens after the save question, a list file links).
    void wlExecute(const QString& text);
    void openNamedFile(const QString& path);

    // Repaint: with IsCls the canvas is cleared first; unless NotDraw, object vIndex (all for -1) is drawn;
    // then the overlay for all objects is drawn, which flips it.
    void wlPaintObj(int vIndex, bool IsCls, bool NotDraw = false);
    void SetDesign();
    void ClearDesign();

    void wlLayoutCanvas();
    void wlUpdatePropertyBand();
    // Applies the text of cboReduce; `typed` for Enter in the box.
    void wlApplyViewRatio(bool typed);
    // Draws, or removes when it is there, the overlay for a box (label twips).
    void wlDrawOverlay(const QRectF& box, bool objects, int index, bool rotatedOutline, bool forceBox);
    // Status bar: the list panel from the design's link.
    void refreshDataState();
    // The live link whose state the window follows and whose current record field codes read.
    void followLink(ListLink& list);

    // A tool button: 0 pointer, 1 to 8 the drawing tools.
    void selectTool(int tool);
    // A press on the grey area outside the label.
    void picBorder_MouseDown();

    // The tool, the current object and the selection; the view flags of the overlay and rulers.
    const EditorState& editorState() const { return editor_; }
    // The canvas's editing: selection, gestures, the undo snapshot and the object clipboard.
    CanvasEditor& canvasEditor() { return edit_; }
    // In-place text editing.
    TextInput& textInput() { return *text_; }
    const ViewFlags& viewFlags() const { return viewFlags_; }

    // The window's controls, by the names the rest of the editor uses.
    DesignCanvas* picWork() const { return picWork_; }
    BorderArea* picBorder() const { return picBorder_; }
    ShadowShape* shpShadow() const { return shpShadow_; }
    RulerBox* picHRuler() const { return picHRuler_; }
    RulerBox* picVRuler() const { return picVRuler_; }
    QScrollBar* hscBorder() const { return hscBorder_; }
    QScrollBar* vscBorder() const { return vscBorder_; }
    QComboBox* cboReduce() const { return cboReduce_; }
    PropertyBand* propertyBand() const { return band_; }
    QToolBar* tbGeneric() const { return tbGeneric_; }
    QToolBar* tbObject() const { return tbObject_; }
    QListWidget* lstSelData() const { return lstSelData_; }
    // The status panels keyHelperSay, keyDBName, keyLabelStyle.
    QLabel* statusPanel(const QString& key) const;
    // A menu item or toolbar button by its name (mnuNew, keyNew ...).
    QAction* command(const QString& name) const;

signals:
    // The window has unloaded (the launcher shows itself again).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Command> commandRows();
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void buildDesignArea();
    void followSession();
    // The caption, with a leading "*" while the design has unsaved changes.
    void showCaption(const QString& caption);

    void openStartDesign(const QString& commandLine, tamion::Prompter& prompter);
    void showRecentMenu();
    void sizeStatusPanels();
    void drawRulers();
    void scrollCanvas();
    void redrawOverlay();
    void wlSelectOnly(int index);
    RenderData renderData() const;

    // File commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuChangeStock_Click();
    void mnuRecentFiles_Click(int index);
    // "주소 라벨 빨리 만들기...": an address template linked to the sample address list.
    void mnuWizard_Click();
    // A template of a kind, chosen in the template window, opened as a new design and linked to a list.
    struct TemplateLink {
        int templateKind;
        QString listPath;
        qint16 listKind;
    };
    void wlLinkTemplate(const TemplateLink& request);
    // Help: the help window over the shipped pages, the manual program in the program folder, the maker's
    // home page in the desktop's browser.
    void mnuHelp_Click();
    void mnuManual_Click();
    void mnuHomePage_Click();
    void mnuPrint_Click();
    void mnuPreview_Click();
    void mnuReduce_Click();
    void toggleViewFlag(bool ViewFlags::*flag, QAction* item);
    void mnuRuler_Click();
    void closeList();
    void mnuDataView_Click();
    // The record list panel "데이타 목록 보기" (lstSelData): list files only, one entry per record.
    void mnuDatalist_Click();
    void RefreshDataList();
    void hideDataList();
    void lstSelData_Clicked(QListWidgetItem* item);
    void lstSelData_Checked(QListWidgetItem* item);

    // Edit commands: runs one, then repaints and updates the band and the enable rules.
    void editCommand(const std::function<void()>& command);
    void afterEdit(bool designChanged);
    void insertObject(qint16 kind);
    void mnuLock_Click();
    void showPlacementTooSmall();
    void showObjectMenu(QPoint globalPosition);
    // The barcode and postal barcode dialogs complete new objects and edit existing ones.
    void setUpObjectDialogs();
    // The shape dialog and the picture chooser do the same for shapes, lines and pictures.
    void setUpShapeAndPictureDialogs();
    PictureToolContext pictureToolContext();
    // The band's shape and picture frames change the current object.
    void connectPropertyBand();
    void applyBandChange(const ObjectChange& change, bool snapshot);
    // The Insert menu's serial number and date/time: a new text object in the middle of the label.
    void wlInsertSerialNumber();
    void wlInsertDateTime();
    void insertTextObject(const QString& text);
    // The field tool: opens it; its insertions go into the current text object.
    void mnuLink_Click();
    void wlInsertField(const QString& code, bool lineBreakAfter);
    void insertSeparator(const QString& separator);
    // The fields of the linked list the insertion dialogs offer; none while unlinked.
    QStringList dialogFieldNames() const;
    // "개체편집...": the dialog of the current object's kind.
    void mnuObjEdit_Click();
    bool canEditObject() const;
    // Scrolls so that a box (label twips) lies in the visible part of the canvas, where the bars allow.
    void wlScrollIntoView(const QRectF& box);
    // The band's position and size of the current object, or of the box a gesture is changing.
    void showLiveBox();
    // The markup of a new text object: left aligned, the default font, no text.
    QString newTextMarkup() const;
    // The editor's menu (right button while editing).
    void showEditorMenu(QPoint globalPosition);
    // wlShowSelectionFormat: the text toolbar shows the format of the editor's selection, or of the current
    // text object when none is edited.
    void wlShowSelectionFormat();

    // A text object is being edited in place.
    bool editingText() const;

    // The text toolbar.
    void connectTextToolbar();
    bool currentIsText() const;
    bool insertIntoOpenEditor(const QString& text);
    // A toolbar format change (wlConvText flags): on the editor's selection while editing, else on the
    // object.
    void applyTextFormat(int flags);
    // wlConvText: rewrites the current text object's markup from the toolbar (1 name, 2 size, 4 bold,
    // 8 italic, 16 underline, 32 strike-out, 64 colour, 128 alignment).
    void wlConvText(int toWhat);
    // wlFormatSelection: the toolbar's format on the editor's selection (same flags).
    void wlFormatSelection(int flags);
    void setVerticalAlignment(int position);
    void keyColor_Click();
    void keyRotate_Click();
    void cboFontSize_Choose();
    // The toolbar's font (name, size, styles, the carried colour) and alignment digit.
    TextRun toolbarFont() const;
    QChar toolbarAlignment() const;
    // Applies parts of `font` (wlConvText flags) and the alignment to the editor's selection.
    void formatSelection(int flags, const TextRun& font, QChar alignment);
    // The current text's properties as the text dialog shows them: the editor's selection while editing.
    TextProperties currentTextProperties() const;
    // "정렬(&A)...", "회전(&R)", "글꼴(&F)...": the text properties dialog on tab 0, 1 or 2.
    void openTextProperties(int tab);
    // "기본 글꼴 지정...".
    void mnuDefaultFont_Click();

    AppState& state_;
    tamion::Prompter& prompter_;
    CommandTable commands_{this};
    EditorState editor_;
    CanvasEditor edit_{state_, editor_};
    ViewFlags viewFlags_;
    bool BandUpdating = false;
    QActionGroup* tools_ = nullptr;

    QToolBar* tbGeneric_ = nullptr;
    QToolBar* tbObject_ = nullptr;
    PropertyBand* band_ = nullptr;
    TextInput* text_ = nullptr;
    Rgb textColor_ = 0; // the colour the text toolbar applies (picTemp's)
    QComboBox* cboReduce_ = nullptr;
    QWidget* area_ = nullptr;
    BorderArea* picBorder_ = nullptr;
    DesignCanvas* picWork_ = nullptr;
    ShadowShape* shpShadow_ = nullptr;
    RulerBox* picHRuler_ = nullptr;
    RulerBox* picVRuler_ = nullptr;
    QScrollBar* hscBorder_ = nullptr;
    QScrollBar* vscBorder_ = nullptr;
    QListWidget* lstSelData_ = nullptr;
    bool dataListShown_ = false; // the panel flag of "데이타 목록 보기"
    bool fillingDataList_ = false;
    QLabel* keyHelperSay_ = nullptr;
    QLabel* keyDBName_ = nullptr;
    QLabel* keyLabelStyle_ = nullptr;
    ListLink* list_ = nullptr;
    std::unique_ptr<ListRecordSource> record_;
    StockChoice stockChoice_;
    PrintJob printJob_; // the print dialog's and preview's choices, kept while the program runs
    bool unloaded_ = false;
    QString caption_;
    QPointer<frmFieldInput> fieldTool_;
    QPointer<frmHelp> help_;
    DeferredRequests* requests_;
};

} // namespace drenvik
