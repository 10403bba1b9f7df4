// Builds the control's label template file from its readable source: UTF-8 with tabs becomes code page 949
// with BEL-separated fields and CR LF line ends; "#" lines are left out. Refuses a source with any section
// the control could not read.

#include "core/TemplateFile.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: altc SOURCE.txt kestal.alt\n", stderr);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "altc: cannot read %s\n", argv[1]);
        return 1;
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(u'\n')) {
        if (line.startsWith(u'#')) continue;
        lines.append(QString(line).remove(u'\r').replace(u'\t', kestal::TemplateFieldSeparator));
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray bytes =
        tamion::encodeCodePage949(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    const kestal::TemplateFile parsed = kestal::parseTemplateFile(bytes);
    for (const QString& problem : parsed.problems)
        std::fprintf(stderr, "altc: %s\n", problem.toUtf8().constData());
    if (!parsed.problems.isEmpty() || parsed.sections.isEmpty()) return 1;

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "altc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
