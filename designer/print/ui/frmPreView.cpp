/*
 * Shows the pages of a print run as an image that can be zoomed, scrolled and dragged. The
 * constructor reads the session, builds the widgets, plans the run and draws the first page; later
 * page and zoom changes meet in drawPage, which runs the preview against the stored plan and then
 * lays out the scroll bars. The scroll bar values hold the position, and dragging works by setting
 * them. The job belongs to the caller, so the PageCount and PreviewPage written here stay in it
 * after the window closes.
 */
#include "print/ui/frmPreView.h"

#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "print/SessionPrint.h"
#include "print/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace drenvik {

using tamion::MsgIcon;

namespace {

constexpr int ZoomEntries = int(std::size(PreviewZooms));

int zoomEntryOf(float scale) {
    for (int entry = 0; entry < ZoomEntries; ++entry)
        if (qFuzzyCompare(PreviewZooms[entry].scale, scale)) return entry;
    return 0;
}

QCursor magnifierCursor() {
    return QCursor(QIcon(QStringLiteral(":/print/magnifier.svg")).pixmap(32, 32), 12, 12);
}

} // namespace

frmPreView::frmPreView(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                       PreviewOpening opening, QWidget* parent)
    : QDialog(parent), state_(state), list_(list), prompter_(prompter), job_(job) {
    setObjectName(QStringLiteral("frmPreView"));
    setWindowTitle(ProgramName + QStringLiteral(" 미리보기"));
    setWindowState(Qt::WindowMaximized);
    // Taken before scale_ is chosen below, so it carries the member's initial scale of 1; drawPage
    // builds a fresh context with the current zoom.
    const PrintRunContext start = context();
    linked_ = start.list.recordset != nullptr;
    if (opening == PreviewOpening::FromDesignWindow) {
        // Has to run before the plan is made, because the plan is computed from the job.
        wlQuickPreviewDefaults(job_, start);
        scale_ = 1;
    } else {
        scale_ = 0.5f;
    }
    buildWindow();

    // The pages the run will produce, laid out once: each page drawn afterwards visits only its own labels.
    plan_ = wlPlanRunLabels(start, job_);
    // PageCount is a 16-bit field, so the count is limited before the cast: a plan of 40000 pages
    // shows 32767, and an empty plan still counts as one page.
    job_.PageCount = qint16(linked_ ? std::clamp(plan_.pages(), 1, 32767) : 1);
    job_.PreviewPage = 1;
    for (QToolButton* button : std::as_const(pagingButtons_))
        button->setVisible(linked_);
    txtPageNum_->setVisible(linked_);
    lblNote_->setVisible(!linked_);
    showPageNumber();
    // Set while loaded_ is still false, so the combo box's signal does not start a drawing of its
    // own; the single drawPage below does it.
    cboReduce_->setCurrentIndex(zoomEntryOf(scale_));
    loaded_ = true;
    drawPage();
}

frmPreView::~frmPreView() = default;

PrintRunContext frmPreView::context() {
    PrintRunContext context = printRunContext(state_, list_, prompter_);
    // The zoom replaces the session's view scale in this copy alone, which keeps the session's
    // value untouched.
    context.display.viewScale = scale_;
    return context;
}

float frmPreView::screenTwipsPerPixel() const {
    return float(tamion::print::twipsPerPixel(logicalDpiX()));
}

