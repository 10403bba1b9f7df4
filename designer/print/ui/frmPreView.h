#pragma once

// The preview window: one page of the run at a chosen zoom, drawn by the run itself into a white picture of
// the page's size. A linked design pages through every page of the run; without a link only the first page
// shows. The zoom is the window's own: the design's view ratio is never touched, so it is there again when
// the preview closes.

#include "print/PrintJob.h"
#include "print/PrintRun.h"
#include "prompt/Prompter.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace drenvik {

class AppState;
class ListLink;

enum class PreviewOpening {
    FromDesignWindow, // the quick defaults, at 100%
    FromPrintDialog,  // the dialog's choices, already in the job, at 50%
};

inline const QString PreviewNote = QStringLiteral("목록이 없을 때에는 라벨의 처음 한장만 보여줍니다.");
inline const QString PageInputErrorTitle = QStringLiteral("입력 오류");

// The zoom list: captions and view scales.
struct PreviewZoom {
    const char* caption;
    float scale;
};
inline constexpr PreviewZoom PreviewZooms[] = {
    {"100%", 1}, {"75%", 0.75f}, {"50%", 0.5f}, {"25%", 0.25f}, {"10%", 0.1f}};

class frmPreView : public QDialog {
    Q_OBJECT
public:
    frmPreView(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
               PreviewOpening opening, QWidget* parent = nullptr);
    ~frmPreView() override;

    // "인쇄(&P)" closed the window: the opener shows the print dialog.
    bool printRequested() const { return printRequested_; }
    const QImage& page() const { return page_; }
    // The labels drawn on the page shown.
    int labelsOnPage() const { return labelsOnPage_; }
    QLabel* picPView() const { return picPView_; }
    float viewScale() const { return scale_; }

    // Shows page `page` (kept within 1..PageCount) and draws it.
    void showPage(int page);
    // Chooses a zoom entry (0 "100%" .. 4 "10%").
    void setZoom(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    void drawPage();
    void layoutScrollBars();
    void pageBoxEntered();
    void showPageNumber();
    PrintRunContext context();
    float screenTwipsPerPixel() const;

    AppState& state_;
    ListLink* list_;
    tamion::Prompter& prompter_;
    PrintJob& job_;
    bool linked_ = false;
    bool loaded_ = false;
    bool printRequested_ = false;
    float scale_ = 1;
    RunPlan plan_;
    int labelsOnPage_ = 0;
    QImage page_;
    QPoint dragStart_;
    QPoint dragScroll_;
    bool dragged_ = false;

    QComboBox* cboReduce_ = nullptr;
    QLineEdit* txtPageNum_ = nullptr;
    QList<QToolButton*> pagingButtons_;
    QLabel* lblNote_ = nullptr;
    QWidget* picOut_ = nullptr;
    QLabel* picPView_ = nullptr;
    QScrollBar* hsbPage_ = nullptr;
    QScrollBar* vsbPage_ = nullptr;
    QWidget* toolRow_ = nullptr;
};

} // namespace drenvik
