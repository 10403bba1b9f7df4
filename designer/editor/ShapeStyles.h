#pragma once

// The style lists of shapes, lines and pictures, whose positions are the objects' Tag values, and the corner
// percent of rounded rectangles.

#include "document/Model.h"

#include <QStringList>

namespace drenvik {

// The band's caption for a shape kind ("사각형" ...), empty for other kinds.
QString shapeCaption(qint16 kind);
// The band's list: the outline styles of a closed shape (the fill is a separate box), all four for a line.
QStringList shapeBandStyles(qint16 kind);
// The full list of the shape dialog and the object menu.
QStringList shapeDialogStyles(qint16 kind);
bool isClosedShape(qint16 kind);
// A picture's fit modes, "테두리 영역에 맞춥니다." ...
QStringList pictureFitNames();
// A closed shape's Tag from the band's outline position and fill box; a line's Tag is the position.
qint16 shapeTagFromBand(qint16 kind, int position, bool filled);

// A rounded rectangle's corner percent while typing: the shortest number text when the text is 1 to 50,
// else empty.
QString cornerPercentWhileTyping(const QString& text);
// Why a confirmed corner percent is refused (the whole message), empty when it is 1 to 50.
QString cornerPercentFault(const QString& text);
inline const QString CornerPercentTitle = QStringLiteral("숫자 입력 오류");
inline const QString DefaultCornerPercent = QStringLiteral("20");

} // namespace drenvik
