#include "BatchPrint.h"

#include "core/ControlFolder.h"
#include "core/DataFile.h"
#include "core/PrintOutput.h"
#include "core/TemplateFile.h"
#include "print/FontAliases.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <cstring>

namespace {

constexpr int Printed = 0;
constexpr int NothingPrinted = 1;
constexpr int BadUsage = 2;

void say(const QString& text) {
    std::fprintf(stderr, "kestal-host: %s\n", text.toLocal8Bit().constData());
}

bool positiveNumber(const QCommandLineParser& parser, const QString& option, int& value) {
    if (!parser.isSet(option)) return true;
    bool ok = false;
    value = parser.value(option).toInt(&ok);
    if (ok && value >= 1) return true;
    say(QStringLiteral("--%1 needs a whole number of 1 or more").arg(option));
    return false;
}

} // namespace

bool isBatchPrint(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--print") == 0) return true;
    return false;
}

int runBatchPrint(int argc, char* argv[]) {
    // No window is ever shown: without a display the run draws offscreen.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    if (!parser.isSet(QStringLiteral("stock")) ||
        parser.isSet(QStringLiteral("pdf")) == parser.isSet(QStringLiteral("printer"))) {
        say(QStringLiteral(
            "usage: kestal-host --print FILE.kdb --stock NAME (--pdf OUT.pdf | --printer NAME) "
            "[--start N] [--copies N] [--down]"));
        return BadUsage;
    }
    kestal::RunSettings settings;
    if (!positiveNumber(parser, QStringLiteral("start"), settings.startPos) ||
        !positiveNumber(parser, QStringLiteral("copies"), settings.copies))
        return BadUsage;
    settings.order =
        parser.isSet(QStringLiteral("down")) ? kestal::PrintOrder::Down : kestal::PrintOrder::Across;

    const QString templatePath = kestal::installTemplateFile(kestal::controlFolder());
    const auto templates = kestal::readTemplateFile(templatePath);
    if (!templates) {
        say(QStringLiteral("라벨 디자인 파일을 찾을 수 없습니다. (%1)").arg(templatePath));
        return NothingPrinted;
    }
    for (const QString& problem : templates->problems)
        say(problem);
    const QString stockName = parser.value(QStringLiteral("stock"));
    const auto section = std::find_if(templates->sections.begin(), templates->sections.end(),
                                      [&](const kestal::TemplateSection& s) { return s.name == stockName; });
    if (section == templates->sections.end()) {
        say(QStringLiteral("no stock \"%1\" in %2").arg(stockName, templatePath));
        return BadUsage;
    }
    if (settings.startPos > section->stock.labelsPerSheet()) {
        say(QStringLiteral("--start is past the %1 labels of a sheet").arg(section->stock.labelsPerSheet()));
        return BadUsage;
    }

    QString error;
    const QString listFile = parser.value(QStringLiteral("print"));
    const auto entries = kestal::readDataFile(listFile, kestal::controlDataPassword(), error);
    if (!entries) {
        say(QStringLiteral("%1: %2").arg(listFile, error));
        return NothingPrinted;
    }
    const kestal::RunPlan plan(section->stock, *entries, settings);
    if (plan.labelCount() == 0) {
        say(QStringLiteral("no ticked entry to print"));
        return NothingPrinted;
    }

    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<kestal::PrintOutput> output;
    if (parser.isSet(QStringLiteral("printer"))) {
        const QString name = parser.value(QStringLiteral("printer"));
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
    if (printed <= 0) {
        say(error.isEmpty() ? QStringLiteral("nothing was printed") : error);
        return NothingPrinted;
    }
    std::fprintf(stderr, "kestal-host: %lld labels on %lld sheets\n", printed, plan.sheetCount());
    return Printed;
}
