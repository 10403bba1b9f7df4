#pragma once

// A scan on a worker thread behind a progress dialog with a cancel button, so the window keeps painting.

#include "editor/SaneScanner.h"

class QWidget;

namespace drenvik {

AcquireResult scanWithProgress(const QString& device, const QString& path, QWidget* parent, QString* error);

} // namespace drenvik
