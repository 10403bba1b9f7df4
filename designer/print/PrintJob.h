#pragma once

// The parameters and state of a print or preview run. One record lives as long as the program: the print
// dialog and the preview fill it, a run reads it and sets its run flags only while it lasts.

#include <QtGlobal>

namespace drenvik {

struct PrintJob {
    qint16 Copies = 1;           // linked: copies of each record; not linked: number of labels
    bool CopiesTogether = true;  // linked: "111, 222, 333...." when true, "123, 123, 123...." when false
    bool UseRecordCount = false; // copies of each record from its 인쇄매수 (list files only)
    bool NewPagePerRecord = false;
    bool RangeUsed = false;
    qint32 RangeFrom = 0, RangeTo = 0; // 1-based record range
    bool KeepPrinterSettings = false;
    bool DownColumns = false;
    qint16 PreviewPage = 1; // page a preview run draws (from 1); -1 for a printer run
    qint16 PageCount = 0;   // last page of the preview
    qint32 LabelCount = 0;  // records or labels the run will print, for display

    // Only while a run lasts.
    bool ToPrinter = false;
    bool RunActive = false;
    int SerialCounter = 0; // wider than the old 16 bits so long unlinked runs do not overflow

    // Opening a list switches the record range off.
    void resetRange() {
        RangeUsed = false;
        RangeFrom = 0;
        RangeTo = 0;
    }
};

} // namespace drenvik
