#pragma once

// The memo file beside a dBASE or FoxPro table (.dbt or .fpt), which shapelib does not read.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace tamion::sources {

class MemoFile {
public:
    virtual ~MemoFile() = default;
    // The text of the memo starting at `block`; empty when the block lies outside the file.
    virtual QByteArray read(qint64 block) = 0;
};

// The memo file that belongs to `tablePath` (same name, extension .dbt or .fpt in any case), or nullptr when
// there is none.
std::unique_ptr<MemoFile> openMemoFile(const QString& tablePath);

} // namespace tamion::sources
