/*
 * Prints a design's labels, or lists where they would go, from command line options. runBatchPrint
 * sets up Qt and has parseOptions fill one BatchOptions, so bad usage ends the run before a design
 * is read. runBatch then loads the design, reopens its list if it uses one, counts the labels, and
 * either writes the plan or prints to the output picked by chooseOutput. Messages and progress go
 * to stderr, which keeps stdout for the plan or the help text. The exit status travels up as the
 * return value of these functions.
 */
#include "app/BatchPrint.h"

#include "app/BatchPrompter.h"
#include "db/DbError.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "lists/ListChooser.h"
#include "lists/ListLink.h"
#include "lists/Relink.h"
#include "print/FontAliases.h"
#include "print/FontconfigStart.h"
#include "print/PageDevice.h"
#include "print/SessionPrint.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace drenvik {

namespace {

// The defaults and exit statuses quoted here repeat values held in BatchOptions, PrintJob and the
// functions below, so a change there needs one here.
const char* const UsageText =
    "Usage: drenvik [DESIGN.ald | LIST.adb | LIST.kdb]\n"
    "  or:  drenvik --zip-finder\n"
    "  or:  drenvik --find-zip ADDRESS\n"
    "  or:  drenvik --print DESIGN.ald [options]\n"
    "Designs address labels and prints them from a list of records.\n"
    "\n"
    "Without arguments the launcher opens. A design file opens in the design window; a list file (.adb, or "
    "the\n"
    "control's .kdb) opens as the list of the most recent design. --zip-finder opens the postal code finder\n"
    "alone; --find-zip writes the postal codes found for an address to standard output.\n"
    "\n"
    "--print prints the labels of a design, with its list, without opening a window.\n"
    "\n"
    "Output (at most one; without either the default printer is used, or DESIGN.pdf beside the\n"
    "design when the system has no printer):\n"
    "  --pdf FILE               write a PDF file whose pages are the stock's page\n"
    "  --printer NAME           print on the named printer queue\n"
    "\n"
    "Run (defaults as in the print dialog):\n"
    "  --copies N               copies of each record; for a design without a list, the number of\n"
    "                           labels (default 1; below 1 prints nothing)\n"
    "  --together               a record's copies follow each other: 111, 222, 333 (default)\n"
    "  --passes                 the whole list is printed N times over: 123, 123, 123\n"
    "  --use-record-count       each record's copies come from its 인쇄매수 field (list files only)\n"
    "  --new-page-per-record    each record (with --passes: each pass) starts on a fresh sheet\n"
    "  --range FROM-TO          only records FROM to TO, counted from 1 (list files: the FROM-th to\n"
    "                           TO-th record marked for printing)\n"
    "  --start N                the first label cell to use on the first sheet (default 1)\n"
    "  --down                   fill the cells down each column, then the next column\n"
    "  --keep-printer-settings  leave the printer's orientation as the printer has it\n"
    "  --yes                    answer yes to the run's questions (without it they are answered no,\n"
    "                           which ends the run)\n"
    "  --plan                   print nothing; write one tab-separated line per label instead:\n"
    "                           page, row and column (from 1), the record's position in the list\n"
    "                           (from 1; 0 without a list), the copy (from 1; with --passes the pass)\n"
    "                           and the serial counter\n"
    "  --help                   show this text\n"
    "\n"
    "Messages and progress (for runs longer than a second) go to stderr.\n"
    "Exit status: 0 labels were produced, 1 nothing was printed, 2 bad usage.\n";

// The parsed command line. An empty pdf means that --pdf was not given, and chooseOutput relies on
// that.
struct BatchOptions {
    QString design;
    QString pdf;
    QString printer;
    PrintJob job;
    int start = 1;
    bool yes = false;
    bool plan = false;
};

// The questions a batch run cannot be asked: a relinked list never asks them, other opens get no answer.
class NoListChoices : public ListChooser {
public:
    QString chooseTable(const QStringList&) override { return {}; }
    std::optional<TextFormat> chooseTextFormat() override { return TextFormat{}; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

// Returns the status for bad usage, so a caller can report and leave in one return statement.
int usageError(const QString& text) {
    std::fprintf(stderr, "drenvik: %s\nTry 'drenvik --help'.\n", qUtf8Printable(text));
    return 2;
}

int failure(const QString& text) {
    std::fprintf(stderr, "drenvik: %s\n", qUtf8Printable(text));
    return 1;
}

// Both bounds are inclusive. Empty text, stray letters and numbers too large for int make toInt
// fail and give nullopt, just like a value out of bounds.
std::optional<int> wholeNumber(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest) return std::nullopt;
    return value;
}

// Reads the options into `options`; an error text for bad usage.
QString parseOptions(const QStringList& arguments, BatchOptions& options, bool& help) {
    QCommandLineParser parser;
    const QCommandLineOption print(QStringLiteral("print"), {}, QStringLiteral("DESIGN"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("FILE"));
    const QCommandLineOption printer(QStringLiteral("printer"), {}, QStringLiteral("NAME"));
    const QCommandLineOption copies(QStringLiteral("copies"), {}, QStringLiteral("N"));
    const QCommandLineOption together(QStringLiteral("together"));
    const QCommandLineOption passes(QStringLiteral("passes"));
    const QCommandLineOption useRecordCount(QStringLiteral("use-record-count"));
    const QCommandLineOption newPage(QStringLiteral("new-page-per-record"));
    const QCommandLineOption range(QStringLiteral("range"), {}, QStringLiteral("FROM-TO"));
    const QCommandLineOption start(QStringLiteral("start"), {}, QStringLiteral("N"));
    const QCommandLineOption down(QStringLiteral("down"));
    const QCommandLineOption keep(QStringLiteral("keep-printer-settings"));
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption plan(QStringLiteral("plan"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({print, pdf, printer, copies, together, passes, useRecordCount, newPage, range, start,
                       down, keep, yes, plan, helpOption});
    // parse() hands errors back, where process() would print them and exit by itself, bypassing
    // usageError and its status 2.
    if (!parser.parse(arguments)) return parser.errorText();
    // Set after a successful parse, so an unknown option beside --help is still bad usage, while
    // missing or conflicting options no longer matter once help is asked for.
    help = parser.isSet(helpOption);
    if (help) return {};
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    // value() returns the last of several values, so without this check a repeated option would
    // silently override the earlier one.
    for (const QCommandLineOption& single : {print, pdf, printer, copies, range, start})
        if (parser.values(single).size() > 1)
            return QStringLiteral("--%1 given more than once").arg(single.names().first());
    if (!parser.isSet(print) || parser.value(print).isEmpty())
        return QStringLiteral("--print DESIGN.ald is required");
    if (parser.isSet(pdf) && parser.isSet(printer))
        return QStringLiteral("--pdf and --printer exclude each other");
    if (parser.isSet(together) && parser.isSet(passes))
        return QStringLiteral("--together and --passes exclude each other");
    // An empty name would look to chooseOutput as if --pdf had not been given, and the labels
    // could go to a printer.
    if (parser.isSet(pdf) && parser.value(pdf).isEmpty()) return QStringLiteral("--pdf needs a file name");

    options.design = parser.value(print);
    options.pdf = parser.value(pdf);
    options.printer = parser.value(printer);
    PrintJob& job = options.job;
    if (parser.isSet(copies)) {
        // Zero and negative counts are accepted as valid input. The bounds are those of qint16, so
        // the cast below cannot wrap; unchecked, 40000 would become -25536.
        const auto value = wholeNumber(parser.value(copies), -32768, 32767);
        if (!value)
            return QStringLiteral("--copies needs a whole number, not '%1'").arg(parser.value(copies));
        job.Copies = qint16(*value);
    }
    // --together is the default, so it is read just for the conflict check above; --passes alone
    // decides here.
    job.CopiesTogether = !parser.isSet(passes);
    job.UseRecordCount = parser.isSet(useRecordCount);
    job.NewPagePerRecord = parser.isSet(newPage);
    job.DownColumns = parser.isSet(down);
    job.KeepPrinterSettings = parser.isSet(keep);
    if (parser.isSet(range)) {
        // "5-9" gives 5 and 9. "5-" fails the pattern, "0-3" fails the lower bound, "9-5" fails
        // the order check, and digits too large for int fail in wholeNumber.
        static const QRegularExpression fromTo(QStringLiteral("^(\\d+)-(\\d+)$"));
        const auto match = fromTo.match(parser.value(range));
        const auto from = match.hasMatch() ? wholeNumber(match.captured(1), 1, INT_MAX) : std::nullopt;
        const auto to = match.hasMatch() ? wholeNumber(match.captured(2), 1, INT_MAX) : std::nullopt;
        if (!from || !to || *to < *from)
            return QStringLiteral("--range needs FROM-TO with 1 <= FROM <= TO, not '%1'")
                .arg(parser.value(range));
        job.RangeUsed = true;
        job.RangeFrom = *from;
        job.RangeTo = *to;
    }
    if (parser.isSet(start)) {
        // The upper bound is the qint16 maximum because runBatch casts the value to that type for
        // StartPos.
        const auto value = wholeNumber(parser.value(start), 1, 32767);
        if (!value)
            return QStringLiteral("--start needs a cell number from 1, not '%1'").arg(parser.value(start));
        options.start = *value;
    }
    options.yes = parser.isSet(yes);
    options.plan = parser.isSet(plan);
    return {};
}

// Progress on stderr once a run has taken longer than a second: one line rewritten in place on a terminal,
// a line a second otherwise.
class Progress {
public:
    Progress() : terminal_(isatty(fileno(stderr)) != 0) { timer_.start(); }
    // The terminal line is rewritten with \r and has no line end of its own, so one is added here
    // to keep later output off it.
    ~Progress() {
        if (shown_ && terminal_) std::fputc('\n', stderr);
    }
    void update(int labels, int pages, int total) {
        const qint64 now = timer_.elapsed();
        // last_ starts at 0, so the first update after one second is shown at once. On a terminal,
        // updates at 990, 1010, 1200 and 1260 ms show those at 1010 and 1260; the one at 1200
        // comes less than 250 ms after the last shown.
        if (now < 1000 || now - last_ < (terminal_ ? 250 : 1000)) return;
        last_ = now;
        shown_ = true;
        // Without a positive total the text leaves out the "of about" part.
        const QString text = total > 0
                                 ? QStringLiteral("drenvik: %1 labels (of about %2), %3 pages")
                                       .arg(labels)
                                       .arg(total)
                                       .arg(pages)
                                 : QStringLiteral("drenvik: %1 labels, %2 pages").arg(labels).arg(pages);
        std::fprintf(stderr, terminal_ ? "\r%s" : "%s\n", qUtf8Printable(text));
    }

private:
    QElapsedTimer timer_;
    bool terminal_;
    qint64 last_ = 0;
    bool shown_ = false;
};

// A PDF file when --pdf names one; otherwise the named or default printer, or a PDF beside the design.
std::optional<tamion::print::PrintOutput> chooseOutput(const BatchOptions& options, QString& error) {
    if (!options.pdf.isEmpty()) return tamion::print::pdfOutput(options.pdf);
    // completeBaseName drops just the last suffix, so "labels.v2.ald" leads to "labels.v2.pdf" in
    // the design's own folder.
    const QFileInfo design(options.design);
    return tamion::print::choosePrintOutput(
        options.printer, design.dir().filePath(design.completeBaseName() + QStringLiteral(".pdf")), error);
}

int runBatch(const BatchOptions& options) {
    tamion::print::installKoreanFontAliases();
    BatchPrompter prompter(options.yes);
    NoListChoices chooser;
    AppState state;
    // Connected before the design is read and its list reopened, so that session messages from
    // those steps reach stderr. Empty texts carry no message and are skipped.
    QObject::connect(&state.session(), &Session::helpTextChanged, [](const QString& text) {
        if (!text.isEmpty()) std::fprintf(stderr, "drenvik: %s\n", qUtf8Printable(text));
    });
    ListLink list(state.doc.link, prompter, chooser);
    list.setKeepFileLock(true);

    // isFile is false for a folder as well as for a missing path, so both end here before a read
    // is tried.
    if (!QFileInfo(options.design).isFile())
        return failure(QStringLiteral("cannot find the design '%1'").arg(options.design));
    try {
        state.doc = readDesignFile(options.design);
    } catch (const tamion::db::DbError& error) {
        return failure(QStringLiteral("cannot read the design '%1': %2")
                           .arg(options.design, designReadFailureText(error)));
    }
    state.DesignPath = options.design;
    if (state.doc.link.DataUsed && !reopenLink(list, options.design)) return 1; // the reason went to stderr

    // A copy, because options is const while the count step below works on the job, whose
    // LabelCount is read afterwards.
    PrintJob job = options.job;
    // Replaces the start position read with the design: without --start the run begins at cell 1,
    // whatever the file holds. This must follow readDesignFile, which overwrites the whole
    // document.
    state.doc.stock.StartPos = qint16(options.start);
    PrintRunContext context = printRunContext(state, &list, prompter);
    wlCountPrintRecords(job, context);

    Progress progress;
    // Read after the count. The callback below holds references to total and progress, so both
    // must stay alive until the run ends.
    const int total = job.LabelCount;
    context.progress = [&](int labels, int pages) {
        progress.update(labels, pages, total);
        return true;
    };

    if (options.plan) {
        // Rows and columns count from 0 in a LabelPlacement and from 1 in the output: row 0, col 2
        // is written as 1 and 3. The other values are written as they come. This branch returns
        // before chooseOutput, so a plan needs no printer and opens no PDF.
        const PrintRunResult result = wlPlanRun(context, job, [](const LabelPlacement& label) {
            std::fprintf(stdout, "%d\t%d\t%d\t%d\t%d\t%d\n", label.page, label.row + 1, label.col + 1,
                         label.recordPosition, label.copy, label.serial);
        });
        std::fflush(stdout);
        return result.printed() ? 0 : 1;
    }

    QString error;
    std::optional<tamion::print::PrintOutput> output = chooseOutput(options, error);
    if (!output) return failure(error);
    const PrintRunResult result = wlPrintRun(context, job, *output->device);
    if (!result.printed()) return 1; // the run said why
    // The pointer is tested first because an output need not have a QPrinter. A printer in the
    // error state turns the run into status 1 even though the run itself reported labels as
    // printed.
    if (output->printer && output->printer->printerState() == QPrinter::Error)
        return failure(QStringLiteral("the printer '%1' reported an error").arg(output->name));
    return 0;
}

} // namespace

// Works on the raw argv, so it can be called before a Qt application exists. The scan starts at 1
// to skip the program name and finds the option at any position. "--print=" is matched with its
// equals sign, so "--printer=NAME" alone does not count as a batch command.
bool isBatchCommand(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--print" || argument.startsWith("--print=") || argument == "--help" ||
            argument == "-h")
            return true;
    }
    return false;
}

int runBatchPrint(int argc, char* argv[]) {
    // No window is ever shown: without a display the batch draws offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tamion::print::loadFontconfig();
    // The constructor reads QT_QPA_PLATFORM to load the platform plugin, so the variable has to be
    // set before this line.
    QGuiApplication app(argc, argv);
    // The same two names as in the windowed program, so paths and settings that Qt derives from
    // them agree between both.
    QGuiApplication::setOrganizationName(QStringLiteral("Tamion"));
    QGuiApplication::setApplicationName(QStringLiteral("Tamion"));

    BatchOptions options;
    bool help = false;
    // Taken from Qt and not from argv, since the application object has by now removed the options
    // meant for Qt itself, such as -platform.
    const QString error = parseOptions(QGuiApplication::arguments(), options, help);
    // Checked ahead of the error text: help is a successful request, so it goes to stdout with
    // status 0.
    if (help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (!error.isEmpty()) return usageError(error);
    return runBatch(options);
}

} // namespace drenvik
