#pragma once

#include "lists/SourceKinds.h"

#include <QStringList>

namespace drenvik {

// What opening a source asks the user beyond messages and file dialogs: the table of a several-tables source
// and the delimiter of a text file. The list windows answer it (WidgetListChooser); tests script it.
class ListChooser {
public:
    virtual ~ListChooser() = default;
    // One table out of `tables` (SelectList with the caption "테이블 선택"); empty when none was chosen.
    virtual QString chooseTable(const QStringList& tables) = 0;
    // The delimiter of a text file (wlGetSepText).
    virtual TextFormat chooseTextFormat() = 0;
};

} // namespace drenvik
