#pragma once

// The preview page: the run's sheets one at a time, the whole page fitted into the view or at actual size
// ("확대"), paged with four buttons; a page larger than the view is dragged with the mouse.

#include "core/LabelRun.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace kestal {

class PreviewSheet;

class PreviewPage : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // Sets the page up for this run and shows its first sheet.
    void showRun(const TemplateStock& stock, const QList<TemplateItem>& items, const QList<DataLine>& entries,
                 const RunSettings& settings);
    qint64 page() const { return page_; }
    qint64 pageCount() const;
    double zoom() const { return zoom_; }
    PreviewSheet* sheet() const { return sheet_; }
    QWidget* view() const { return view_; }

    QCheckBox* chkPreview;
    QList<QToolButton*> cmdPreView; // first, previous, next, last
    QLineEdit* txtPageNum;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUp();
    void goTo(qint64 page);

    QWidget* view_; // Picture2
    PreviewSheet* sheet_;
    TemplateStock stock_;
    QList<TemplateItem> items_;
    std::optional<RunPlan> plan_;
    RunSettings settings_;
    double zoom_ = 1;
    qint64 page_ = 1;
};

// The page picture (picOutPut): one sheet of the run drawn at the preview's zoom.
class PreviewSheet : public QWidget {
    Q_OBJECT

public:
    explicit PreviewSheet(QWidget* parent);
    void draw(std::function<void(QPainter&)> painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(QPainter&)> draw_;
    std::optional<QPointF> grabbed_; // where the page was taken, in the view
    QPoint grabbedPos_;              // where the page was then
};

} // namespace kestal
