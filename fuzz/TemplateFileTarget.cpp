// The control's label template file: any bytes are read into sections or problems, and every section read
// writes back to lines that read as the same section (saving a layout must not change it).

#include "core/TemplateFile.h"

#include <cstdint>
#include <cstdlib>

using namespace kestal;

namespace {

bool sameStock(const TemplateStock& a, const TemplateStock& b) {
    return a.namePart1 == b.namePart1 && a.namePart2 == b.namePart2 && a.columns == b.columns &&
           a.rows == b.rows && a.leftMargin == b.leftMargin && a.topMargin == b.topMargin &&
           a.labelWidth == b.labelWidth && a.labelHeight == b.labelHeight && a.gapX == b.gapX &&
           a.gapY == b.gapY;
}

bool sameItem(const TemplateItem& a, const TemplateItem& b) {
    return a.kind == b.kind && a.top == b.top && a.left == b.left && a.width == b.width &&
           a.height == b.height && a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.italic == b.italic && a.strikethrough == b.strikethrough && a.underline == b.underline &&
           a.colour == b.colour && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TemplateFile file =
        parseTemplateFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const TemplateSection& section : file.sections) {
        TemplateStock stock;
        if (!readStockLine(stockLineText(section.stock), stock).isEmpty() || !sameStock(stock, section.stock))
            std::abort();
        for (const TemplateItem& item : section.items) {
            TemplateItem reread;
            if (!readItemLine(itemLineText(item), reread).isEmpty() || !sameItem(reread, item)) std::abort();
        }
    }
    return 0;
}
