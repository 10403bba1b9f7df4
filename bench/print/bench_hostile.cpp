// Hostile designs: what a design file can ask of the designer beyond any real label. Each design is written
// to a file, read back, drawn once on a screen-sized canvas, printed alone to PDF and opened in the design
// window, each step timed in CPU seconds (a shared machine varies far less in CPU time than on the clock).
//   bench_hostile text [CHARACTERS]   one text object of that many characters (default 1,048,576): words
//                                     on one line (shrunk to fit) and wrapped, a font code every three
//                                     characters, unclosed codes, and field codes of different names
//   bench_hostile objects [COUNT]     a design of that many objects (default 40,000) of every kind
//   bench_hostile keep FOLDER         writes the designs into FOLDER (text-line.ald ..., objects.ald),
//                                     to be opened or printed by drenvik itself
// Without a word, runs text and objects at their defaults.

#include "BenchLabels.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "editor/frmDesign.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace drenvik;

namespace {

double cpuSecondsOf(const std::function<void()>& step) {
    const double start = benchlabels::processCpuSeconds();
    step();
    return benchlabels::processCpuSeconds() - start;
}

// The address design's stock, without its objects.
DesignDocument addressStock() {
    DesignDocument design;
    design.stock = benchlabels::addressDesign().stock;
    return design;
}

QString fontCode(float size) {
    return fontCodeText(TextRun{QString(), QStringLiteral("굴림"), size, false, false, false, false, 0});
}

// Repeats piece up to the given number of characters.
QString repeated(const QString& piece, qsizetype characters) {
    QString text;
    text.reserve(characters + piece.size());
    while (text.size() < characters)
        text += piece;
    text.truncate(characters);
    return text;
}

// Words of Hangul, digits and Latin letters between spaces, as pasted text would be.
QString pastedText(qsizetype characters) {
    return repeated(QStringLiteral("서울특별시 중구 세종대로 110 Tamion 1203호 "), characters);
}

// Field codes of as many different names as fit.
QString fieldCodes(qsizetype characters) {
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += QStringLiteral("{#필드%1}").arg(i);
    return text;
}

// What one text object holds, by name: its markup of about the given size and whether it wraps.
struct TextCase {
    const char* name;
    bool wrapped;
    std::function<QString(qsizetype)> markup;
};

const QList<TextCase> TextCases{
    {"line", false, [](qsizetype n) { return fontCode(10) + pastedText(n); }},
    {"wrapped", true, [](qsizetype n) { return fontCode(10) + pastedText(n); }},
    {"runs", false, [](qsizetype n) { return repeated(fontCode(10) + QStringLiteral("가나다"), n); }},
    {"unclosed", false, [](qsizetype n) { return fontCode(10) + repeated(QStringLiteral("{&"), n); }},
    {"fields", false, [](qsizetype n) { return fontCode(10) + fieldCodes(n); }},
};

DesignDocument textDesign(const TextCase& text, qsizetype characters) {
    DesignDocument design = addressStock();
    DesignObject object;
    object.Type = otText;
    object.Left = object.Top = 100;
    object.Width = 3600;
    object.Height = 1800;
    object.Tag2 = text.wrapped ? 1 : 0;
    object.Cont = QStringLiteral("0") + text.markup(characters);
    design.Objects << object;
    return design;
}

// Every kind of object, small, spread over the label.
DesignDocument objectsDesign(int count) {
    DesignDocument design = addressStock();
    const QList<qint16> kinds{otText, otRectangle, otRoundRect, otOval, otLine, otBarcode};
    design.Objects.reserve(count);
    for (int i = 0; i < count; ++i) {
        DesignObject object;
        object.Type = kinds[i % kinds.size()];
        object.Left = float(i % 40) * 95;
        object.Top = float(i / 40 % 40) * 50;
        object.Width = 300;
        object.Height = 200;
        if (object.Type == otText)
            object.Cont = QStringLiteral("0") +
                          fontCodeText(TextRun{QString(), QStringLiteral("돋움"), 8, false, false, false,
                                               false, 0}) +
                          QStringLiteral("이름 %1").arg(i);
        else if (object.Type == otBarcode)
            object.Cont = QStringLiteral("%1").arg(i, 8, 10, QChar(u'0'));
        design.Objects << object;
    }
    return design;
}

// Writes, reads back, draws on a canvas and prints to PDF; one line of CPU seconds per step.
void runDesign(const char* name, const DesignDocument& design) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.ald"));
    const double written = cpuSecondsOf([&] { writeDesignFile(path, design); });
    AppState state;
    const double read = cpuSecondsOf([&] { state.doc = readDesignFile(path); });
    const double drawn = cpuSecondsOf([&] {
        QImage canvas(1200, 800, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        RenderTarget target;
        target.painter = &painter;
        wlDrawLabel(target, state.doc, RenderData{}, -1, 0, 0, std::nullopt);
    });
    tamion::ScriptedPrompter prompter;
    PrintJob job;
    job.LabelCount = 1;
    PrintRunContext context = printRunContext(state, nullptr, prompter);
    tamion::print::PdfDevice device(dir.filePath(QStringLiteral("labels.pdf")));
    PrintRunResult result;
    const double printed = cpuSecondsOf([&] { result = wlPrintRun(context, job, device); });
    // The design window as the program opens it from its command line, until its first paint is done.
    qputenv("TAMION_HOME", dir.filePath(QStringLiteral("app")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    AppState windowState;
    windowState.AppFolder = dir.filePath(QStringLiteral("app"));
    windowState.DesignPath = windowState.untitledDesignPath();
    frmDesign window(windowState, prompter);
    const double opened = cpuSecondsOf([&] {
        window.resize(1000, 700);
        DesignWindowStart start;
        start.commandLine = path;
        start.maximized = false;
        window.load(start);
        QApplication::processEvents();
    });
    const bool loaded = windowState.doc.Objects.size() == state.doc.Objects.size();
    std::printf("%-10s %7lld objects %9lld characters  write %7.2f s  read %7.2f s  draw %7.2f s  "
                "print %7.2f s  window %7.2f s (CPU)%s%s\n",
                name, qlonglong(state.doc.Objects.size()),
                qlonglong(std::accumulate(design.Objects.cbegin(), design.Objects.cend(), qsizetype(0),
                                          [](qsizetype sum, const DesignObject& o) { return sum + o.Cont.size(); })),
                written, read, drawn, printed, opened, result.printed() ? "" : "  (nothing printed)",
                loaded ? "" : "  (the window did not open it)");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tamion::print::installKoreanFontAliases();
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString word = arguments.value(0);
    const qsizetype characters = word == u"text" && arguments.size() > 1 ? arguments[1].toLongLong() : 1 << 20;
    const int count = word == u"objects" && arguments.size() > 1 ? arguments[1].toInt() : 40000;
    if (word == u"keep") {
        const QDir folder(arguments.value(1, QStringLiteral(".")));
        for (const TextCase& text : TextCases)
            writeDesignFile(folder.filePath(QStringLiteral("text-%1.ald").arg(QLatin1String(text.name))),
                            textDesign(text, characters));
        writeDesignFile(folder.filePath(QStringLiteral("objects.ald")), objectsDesign(count));
        return 0;
    }
    if (word.isEmpty() || word == u"text") {
        for (const TextCase& text : TextCases)
            runDesign(text.name, textDesign(text, characters));
    }
    if (word.isEmpty() || word == u"objects") runDesign("objects", objectsDesign(count));
    return 0;
}
