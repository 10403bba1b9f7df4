/*
 * Lists the scanners SANE knows and reads one image from one of them into a BMP file. Both public
 * functions hold a SaneSession for their own duration. acquireToFile then opens the device, starts
 * the scan, asks for the frame's parameters, collects the bytes until the end of the frame,
 * converts them and saves. Each early return relies on the destructors: the handle is declared
 * after the session, so the device is closed before SANE is shut down.
 */
#include "editor/SaneScanner.h"

#include <QFile>
#include <QImage>
#include <sane/sane.h>

namespace drenvik {

namespace {

// SANE is started for each use and stopped after it, so no device stays open between scans.
class SaneSession {
public:
    // The result is kept because only a successful start may be paired with sane_exit.
    SaneSession() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession() {
        if (ok_) sane_exit();
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class DeviceHandle {
public:
    explicit DeviceHandle(const QString& name) {
        status_ = sane_open(name.toLocal8Bit().constData(), &handle_);
    }
    ~DeviceHandle() {
        // The handle is valid only after a successful open. sane_cancel ends a scan still under
        // way and is also due after a complete one, before the device is closed.
        if (status_ == SANE_STATUS_GOOD) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    SANE_Status status() const { return status_; }
    SANE_Handle get() const { return handle_; }

private:
    SANE_Handle handle_ = nullptr;
    SANE_Status status_;
};

QString statusText(SANE_Status status) {
    return QString::fromLocal8Bit(sane_strstatus(status));
}

// One frame's bytes as an image: grey (1, 8 or 16 bits) or RGB (8 or 16 bits); null for other frames.
QImage frameImage(const SANE_Parameters& p, const QByteArray& data) {
    const int width = p.pixels_per_line, height = p.lines, line = p.bytes_per_line;
    // Makes sure the rows read below lie within the data; surplus bytes are ignored. The product
    // is taken in qsizetype, as a large scan could overflow int.
    if (width <= 0 || height <= 0 || data.size() < qsizetype(line) * height) return {};
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const auto sample = [&](const uchar* row, int index) {
        // A 16-bit sample is cut to its high byte: 0x1234 is stored as 34 12 and gives 0x12.
        return p.depth == 16 ? row[index * 2 + 1] : row[index]; // little-endian: the high byte second
    };
    if (p.format == SANE_FRAME_GRAY) {
        QImage image(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            // Source and image rows can be padded differently, so both are addressed row by row
            // instead of copied as one block.
            const uchar* row = bytes + qsizetype(y) * line;
            uchar* out = image.scanLine(y);
            // In 1-bit data a set bit is black and the highest bit comes first: pixel 10 is bit 5
            // of byte 1.
            for (int x = 0; x < width; ++x)
                out[x] = p.depth == 1 ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255) : sample(row, x);
        }
        return image;
    }
    if (p.format == SANE_FRAME_RGB && p.depth >= 8) {
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            const uchar* row = bytes + qsizetype(y) * line;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width * 3; ++x)
                out[x] = sample(row, x);
        }
        return image;
    }
    return {};
}

} // namespace

QList<ScannerDevice> scannerDevices() {
    SaneSession session;
    QList<ScannerDevice> devices;
    // SANE owns this list. Its strings are copied into QStrings before the session ends, after
    // which the list may no longer be used.
    const SANE_Device** list = nullptr;
    if (!session.ok() || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD) return devices;
    // A null pointer marks the end of the list.
    for (int i = 0; list[i]; ++i)
        devices.append({QString::fromLocal8Bit(list[i]->name),
                        QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(list[i]->vendor),
                                                    QString::fromLocal8Bit(list[i]->model))});
    return devices;
}

AcquireResult acquireToFile(const QString& device, const QString& path, std::atomic_bool& cancel,
                            const std::function<void(double)>& progress, QString* error) {
    const auto fail = [error](AcquireResult result, const QString& why) {
        if (error) *error = why;
        return result;
    };
    SaneSession session;
    if (!session.ok()) return fail(AcquireResult::NoDevice, QStringLiteral("SANE"));
    QString name = device;
    if (name.isEmpty()) {
        const SANE_Device** list = nullptr;
        // SANE may succeed and still return an empty list; then the error text stays empty too.
        if (sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list[0])
            return fail(AcquireResult::NoDevice, {});
        name = QString::fromLocal8Bit(list[0]->name);
    }
    DeviceHandle handle(name);
    if (handle.status() != SANE_STATUS_GOOD)
        return fail(AcquireResult::NoDevice, statusText(handle.status()));
    // A cancel at this point is reported as such, so the caller can tell it from a failure.
    if (SANE_Status started = sane_start(handle.get()); started != SANE_STATUS_GOOD)
        return fail(started == SANE_STATUS_CANCELLED ? AcquireResult::Cancelled : AcquireResult::Failed,
                    statusText(started));
    // Asked after sane_start, because before it SANE promises no more than an estimate.
    SANE_Parameters parameters;
    if (SANE_Status got = sane_get_parameters(handle.get(), &parameters); got != SANE_STATUS_GOOD)
        return fail(AcquireResult::Failed, statusText(got));
    // A scanner that sends its colours as separate frames clears last_frame, and one that does not
    // know the height in advance reports -1 lines. Neither fits the single frame of known size
    // read below.
    if (!parameters.last_frame || parameters.lines <= 0)
        return fail(AcquireResult::Failed, QStringLiteral("unsupported frame"));

    // For 8-bit grey with 2480 bytes a line and 3508 lines this is 8699840 bytes.
    const qsizetype total = qsizetype(parameters.bytes_per_line) * parameters.lines;
    QByteArray data;
    data.reserve(total);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // Tested before each read, so a cancel takes effect once the read in progress has
        // returned.
        if (cancel) {
            sane_cancel(handle.get());
            return fail(AcquireResult::Cancelled, {});
        }
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle.get(), reinterpret_cast<SANE_Byte*>(buffer.data()),
                                             SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF) break;
        if (status == SANE_STATUS_CANCELLED) return fail(AcquireResult::Cancelled, {});
        if (status != SANE_STATUS_GOOD) return fail(AcquireResult::Failed, statusText(status));
        // A read may deliver less than the buffer holds; length says how much of it is valid.
        data.append(buffer.constData(), length);
        // The cap keeps the share at 1 if the device sends more than it announced.
        if (progress) progress(std::min(1.0, double(data.size()) / double(total)));
    }
    const QImage image = frameImage(parameters, data);
    if (image.isNull()) return fail(AcquireResult::Failed, QStringLiteral("unsupported frame"));
    if (!image.save(path, "BMP")) {
        // A failed save can leave part of a file behind.
        QFile::remove(path);
        return fail(AcquireResult::Failed, QStringLiteral("cannot write %1").arg(path));
    }
    return AcquireResult::Done;
}

} // namespace drenvik
