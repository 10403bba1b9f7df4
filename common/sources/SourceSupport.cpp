/*
 * Gives readers their common errors, names the engine accepts and decoded text. The error builders
 * return the exception and leave the throw to the caller. Bytes without a declared code page or a
 * UTF-16 mark end up in decodeKoreanText.
 */
#include "sources/SourceSupport.h"

#include "text/KoreanText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace tamion::sources {

// A folder counts as a missing file. The file is opened only as a test and closes again on return.
void requireReadableFile(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw db::DbError(db::jet::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::jet::CannotOpenFile,
                          QStringLiteral("Could not open file '%1': %2").arg(path, file.errorString()));
}

db::DbError notInExpectedFormat(const QString& path, const QString& detail) {
    return db::DbError(db::jet::NotIsam,
                       QStringLiteral("External table is not in the expected format: %1 (%2)")
                           .arg(QFileInfo(path).fileName(), detail));
}

db::DbError tableNotFound(const QString& table) {
    return db::DbError(db::jet::TableNotFound,
                       QStringLiteral("The database engine could not find the object '%1'.").arg(table));
}

// A TZ already set is left alone, so repeated calls change nothing. The leading colon makes glibc
// take the value as a file name.
void keepTimeZoneLoaded() {
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

QString fileTableName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString decodeFileText(const QByteArray& bytes) {
    // The decoder takes the byte order from the mark and drops it from the text.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16)(bytes);
    return decodeKoreanText(bytes);
}

// Each character is replaced by exactly one other: "a.b[1]" becomes "a#b(1)". Control characters
// turn into blanks first, so a tab at either end is trimmed away too.
QString engineName(const QString& raw) {
    QString name = raw;
    for (QChar& c : name) {
        if (c == u'.')
            c = u'#';
        else if (c == u'!' || c == u'`')
            c = u'_';
        else if (c == u'[')
            c = u'(';
        else if (c == u']')
            c = u')';
        else if (c.unicode() < 0x20)
            c = u' ';
    }
    return name.trimmed().left(64);
}

// "Name", "", "name" become "Name", "F2", "name_2".
QStringList engineFieldNames(const QStringList& raw) {
    QStringList names;
    names.reserve(raw.size());
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString name = engineName(raw[i]);
        if (name.isEmpty()) name = QStringLiteral("F%1").arg(i + 1);
        QString unique = name;
        // Each candidate is checked against the names already given, so "A", "A_2", "A" ends with
        // "A_3".
        for (int n = 2; seen.contains(unique.toCaseFolded()); ++n) {
            const QString suffix = QStringLiteral("_%1").arg(n);
            // The base is shortened to make room for the suffix: a 64-character name keeps 62
            // characters before "_2".
            unique = name.left(64 - suffix.size()) + suffix;
        }
        seen.insert(unique.toCaseFolded(), 1);
        names << unique;
    }
    return names;
}

// A trial decoder tests the name; one Qt doesn't know leaves codec_ unset, and declared() is then
// false.
TextDecoder::TextDecoder(const QString& codec) {
    if (!codec.isEmpty() && QStringDecoder(codec.toLatin1().constData()).isValid()) codec_ = codec;
}

QString TextDecoder::operator()(const QByteArray& bytes) const {
    if (!codec_) return decodeKoreanText(bytes);
    // A new decoder for each call, so an incomplete character at the end of one string cannot
    // spill into the next.
    QStringDecoder decoder(codec_->toLatin1().constData());
    return decoder(bytes);
}

// 1252 gives "windows-1252" without a check that Qt has such a codec; TextDecoder makes that
// check.
QString codecForCodePage(int codePage) {
    switch (codePage) {
    case 0:
        return {};
    case 65001:
        return QStringLiteral("UTF-8");
    case 949:
        return QString::fromLatin1(KoreanCodePage);
    case 437:
    case 850:
    case 852:
    case 866:
        return QStringLiteral("IBM%1").arg(codePage);
    default:
        return QStringLiteral("windows-%1").arg(codePage);
    }
}

} // namespace tamion::sources
