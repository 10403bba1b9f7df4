/*
 * Shows a run one sheet at a time, on a page widget that sits inside a view and can be dragged
 * when it is larger. showRun stores the stock, items and settings and builds the plan; setUp then
 * works out the zoom, sizes and places the sheet, and goTo picks the page and gives the sheet a
 * drawing function. The sheet keeps that function and calls it at each repaint, so it holds no
 * picture of its own. A resize or a change of the zoom box runs setUp again, which also returns to
 * the first page.
 */
#include "widgets/PreviewPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestal {

// sheet_ takes view_ as its parent, so view_ must stay declared before it in the class.
PreviewPage::PreviewPage(QWidget* parent)
    : QWidget(parent), chkPreview(new QCheckBox(QStringLiteral("확대"), this)),
      txtPageNum(new QLineEdit(this)), view_(new QWidget(this)), sheet_(new PreviewSheet(view_)) {
    setObjectName(QStringLiteral("Frame2"));
    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    txtPageNum->setObjectName(QStringLiteral("txtPageNum"));
    txtPageNum->setReadOnly(true);
    txtPageNum->setAlignment(Qt::AlignCenter);
    txtPageNum->setFixedWidth(txtPageNum->fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")) +
                              16);
    view_->setObjectName(QStringLiteral("Picture2"));
    view_->setAutoFillBackground(true);
    view_->setBackgroundRole(QPalette::Dark);

    const QStyle::StandardPixmap pictures[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                               QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const QStringList tips{QStringLiteral("처음"), QStringLiteral("이전"), QStringLiteral("다음"),
                           QStringLiteral("마지막")};
    auto* bar = new QHBoxLayout;
    bar->addWidget(chkPreview);
    bar->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("cmdPreView%1").arg(i));
        button->setIcon(style()->standardIcon(pictures[i]));
        button->setToolTip(tips.at(i));
        cmdPreView.append(button);
        bar->addWidget(button);
        if (i == 1) bar->addWidget(txtPageNum);
    }
    bar->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);

    // The caption names what the next click will do, not the current state: "축소" while the page is
    // at actual size.
    connect(chkPreview, &QCheckBox::toggled, this, [this](bool on) {
        chkPreview->setText(on ? QStringLiteral("축소") : QStringLiteral("확대"));
        setUp();
    });
    connect(cmdPreView.at(0), &QToolButton::clicked, this, [this] { goTo(1); });
    connect(cmdPreView.at(1), &QToolButton::clicked, this, [this] { goTo(std::max<qint64>(1, page_ - 1)); });
    connect(cmdPreView.at(2), &QToolButton::clicked, this,
            [this] { goTo(std::min(pageCount(), page_ + 1)); });
    connect(cmdPreView.at(3), &QToolButton::clicked, this, [this] { goTo(pageCount()); });
}

void PreviewPage::showRun(const TemplateStock& stock, const QList<TemplateItem>& items,
                          const QList<DataLine>& entries, const RunSettings& settings) {
    stock_ = stock;
    items_ = items;
    settings_ = settings;
    plan_.emplace(stock, entries, settings);
    setUp();
}

qint64 PreviewPage::pageCount() const {
    // At least 1, so the page box reads "1 / 1" before a run is set or when the plan has no
    // sheets.
    return plan_ ? std::max<qint64>(1, plan_->sheetCount()) : 1;
}

void PreviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (plan_) setUp();
}

void PreviewPage::setUp() {
    const double twipsPerPixel = 1440.0 / logicalDpiX();
    const QSizeF viewTwips = QSizeF(view_->size()) * twipsPerPixel;
    // A view without area cannot be fitted into and would give a division by zero, so it gets
    // actual size too.
    if (chkPreview->isChecked() || viewTwips.isEmpty()) {
        zoom_ = 1;
    } else {
        // The side with the larger page to view ratio limits the zoom. A page of 2100 x 2970 in a
        // view of 800 x 600 pixels at 96 dpi (12000 x 9000 twips) gives a = 0.175 and b = 0.33, so
        // the height decides and the page becomes 424 x 600 pixels.
        const double a = stock_.pageWidth / viewTwips.width();
        const double b = stock_.pageHeight / viewTwips.height();
        zoom_ = b >= a ? viewTwips.height() / (stock_.pageHeight * TenthMmTwips)
                       : viewTwips.width() / (stock_.pageWidth * TenthMmTwips);
    }
    const QSize pagePixels(qRound(stock_.pageWidth * TenthMmTwips * zoom_ / twipsPerPixel),
                           qRound(stock_.pageHeight * TenthMmTwips * zoom_ / twipsPerPixel));
    sheet_->resize(pagePixels);
    // Centred on an axis where the page fits, otherwise starting at the top or left edge: 424
    // pixels in 800 start at 188.
    sheet_->move(std::max(0, (view_->width() - pagePixels.width()) / 2),
                 std::max(0, (view_->height() - pagePixels.height()) / 2));
    goTo(1);
}

// Takes the page as given, so callers keep it within 1 and pageCount(). Buttons 0 and 1 lead back
// and 2 and 3 forward, which is why their order in cmdPreView matters.
void PreviewPage::goTo(qint64 page) {
    page_ = page;
    txtPageNum->setText(QStringLiteral("%1 / %2").arg(page_).arg(pageCount()));
    for (int i = 0; i < cmdPreView.size(); ++i)
        cmdPreView.at(i)->setEnabled(i < 2 ? page_ > 1 : page_ < pageCount());
    if (!plan_) return;
    const double twipsPerPixel = 1440.0 / logicalDpiX();
    // Runs later, at each repaint, and reads the members as they are then; a change to the page or
    // zoom therefore has to end in a new draw(). The scale makes one painter unit a twip.
    sheet_->draw([this, twipsPerPixel](QPainter& painter) {
        painter.scale(1 / twipsPerPixel, 1 / twipsPerPixel);
        drawPreviewPage(painter, stock_, items_, *plan_, settings_, zoom_, page_);
    });
}

PreviewSheet::PreviewSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picOutPut"));
}

void PreviewSheet::draw(std::function<void(QPainter&)> painter) {
    draw_ = std::move(painter);
    update();
}

void PreviewSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    if (draw_) draw_(painter);
}

void PreviewSheet::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Measured in the view, because the sheet moves under the mouse and its own coordinates would
    // move along.
    grabbed_ = mapToParent(event->position());
    grabbedPos_ = pos();
}

void PreviewSheet::mouseMoveEvent(QMouseEvent* event) {
    if (!grabbed_) return;
    // The travel since the press, so the grabbed point stays under the mouse.
    const QWidget* view = parentWidget();
    const QPointF travel = mapToParent(event->position()) - *grabbed_;
    QPoint to = pos();
    // An axis on which the page fits keeps its place. Gaps may show while dragging; the release
    // closes them.
    if (width() > view->width()) to.setX(grabbedPos_.x() + qRound(travel.x()));
    if (height() > view->height()) to.setY(grabbedPos_.y() + qRound(travel.y()));
    move(to);
}

void PreviewSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !grabbed_) return;
    grabbed_.reset();
    // Pulled back so that no gap shows on an axis where the page is larger than the view.
    const QWidget* view = parentWidget();
    QPoint to = pos();
    // A page 1200 wide in a view of 800 may lie between -400 and 0. The size test also keeps the
    // clamp valid, as its lower bound must not exceed the upper one.
    if (width() > view->width()) to.setX(std::clamp(to.x(), view->width() - width(), 0));
    if (height() > view->height()) to.setY(std::clamp(to.y(), view->height() - height(), 0));
    move(to);
}

} // namespace kestal
