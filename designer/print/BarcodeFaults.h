#pragma once

// Barcodes a run could not draw: which record (or label) each belongs to, and the message that tells the
// user.

#include "render/BarcodeDraw.h"

#include <QList>

namespace drenvik {

struct LabelBarcodeFault {
    int recordPosition = 0; // the record's position in the list, from 1; 0 when the design is not linked
    int label = 0;          // the label's number in the run, from 1
    BarcodeFault fault;
    friend bool operator==(const LabelBarcodeFault&, const LabelBarcodeFault&) = default;
};

// The longest list of labels the message names one by one.
inline constexpr int BarcodeFaultsListed = 10;

// The warning a printer run shows when some barcodes could not be drawn: one line per label, naming the
// record (or the label when unlinked), why, and the value.
QString barcodeFaultMessage(const QList<LabelBarcodeFault>& faults);

} // namespace drenvik
