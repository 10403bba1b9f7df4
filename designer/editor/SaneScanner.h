#pragma once

// Scanner acquisition through SANE: the devices there are, and one image from a device into a BMP file.
// Acquisition blocks; the window runs it on a worker thread and may cancel it from its own.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace drenvik {

struct ScannerDevice {
    QString name;        // SANE's device name, "test:0"
    QString description; // vendor and model, for the user
};

// The devices SANE finds; empty when there are none (or SANE cannot start).
QList<ScannerDevice> scannerDevices();

enum class AcquireResult { Done = 0, NoDevice, Failed, Cancelled };

// Acquires one image from `device` (empty: the first device) and writes it as a BMP file at `path`.
// `progress` gets the share read so far (0 to 1); setting `cancel` stops the scan. On anything but Done no
// file is left at `path`; `error` then says why in SANE's words.
AcquireResult acquireToFile(const QString& device, const QString& path, std::atomic_bool& cancel,
                            const std::function<void(double)>& progress = {}, QString* error = nullptr);

} // namespace drenvik
