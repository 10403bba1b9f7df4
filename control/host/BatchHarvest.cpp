/*
 * Runs one harvest from the command line: the options are checked, a Harvester is started, and the
 * event loop runs until it signals that it has finished. The records of each signal gather in one
 * list, which is then cleaned of duplicates on request and written to the list file. Each failure
 * prints a message and returns its exit code at once, so the file is written only as the last
 * step.
 */
#include "BatchHarvest.h"

#include "CommandLine.h"
#include "core/ControlFolder.h"
#include "core/DataFile.h"
#include "core/Harvester.h"
#include "core/ListCommands.h"
#include "core/PortalAddress.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

using host::say;

bool isBatchHarvest(int argc, char* argv[]) {
    return host::hasOption(argc, argv, "--harvest");
}

int runBatchHarvest(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tamion"));
    QCoreApplication::setApplicationName(QStringLiteral("Tamion"));

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("harvest"), QStringLiteral("The first result page's address."),
                      QStringLiteral("URL")});
    parser.addOption({QStringLiteral("remove-duplicates"),
                      QStringLiteral("Remove entries whose name and address came before.")});
    parser.addOption(
        {QStringLiteral("max-pages"), QStringLiteral("Stop after this many pages."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("save"), QStringLiteral("The list file (.kdb) to write."), QStringLiteral("FILE")});
    // parse() reports a bad option and returns, where process() would end the program itself with
    // status 1, which here means NothingDone.
    if (!parser.parse(QCoreApplication::arguments())) {
        say(parser.errorText());
        return host::BadUsage;
    }
    if (!parser.positionalArguments().isEmpty() || !parser.isSet(QStringLiteral("save"))) {
        say(QStringLiteral(
            "usage: kestal-host --harvest URL [--remove-duplicates] [--max-pages N] --save FILE.kdb"));
        return host::BadUsage;
    }
    kestal::HarvestLimits limits;
    if (!host::positiveNumber(parser, QStringLiteral("max-pages"), limits.maxPages)) return host::BadUsage;

    kestal::Harvester harvester;
    harvester.setLimits(limits);
    QList<kestal::DataLine> lines;
    // The list is captured by reference and grows while exec() runs, so it is complete only after
    // exec() returns.
    QObject::connect(&harvester, &kestal::Harvester::recordsRead,
                     [&](const QList<kestal::DataLine>& found) { lines += found; });
    QObject::connect(&harvester, &kestal::Harvester::statusChanged, &say);
    // quit() has no effect before exec() has started; queued, it waits for the loop even if
    // finished arrives during start().
    QObject::connect(&harvester, &kestal::Harvester::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const QString address = parser.value(QStringLiteral("harvest"));
    // Every refusal ends here, before the event loop, which would otherwise wait for a finished
    // signal with no harvest running.
    if (harvester.start(address, kestal::portalPageAddress()) != kestal::Harvester::Refusal::None) {
        say(QStringLiteral(
                "먼저 URL을 입력하세요 (\"%1\" is not under the setting Kestal/PortalPageAddress \"%2\")")
                .arg(address, kestal::portalPageAddress()));
        return host::BadUsage;
    }
    QCoreApplication::exec();

    if (parser.isSet(QStringLiteral("remove-duplicates"))) {
        const qsizetype removed = kestal::removeDuplicates(lines);
        say(kestal::removalStatus(removed, lines.size()));
    }
    // Returning before writeDataFile() leaves a file already at the --save path as it was.
    if (lines.isEmpty()) {
        say(QStringLiteral("no records were found"));
        return host::NothingDone;
    }
    const QString path = parser.value(QStringLiteral("save"));
    // A value returned here is an error; an empty one means the file was written.
    if (const auto error = kestal::writeDataFile(path, lines, kestal::controlDataPassword())) {
        say(error->description);
        return host::NothingDone;
    }
    say(QDir::toNativeSeparators(path) + QStringLiteral(" 에 저장했습니다."));
    return host::Done;
}
