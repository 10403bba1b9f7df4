/*
 * Registers the font names of a fontconfig alias file as substitutions in Qt's own font table.
 * readAliases() gathers each name with its preferred faces, and installKoreanFontAliases() hands
 * them to QFont in file order.
 */
#include "print/FontAliases.h"

#include <QFile>
#include <QFont>
#include <QXmlStreamReader>

namespace tamion::print {

namespace {

// Each <alias> of the fontconfig file: its own <family> and the <family> entries of its <prefer> list.
QList<std::pair<QString, QStringList>> readAliases(QXmlStreamReader& xml) {
    QList<std::pair<QString, QStringList>> aliases;
    bool inPrefer = false;
    // Families belong to the alias opened last: A outside prefer, then B and C inside it, give (A,
    // [B, C]). Malformed XML also ends the loop, keeping the aliases read so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"alias")
                aliases.emplaceBack();
            else if (xml.name() == u"prefer")
                inPrefer = true;
            else if (xml.name() == u"family" && !aliases.isEmpty()) {
                const QString family = xml.readElementText();
                if (inPrefer)
                    aliases.last().second.append(family);
                else
                    aliases.last().first = family;
            }
        } else if (xml.isEndElement() && xml.name() == u"prefer") {
            inPrefer = false;
        }
    }
    return aliases;
}

} // namespace

QStringList installKoreanFontAliases() {
    QFile file(KoreanFontAliasFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QStringList installed;
    for (const auto& [family, faces] : readAliases(xml)) {
        if (family.isEmpty() || faces.isEmpty()) continue;
        // insertSubstitutions() appends, so older substitutes would otherwise come before these
        // faces.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, faces);
        installed.append(family);
    }
    return installed;
}

} // namespace tamion::print
