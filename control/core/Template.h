#pragma once

// The label stocks the control prints on and the simple layout of each: the sections of its label template
// file. Lengths of a stock are tenths of a millimetre, positions of an item twips from the label's top-left.

#include <QImage>
#include <QList>
#include <QString>

namespace kestal {

// One tenth of a millimetre in twips.
inline constexpr double TenthMmTwips = 5.67;

struct TemplateStock {
    QString namePart1;
    QString namePart2;
    int pageWidth = 2100; // every stock prints on A4 portrait
    int pageHeight = 2970;
    int leftMargin = 0;
    int topMargin = 0;
    int columns = 1;
    int rows = 1;
    int labelWidth = 0;
    int labelHeight = 0;
    int gapX = 0;
    int gapY = 0;
    int startPos = 1; // 1-based label number on the first sheet

    QString displayName() const { return namePart1 + QStringLiteral("   ") + namePart2; }
    int labelsPerSheet() const { return columns * rows; }
};

enum class ItemKind : qint16 { Field = 1, Text = 2, Picture = 3 };

struct TemplateItem {
    ItemKind kind = ItemKind::Text;
    float top = 0;
    float left = 0;
    float width = 0;
    float height = 0;
    QString fontName = QStringLiteral("굴림체");
    float fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    quint32 colour = 0; // 0x00BBGGRR
    QString text;       // a field item's field name, a text item's text
    QImage picture;     // picture items only; the file never holds one
};

// One stock of the template file with its layout.
struct TemplateSection {
    QString name; // the header line without its brackets
    TemplateStock stock;
    QList<TemplateItem> items;
};

} // namespace kestal
