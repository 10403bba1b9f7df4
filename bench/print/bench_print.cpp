// Print run speed: the address design (BenchLabels.h) linked to a list file of Korean names and addresses,
// printed to PDF.
//   bench_print                 runs 1,000, 10,000 and 100,000 records, then 10,000 of each QR design, each
//                               in a fresh process
//   bench_print N [N...]        runs the given sizes in this process
//   bench_print qr N [N...]     the same with labels holding only a QR code of the record's address
//   bench_print qr+text N...    the address design with such a QR code beside its text
//   bench_print csv N...        the list as a comma-separated text file (xlsx: an Excel workbook; adb, the
//                               default: a list file); combines with the words above (csv qr N)
// With BENCH_PRINT_KEEP set to a folder, each run's PDF, list and linked design are kept there, so the same
// run can be repeated with drenvik --print (for example through a printer queue). Real addresses come from
// the shared postal directory ($TAMION_SHARED_DIR/data/zip.tsv) when it is there. Prints labels per second,
// pages per second, the run's CPU time and the process's peak memory for each size.

#include "BenchLabels.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"
#include "render/BarcodeSymbology.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace drenvik;

namespace {

using namespace benchlabels;

// A QR code of the record's address, large on the label; with text, beside the address design's text.
DesignObject qrObject(float left, float size) {
    DesignObject qr;
    qr.Type = otBarcode;
    qr.Left = left;
    qr.Top = 150;
    qr.Width = qr.Height = size;
    applyBarcodeSettings(qr,
                         BarcodeSettings{BarcodeSymbology::QrCode, false, false, QStringLiteral("{#주소}")});
    return qr;
}

enum class Labels { Text, Qr, QrAndText };

DesignDocument design(Labels labels) {
    DesignDocument design = addressDesign();
    if (labels == Labels::Qr) {
        design.Objects = {qrObject(1000, 1800)};
    } else if (labels == Labels::QrAndText) {
        for (DesignObject& object : design.Objects)
            if (object.Type == otText) object.Width = 2300;
        design.Objects << qrObject(2600, 1300);
    }
    return design;
}

const char* labelsName(Labels labels) {
    return labels == Labels::Text ? "text" : labels == Labels::Qr ? "qr" : "qr+text";
}

long peakMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

enum class ListKind { Adb, Csv, Xlsx };

QString listSuffix(ListKind kind) {
    return kind == ListKind::Csv    ? QStringLiteral(".csv")
           : kind == ListKind::Xlsx ? QStringLiteral(".xlsx")
                                    : QStringLiteral(".adb");
}

// Writes the list in its format and links the design to it.
bool linkList(ListLink& link, ListKind kind, const QString& list, int records) {
    switch (kind) {
    case ListKind::Adb:
        makeList(list, records);
        return link.wlOpenDataSource(list, dbListFile);
    case ListKind::Csv:
        makeCsvList(list, records);
        return link.wlOpenDataSource(list, dbText, TextFormat{TextFormat::Comma, {}, true});
    case ListKind::Xlsx:
        makeXlsxList(list, records);
        return link.wlOpenDataSource(list, dbExcelXml);
    }
    return false;
}

int runSize(int records, Labels labels, ListKind kind) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list") + listSuffix(kind));

    AppState state;
    state.doc = design(labels);
    tamion::ScriptedPrompter prompter;
    NoChoices chooser;
    ListLink link(state.doc.link, prompter, chooser);
    if (!linkList(link, kind, list, records)) {
        std::fprintf(stderr, "cannot open the list: %s\n", qUtf8Printable(prompter.shownTexts().join(u' ')));
        return 1;
    }
    PrintJob job;
    PrintRunContext context = printRunContext(state, &link, prompter);
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    tamion::print::PdfDevice device(pdf);
    QElapsedTimer timer;
    const double cpuStart = processCpuSeconds();
    timer.start();
    const PrintRunResult result = wlPrintRun(context, job, device);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    if (!result.barcodeFaults.isEmpty()) {
        std::fprintf(stderr, "%lld barcodes could not be drawn\n", qlonglong(result.barcodeFaults.size()));
        return 1;
    }
    std::printf("%-7s %-4s %9d records %9d labels %7d pages %8.2f s (CPU %6.2f s) %10.0f labels/s %8.1f "
                "pages/s  peak %7ld MB  PDF %6lld KB\n",
                labelsName(labels), qPrintable(listSuffix(kind).mid(1)), records, result.labels, result.pages,
                seconds, cpuSeconds, result.labels / seconds, result.pages / seconds, peakMemoryKb() / 1024,
                QFileInfo(pdf).size() / 1024);
    std::fflush(stdout);
    const QString keep = qEnvironmentVariable("BENCH_PRINT_KEEP");
    if (!keep.isEmpty()) {
        const QString base =
            QStringLiteral("%1/labels-%2-%3").arg(keep).arg(records).arg(listSuffix(kind).mid(1));
        const QString keptList = base + listSuffix(kind);
        for (const QString& path : {base + QStringLiteral(".pdf"), keptList, base + QStringLiteral(".ald")})
            QFile::remove(path);
        QFile::copy(pdf, base + QStringLiteral(".pdf"));
        QFile::copy(list, keptList);
        DesignDocument design = state.doc;
        // A file that is its own table keeps its folder as the database and its name as the table.
        if (kindTableStyle(design.link.DBType) == TableStyle::FileIsTable) {
            design.link.DataDBPath = QFileInfo(keptList).absolutePath();
            design.link.DataTblName = QFileInfo(keptList).fileName();
        } else {
            design.link.DataDBPath = keptList;
        }
        writeDesignFile(base + QStringLiteral(".ald"), design);
    }
    return result.printed() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tamion::print::installKoreanFontAliases();
    QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        for (const QStringList& run :
             {QStringList{QStringLiteral("1000")}, QStringList{QStringLiteral("10000")},
              QStringList{QStringLiteral("100000")},
              QStringList{QStringLiteral("qr"), QStringLiteral("10000")},
              QStringList{QStringLiteral("qr+text"), QStringLiteral("10000")}}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QGuiApplication::applicationFilePath(), run);
            child.waitForFinished(-1);
            if (child.exitCode() != 0) return child.exitCode();
        }
        return 0;
    }
    Labels labels = Labels::Text;
    ListKind kind = ListKind::Adb;
    for (; !arguments.isEmpty() && !arguments.first().front().isDigit(); arguments.removeFirst()) {
        const QString word = arguments.first();
        if (word == u"qr")
            labels = Labels::Qr;
        else if (word == u"qr+text")
            labels = Labels::QrAndText;
        else if (word == u"csv")
            kind = ListKind::Csv;
        else if (word == u"xlsx")
            kind = ListKind::Xlsx;
        else if (word != u"adb") {
            std::fprintf(stderr, "unknown word '%s'\n", qPrintable(word));
            return 2;
        }
    }
    for (const QString& size : arguments)
        if (runSize(size.toInt(), labels, kind) != 0) return 1;
    return 0;
}
