#pragma once

#include "postal/ZipDirectory.h"

#include <QString>
#include <QStringList>

// Builds postal code directories for tests and lists what a search returns.
namespace ziptest {

inline QString sampleSource() {
    return QStringLiteral(TAMION_SOURCE_DIR "/data/postal/zip.tsv");
}

// The official directory, when this machine has it ($TAMION_SHARED_DIR overrides the build's setting).
inline QString fullSource() {
    return qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) + u"/data/zip.tsv"_qs;
}

// "135-870", "서울 강남구 …" -> the entry "135-870<TAB>서울 강남구 …".
inline QString entry(const QString& code, const QString& address) {
    return code + u'\t' + address;
}

} // namespace ziptest
