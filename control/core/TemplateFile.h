#pragma once

// The label template file "kestal.alt": text in code page 949 (UTF-8 is read too), lines ending in CR LF,
// fields separated by BEL. "[name]" starts a section; its next line is the stock line, the lines after it up
// to an empty line are item lines. A section that cannot be read is left out and named in `problems`.

#include "core/Template.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace kestal {

inline const QString TemplateFileName = QStringLiteral("kestal.alt");
inline constexpr QChar TemplateFieldSeparator = QChar(7);

struct TemplateFile {
    QList<QByteArray> lines; // as read, without line ends; saving keeps every other section byte for byte
    QList<TemplateSection> sections; // the readable ones, in file order
    QStringList problems;            // one per section left out: its name and why
};

TemplateFile parseTemplateFile(const QByteArray& bytes);

// Nothing when the file does not exist or cannot be read.
std::optional<TemplateFile> readTemplateFile(const QString& path);

// Each returns an empty text when the line is good, else why it is not.
QString readStockLine(const QString& line, TemplateStock& stock);
QString readItemLine(const QString& line, TemplateItem& item);

QString stockLineText(const TemplateStock& stock);
QString itemLineText(const TemplateItem& item);

// Replaces the item lines of section `name` by `items` and writes the whole file at once: on failure the file
// on disk is as it was and `error` says why. `file` is updated only on success.
bool saveTemplateSection(const QString& path, TemplateFile& file, const QString& name,
                         const QList<TemplateItem>& items, QString& error);

} // namespace kestal
