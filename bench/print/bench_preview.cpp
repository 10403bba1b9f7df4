// Preview speed: the preview window of the address design (BenchLabels.h) linked to a list of N records
// (default 100,000), opened as the design window opens it and paged to the last page. The cost of showing a
// page must not grow with its number: the run is laid out once and a page draws only its own labels.
//   bench_preview [N]             (with BENCH_PARTS set, the label count and the plan are first timed alone)

#include "BenchLabels.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "print/FontAliases.h"
#include "print/SessionPrint.h"
#include "print/ui/frmPreView.h"
#include "prompt/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace drenvik;

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tamion::print::installKoreanFontAliases();
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.adb"));
    benchlabels::makeList(list, records);
    AppState state;
    state.doc = benchlabels::addressDesign();
    tamion::ScriptedPrompter prompter;
    benchlabels::NoChoices chooser;
    ListLink link(state.doc.link, prompter, chooser);
    if (!link.wlOpenDataSource(list, dbListFile)) {
        std::fprintf(stderr, "cannot open the list: %s\n", qUtf8Printable(prompter.shownTexts().join(u' ')));
        return 1;
    }
    PrintJob job;
    QElapsedTimer timer;
    timer.start();
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        PrintRunContext context = printRunContext(state, &link, prompter);
        wlCountPrintRecords(job, context);
        std::printf("count %.3f\n", timer.nsecsElapsed() / 1e9);
        timer.restart();
        const RunPlan plan = wlPlanRunLabels(context, job);
        std::printf("plan %.3f\n", timer.nsecsElapsed() / 1e9);
        timer.restart();
    }
    frmPreView preview(state, &link, prompter, job, PreviewOpening::FromDesignWindow);
    preview.show();
    const double opened = timer.nsecsElapsed() / 1e9;
    timer.restart();
    preview.showPage(job.PageCount);
    const double lastPage = timer.nsecsElapsed() / 1e9;
    timer.restart();
    preview.showPage(1);
    const double firstPage = timer.nsecsElapsed() / 1e9;
    std::printf(
        "%d records, %d pages: open (plan + page 1) %.3f s, last page %.3f s, first page again %.3f s, "
        "open + last page %.3f s\n",
        records, int(job.PageCount), opened, lastPage, firstPage, opened + lastPage);
    return job.PreviewPage == 1 && job.PageCount > 1 ? 0 : 1;
}
