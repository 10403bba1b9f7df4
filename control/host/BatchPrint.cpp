/*
 * Prints the ticked entries of a list file on one stock, to a PDF file or a printer, without a
 * window. The checks run in a fixed order: command line, template file and stock, list file, then
 * the output. A RunPlan built from the stock, the entries and the settings is handed to the
 * PrintOutput, which does the printing. Whatever fails first prints its message and decides the
 * exit code, so no output is set up until there is a label to print.
 */
#include "BatchPrint.h"

#include "CommandLine.h"
#include "core/ControlFolder.h"
#include "core/DataFile.h"
#include "core/PrintOutput.h"
#include "core/TemplateFile.h"
#include "print/FontAliases.h"
#include "print/FontconfigStart.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

using host::BadUsage;
using host::say;

bool isBatchPrint(int argc, char* argv[]) {
    return host::hasOption(argc, argv, "--print");
}

int runBatchPrint(int argc, char* argv[]) {
    // No window is ever shown: without a display the run draws offscreen.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tamion::print::loadFontconfig();
    // The application object picks its platform plugin while it is built, so QT_QPA_PLATFORM has
    // to be set by now.
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tamion"));
    QGuiApplication::setApplicationName(QStringLiteral("Tamion"));
    tamion::print::installKoreanFontAliases();

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("print"),
                      QStringLiteral("The list file (.kdb) whose ticked entries print."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("stock"), QStringLiteral("The stock of the template file to print on."),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("Print into this PDF file."), QStringLiteral("OUT")});
    parser.addOption(
        {QStringLiteral("printer"), QStringLiteral("Print on this printer."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("start"), QStringLiteral("First label on the first sheet (1 …)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("copies"), QStringLiteral("Labels per entry."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("down"), QStringLiteral("Fill the sheet down the columns.")});
    if (!parser.parse(QGuiApplication::arguments())) {
        say(parser.errorText());
        return BadUsage;
    }
    if (!parser.positionalArguments().isEmpty()) {
        say(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
        return BadUsage;
    }
    // The two isSet() results are equal when both --pdf and --printer are given or neither is;
    // either way there is no single target.
    if (!parser.isSet(QStringLiteral("stock")) ||
        parser.isSet(QStringLiteral("pdf")) == parser.isSet(QStringLiteral("printer"))) {
        say(QStringLiteral(
            "usage: kestal-host --print FILE.kdb --stock NAME (--pdf OUT.pdf | --printer NAME) "
            "[--start N] [--copies N] [--down]"));
        return BadUsage;
    }
    kestal::RunSettings settings;
    // An absent option passes and leaves the default of RunSettings. A bad --start ends the run
    // before --copies is looked at, so only one message appears.
    if (!host::positiveNumber(parser, QStringLiteral("start"), settings.startPos) ||
        !host::positiveNumber(parser, QStringLiteral("copies"), settings.copies))
        return BadUsage;
    settings.order =
        parser.isSet(QStringLiteral("down")) ? kestal::PrintOrder::Down : kestal::PrintOrder::Across;

    const QString templatePath = kestal::installTemplateFile(kestal::controlFolder());
    const auto templates = kestal::readTemplateFile(templatePath);
    if (!templates) {
        say(QStringLiteral("라벨 디자인 파일을 찾을 수 없습니다. (%1)").arg(templatePath));
        return host::NothingDone;
    }
    // Problems in the template file do not stop the run. A stock whose section was left out is
    // reported here with its reason, and then again below as not found.
    for (const QString& problem : templates->problems)
        say(problem);
    const QString stockName = parser.value(QStringLiteral("stock"));
    // The name must match exactly, case included, and the first section of that name wins. The
    // iterator points into `templates`, which therefore has to live until printing is over.
    const auto section = std::find_if(templates->sections.begin(), templates->sections.end(),
                                      [&](const kestal::TemplateSection& s) { return s.name == stockName; });
    if (section == templates->sections.end()) {
        say(QStringLiteral("no stock \"%1\" in %2").arg(stockName, templatePath));
        return BadUsage;
    }
    // Start positions count from 1, so on a sheet of 21 labels 21 is accepted and 22 refused.
    if (settings.startPos > section->stock.labelsPerSheet()) {
        say(QStringLiteral("--start is past the %1 labels of a sheet").arg(section->stock.labelsPerSheet()));
        return BadUsage;
    }

    QString error;
    const QString listFile = parser.value(QStringLiteral("print"));
    const auto entries = kestal::readDataFile(listFile, kestal::controlDataPassword(), error);
    if (!entries) {
        say(QStringLiteral("%1: %2").arg(listFile, error));
        return host::NothingDone;
    }
    const kestal::RunPlan plan(section->stock, *entries, settings);
    // Checked before any output is created, so a list with nothing ticked reaches neither the
    // printer nor the PDF file.
    if (plan.labelCount() == 0) {
        say(QStringLiteral("no ticked entry to print"));
        return host::NothingDone;
    }

    // Declared before `output` so that it is destroyed after it: the output made by toPrinter() is
    // given this object.
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<kestal::PrintOutput> output;
    if (parser.isSet(QStringLiteral("printer"))) {
        const QString name = parser.value(QStringLiteral("printer"));
        // QPrinter ignores a name it does not know and keeps its current printer, so an unknown
        // name is refused here instead of printing somewhere else.
        if (!QPrinterInfo::availablePrinterNames().contains(name)) {
            say(QStringLiteral("no printer \"%1\"").arg(name));
            return BadUsage;
        }
        printer.setPrinterName(name);
        output = kestal::PrintOutput::toPrinter(printer);
    } else {
        output = kestal::PrintOutput::toPdf(parser.value(QStringLiteral("pdf")));
    }
    const qint64 printed = output->printLabels(section->stock, section->items, plan, settings, {}, error);
    // Zero counts as failure as well as a negative result; when printLabels() left no reason in
    // `error`, a general message stands in.
    if (printed <= 0) {
        say(error.isEmpty() ? QStringLiteral("nothing was printed") : error);
        return host::NothingDone;
    }
    std::fprintf(stderr, "kestal-host: %lld labels on %lld sheets\n", printed, plan.sheetCount());
    return host::Done;
}
