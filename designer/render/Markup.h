#pragma once

// The markup of a text object's content: alignment digits, font codes "{&name,size,BIUS,colour}",
// field codes "{#name}" and serial codes "{$fill,prefix,start,suffix,step,width}".

#include "render/RenderContext.h"
#include "render/TextRun.h"

#include <QStringList>

namespace drenvik {

// Replaces a field code whose field cannot be read.
inline const QString NoDataText = QStringLiteral("데이타 없음");

// A field's value as a field code shows it: Null and binary values are empty, numbers in their shortest form,
// dates as yyyy-MM-dd (with HH:mm:ss when the time is not midnight), yes/no as True/False.
QString fieldValueText(const QVariant& value);

// The font code that starts a run with these attributes; the size is written as the shortest decimal text.
QString fontCodeText(const TextRun& attributes);

// The runs of a content. Text before the first font code is dropped. With raw true, field and serial codes
// stay as ordinary text; otherwise they are resolved from data. The last run's index is size() - 1.
QList<TextRun> wlParseMarkup(const QString& content, bool raw, const RenderData& data);

// A serial code's text for a counter. parts: fill, prefix, start, suffix, step, width. Fewer than six parts,
// or a fill, step or width that is not a whole number, gives the parts back unchanged (joined by commas).
QString wlSerialText(const QStringList& parts, qint64 counter);

// The distinct field names of the text objects' field codes, in order of first appearance.
QStringList wlUsedFieldNames(const QList<DesignObject>& objects);

} // namespace drenvik
