// Print run speed: the address design (BenchLabels.h) linked to a list file of Korean names and addresses,
// printed to PDF.
//   bench_print                 runs 1,000, 10,000 and 100,000 records, then 10,000 of each QR design, each
//                               in a fresh process
//   bench_print N [N...]        runs the given sizes in this process
//   bench_print qr N [N...]     the same with labels holding only a QR code of the record's address
//   bench_print qr+text N...    the address design with such a QR code beside its text
// With BENCH_PRINT_KEEP set to a folder, each run's PDF, list and linked design are kept there, so the same
// run can be repeated with drenvik --print (for example through a printer queue). Real addresses come from
// the shared postal directory ($TAMION_SHARED_DIR/data/zip.tsv) when it is there. Prints labels per second,
// pages per second, the run's CPU time and the process's peak memory for each size.

#include "BenchLabels.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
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
#include <ctime>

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

// The process's CPU time: on a shared, loaded machine it varies far less than the time on the clock.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long peakMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int runSize(int records, Labels labels) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.adb"));
    makeList(list, records);

    AppState state;
    state.doc = design(labels);
    tamion::ScriptedPrompter prompter;
    NoChoices chooser;
    ListLink link(state.doc.link, prompter, chooser);
    if (!link.wlOpenDataSource(list, dbListFile)) {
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
    std::printf("%-7s %9d records %9d labels %7d pages %8.2f s (CPU %6.2f s) %10.0f labels/s %8.1f pages/s  "
                "peak %7ld "
                "MB  PDF %6lld KB\n",
                labelsName(labels), records, result.labels, result.pages, seconds, cpuSeconds,
                result.labels / seconds, result.pages / seconds, peakMemoryKb() / 1024,
                QFileInfo(pdf).size() / 1024);
    std::fflush(stdout);
    const QString keep = qEnvironmentVariable("BENCH_PRINT_KEEP");
    if (!keep.isEmpty()) {
        const QString base = QStringLiteral("%1/labels-%2").arg(keep).arg(records);
        for (const QString& suffix : {QStringLiteral(".pdf"), QStringLiteral(".adb"), QStringLiteral(".ald")})
            QFile::remove(base + suffix);
        QFile::copy(pdf, base + QStringLiteral(".pdf"));
        QFile::copy(list, base + QStringLiteral(".adb"));
        DesignDocument design = state.doc;
        design.link.DataDBPath = base + QStringLiteral(".adb");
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
    if (arguments.value(0) == u"qr") labels = Labels::Qr;
    if (arguments.value(0) == u"qr+text") labels = Labels::QrAndText;
    if (labels != Labels::Text) arguments.removeFirst();
    for (const QString& size : arguments)
        if (runSize(size.toInt(), labels) != 0) return 1;
    return 0;
}