void frmPreView::buildWindow() {
    toolRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(toolRow_);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("축소 보기"), toolRow_));
    cboReduce_ = new QComboBox(toolRow_);
    cboReduce_->setObjectName(QStringLiteral("cboReduce"));
    for (const PreviewZoom& zoom : PreviewZooms)
        cboReduce_->addItem(QLatin1String(zoom.caption));
    row->addWidget(cboReduce_);
    connect(cboReduce_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (loaded_ && entry >= 0) setZoom(entry);
    });
    row->addSpacing(16);

    // Creates a paging button in the next free place of the row, so the order of these calls is
    // the order on screen. The buttons are also collected for the constructor to hide together
    // when no list is linked.
    const auto pagingButton = [&](const char* name, const char* icon, const QString& tip, auto go) {
        auto* button = new QToolButton(toolRow_);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QStringLiteral(":/print/%1.svg").arg(QLatin1String(icon))));
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, go);
        pagingButtons_.append(button);
        row->addWidget(button);
    };
    pagingButton("cmdFirst", "pageFirst", QStringLiteral("첫 페이지"), [this] { showPage(1); });
    pagingButton("cmdPrevious", "pagePrevious", QStringLiteral("이전 페이지"),
                 [this] { showPage(job_.PreviewPage - 1); });
    txtPageNum_ = new QLineEdit(toolRow_);
    txtPageNum_->setObjectName(QStringLiteral("txtPageNum"));
    txtPageNum_->setAlignment(Qt::AlignCenter);
    txtPageNum_->setFixedWidth(110);
    txtPageNum_->installEventFilter(this);
    row->addWidget(txtPageNum_);
    connect(txtPageNum_, &QLineEdit::returnPressed, this, &frmPreView::pageBoxEntered);
    pagingButton("cmdNext", "pageNext", QStringLiteral("다음 페이지"),
                 [this] { showPage(job_.PreviewPage + 1); });
    pagingButton("cmdLast", "pageLast", QStringLiteral("마지막 페이지"),
                 [this] { showPage(job_.PageCount); });
    lblNote_ = new QLabel(PreviewNote, toolRow_);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    row->addWidget(lblNote_);
    row->addStretch();
    auto* cmdPrint = new QPushButton(QStringLiteral("인쇄(&P)"), toolRow_);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), toolRow_);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {cmdPrint, cmdClose}) {
        // Keeps Enter in the page box from also pressing one of these buttons, as a dialog's
        // auto-default button would be.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        printRequested_ = true;
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    picOut_ = new QWidget(this);
    picOut_->setObjectName(QStringLiteral("picOut"));
    picOut_->setAutoFillBackground(true);
    QPalette grey = picOut_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picOut_->setPalette(grey);
    // A child of picOut_, so the frame clips it; scrolling is moving the label to negative
    // offsets.
    picPView_ = new QLabel(picOut_);
    picPView_->setObjectName(QStringLiteral("picPView"));
    picPView_->setCursor(magnifierCursor());
    picPView_->installEventFilter(this);
    hsbPage_ = new QScrollBar(Qt::Horizontal, this);
    hsbPage_->setObjectName(QStringLiteral("hsbPage"));
    vsbPage_ = new QScrollBar(Qt::Vertical, this);
    vsbPage_->setObjectName(QStringLiteral("vsbPage"));
    connect(hsbPage_, &QScrollBar::valueChanged, this,
            [this](int value) { picPView_->move(-value, picPView_->y()); });
    connect(vsbPage_, &QScrollBar::valueChanged, this,
            [this](int value) { picPView_->move(picPView_->x(), -value); });

    // The paging keys work anywhere in the window.
    const auto key = [&](QKeySequence sequence, auto go) {
        auto* shortcut = new QShortcut(sequence, this);
        // Shortcuts still fire when the paging buttons are hidden, so the link is checked here as
        // well.
        connect(shortcut, &QShortcut::activated, this, [this, go] {
            if (linked_) go();
        });
    };
    key(QKeySequence(Qt::Key_Home), [this] { showPage(1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { showPage(job_.PreviewPage - 1); });
    key(QKeySequence(Qt::Key_PageDown), [this] { showPage(job_.PreviewPage + 1); });
    key(QKeySequence(Qt::Key_End), [this] { showPage(job_.PageCount); });
    resize(1000, 760);
}

void frmPreView::showPage(int page) {
    // Callers may pass one page too few or too many: with 5 pages, 0 becomes 1 and 6 becomes 5.
    // The inner max keeps the upper limit from falling below the lower one, which clamp requires.
    job_.PreviewPage = qint16(std::clamp(page, 1, std::max<int>(job_.PageCount, 1)));
    showPageNumber();
    drawPage();
}

void frmPreView::showPageNumber() {
    txtPageNum_->setText(QStringLiteral("%1/%2").arg(job_.PreviewPage).arg(job_.PageCount));
}

void frmPreView::setZoom(int entry) {
    entry = std::clamp(entry, 0, ZoomEntries - 1);
    // Keeps the combo box and the scale in step: a change from the mouse goes through the box
    // first, and its signal calls this method again with matching indexes.
    if (cboReduce_->currentIndex() != entry) {
        cboReduce_->setCurrentIndex(entry); // comes back here through the list's signal
        return;
    }
    scale_ = PreviewZooms[entry].scale;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawPage();
    QApplication::restoreOverrideCursor();
}

void frmPreView::drawPage() {
    PrintRunContext run = context();
    // Passing the stored plan spares planning the run again for each page or zoom change.
    PreviewResult preview = wlPreviewRun(run, job_, false, screenTwipsPerPixel(), &plan_);
    page_ = std::move(preview.page);
    labelsOnPage_ = preview.run.labels;
    picPView_->setPixmap(QPixmap::fromImage(page_));
    picPView_->resize(page_.size());
    // The new image may differ in size, so scroll ranges and the label's position are worked out
    // again.
    layoutScrollBars();
}

void frmPreView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutScrollBars();
}

void frmPreView::layoutScrollBars() {
    const int top = toolRow_->sizeHint().height();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = std::max(0, this->width() - bar);
    const int height = std::max(0, this->height() - top - bar);
    toolRow_->setGeometry(0, 0, this->width(), top);
    picOut_->setGeometry(0, top, width, height);
    hsbPage_->setGeometry(0, top + height, width, bar);
    vsbPage_->setGeometry(width, top, bar, height);
    // Resize events may arrive before the first page is drawn; the frame is placed by now, but
    // there is no image to position.
    if (!loaded_) return;

    // A page smaller than the frame is centred; a larger one scrolls a pixel a step.
    const LabelStock& stock = state_.doc.stock;
    // Sets up one scroll bar and returns the page's offset in its direction. A 600-pixel page in
    // an 800-pixel frame gives over = -200 and offset 100. A 1000-pixel page in that frame with 3
    // cells gives a maximum of 200, a page step of 66 and a single step of 13.
    const auto lay = [](QScrollBar* scrollBar, int pageSize, int frameSize, int cells) {
        const int over = pageSize - frameSize;
        if (over <= 0) {
            scrollBar->setMaximum(0);
            scrollBar->setEnabled(false);
            return -over / 2;
        }
        scrollBar->setEnabled(true);
        // Set before the value is read below: lowering the maximum pulls the value back into
        // range, so a smaller zoom can't leave the page scrolled beyond its edge.
        scrollBar->setMaximum(over);
        const int large = std::max(1, over / std::max(cells, 1));
        scrollBar->setPageStep(large);
        scrollBar->setSingleStep(std::max(1, large / 5));
        return -scrollBar->value();
    };
    const int left = lay(hsbPage_, page_.width(), picOut_->width(), stock.Cols);
    const int topEdge = lay(vsbPage_, page_.height(), picOut_->height(), stock.Rows);
    // Comes last because changing the maximum may already have moved the label through
    // valueChanged, to 0 instead of the centred offset.
    picPView_->move(left, topEdge);
}

void frmPreView::pageBoxEntered() {
    bool ok = false;
    // The box normally shows text such as "3/12", which is no number to toInt; a bare page number
    // has to be typed over it.
    const int page = txtPageNum_->text().trimmed().toInt(&ok);
    QString problem;
    if (!ok)
        problem = QStringLiteral("입력하신 값을 올바른 숫자가 아닙니다.");
    else if (page > job_.PageCount)
        problem = QStringLiteral("입력하신 값이 실제 페이지수를 초과합니다.");
    else if (page <= 0)
        problem = QStringLiteral("입력하신 값이 너무 작습니다.");
    if (problem.isEmpty()) {
        showPage(page);
        return;
    }
    prompter_.message(problem + QStringLiteral("\n다시 입력하십시요"), MsgIcon::Warning, PageInputErrorTitle);
    // Puts the current page back in place of the rejected entry.
    showPageNumber();
    picOut_->setFocus();
}

bool frmPreView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPageNum_) {
        // Selection waits for the event loop, since the mouse press that gave the focus would
        // otherwise place the cursor and clear it.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtPageNum_, &QLineEdit::selectAll);
        // Leaving the box without Enter drops what was typed.
        if (event->type() == QEvent::FocusOut) showPageNumber();
        return QDialog::eventFilter(watched, event);
    }
    // The page also gets polish, paint and other events that are no mouse event.
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (watched != picPView_ || mouse == nullptr) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // Global coordinates are used because the label itself moves during a drag, which
            // would shift positions measured relative to it.
            dragStart_ = mouse->globalPosition().toPoint();
            dragScroll_ = QPoint(hsbPage_->value(), vsbPage_->value());
            dragged_ = false;
        } else if (mouse->button() == Qt::RightButton) {
            // From "50%" this goes to "25%"; setZoom limits the index at the end of the list.
            setZoom(cboReduce_->currentIndex() + 1); // zoom out, not past the last entry
        }
        return true;
    case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) {
            // Dragging the page moves it under the frame, as the scroll bars do.
            const QPoint moved = mouse->globalPosition().toPoint() - dragStart_;
            // Small movements below the system's drag distance still count as a click, so an
            // unsteady hand can zoom.
            if (!dragged_ && moved.manhattanLength() >= QApplication::startDragDistance()) {
                dragged_ = true;
                picPView_->setCursor(Qt::ClosedHandCursor);
            }
            if (dragged_) {
                // Measured from the scroll position at the press, not the last move: starting at
                // 100, a drag of 30 pixels to the right gives 70. The scroll bar limits the value,
                // so a page that fits the frame stays centred.
                hsbPage_->setValue(dragScroll_.x() - moved.x());
                vsbPage_->setValue(dragScroll_.y() - moved.y());
            }
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            // The release decides between the two uses of the left button: after a drag only the
            // cursor is restored, otherwise the click zooms in.
            if (dragged_)
                picPView_->setCursor(magnifierCursor());
            else
                setZoom(std::max(cboReduce_->currentIndex() - 1, 0)); // zoom in, not past "100%"
            dragged_ = false;
        }
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace drenvik
