#pragma once

// The control's print run: one label per ticked entry and copy on the current stock with its simple layout,
// sheet after sheet on a printer or PDF, or one sheet of it on the preview page. The painter works in output
// units: twips × zoom.

#include "core/DataLine.h"
#include "core/PrintPlan.h"

#include <QList>
#include <functional>

class QPainter;

namespace kestal {

struct RunSettings {
    int startPos = 1;
    int copies = 1;
    PrintOrder order = PrintOrder::Across;
    // Where the device's printable area begins on the paper, tenths of a millimetre.
    int marginTop = 0;
    int marginLeft = 0;
};

// The labels of a run, each the entry it prints and where it goes; computed from the label's number alone,
// so a page of a long run is found without walking the run.
class RunPlan {
public:
    RunPlan(const TemplateStock& stock, const QList<DataLine>& entries, const RunSettings& settings);

    qint64 labelCount() const { return ticked_.size() * qint64(copies_); }
    qint64 sheetCount() const;
    const DataLine& entryOf(qint64 label) const;
    LabelSlot slotOf(qint64 label) const;
    // The first label on `sheet` (from 0), or labelCount() when the run has none there.
    qint64 firstOnSheet(qint64 sheet) const;

private:
    TemplateStock stock_;
    QList<DataLine> ticked_;
    int copies_;
    int startPos_;
};

// Draws one label with its corner at `corner`: pictures first, then fields and texts by their top, then left.
void drawLabel(QPainter& painter, const QList<TemplateItem>& items, const DataLine& entry, QPointF corner,
               double zoom);

// Prints every label, calling `newPage` before each sheet after the first (false there stops the run) and
// `progress` after each label with the number printed so far. Returns the number printed.
qint64 printRun(QPainter& painter, const TemplateStock& stock, const QList<TemplateItem>& items,
                const RunPlan& plan, const RunSettings& settings, const std::function<bool()>& newPage,
                const std::function<void(qint64)>& progress = {});

// Draws sheet `page` (from 1) of the run at `zoom` with each used cell outlined, as the preview shows it.
void drawPreviewPage(QPainter& painter, const TemplateStock& stock, const QList<TemplateItem>& items,
                     const RunPlan& plan, const RunSettings& settings, double zoom, qint64 page);

// The margin measurement page: two lines of instructions and two 30 mm lines from the printable origin.
void drawMarginPage(QPainter& painter);

} // namespace kestal
