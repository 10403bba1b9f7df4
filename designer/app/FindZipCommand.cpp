/*
 * Answers one postal code search from the command line: isFindZipCommand recognises the request
 * and runFindZip does the work under a QCoreApplication, so no display is needed. The path found
 * for the directory goes to a ZipWiz, which runs the search and holds the entries until they are
 * printed. What the search has to say goes through StderrPrompter, which keeps standard output for
 * the entries alone.
 */
#include "app/FindZipCommand.h"

#include "db/DbError.h"
#include "document/session/ProgramFolders.h"
#include "postal/ZipWiz.h"
#include "prompt/Prompter.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace drenvik {

namespace {

// Nobody is there to answer: every message goes to standard error as text.
class StderrPrompter : public tamion::Prompter {
public:
    std::optional<tamion::FileAnswer> openFile(const tamion::FileRequest&) override { return std::nullopt; }
    std::optional<tamion::FileAnswer> saveFile(const tamion::FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }

protected:
    tamion::MsgResult showMessage(const QString& text, tamion::MsgIcon, const QString&,
                                  tamion::MsgButtons) override {
        // A CR LF inside a message becomes a space, so "a\r\nb" is printed as the single line "a
        // b".
        std::fprintf(stderr, "drenvik: %s\n", qUtf8Printable(QString(text).replace(u"\r\n"_qs, u" "_qs)));
        return tamion::MsgResult::Ok;
    }
};

} // namespace

bool isFindZipCommand(int argc, char* argv[]) {
    // The count is tested first, so argv[1] is read only when it exists. The option with nothing
    // after it still matches and gets the usage text.
    return argc >= 2 && std::strcmp(argv[1], "--find-zip") == 0;
}

int runFindZip(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Tamion"_qs);
    QCoreApplication::setApplicationName(u"Tamion"_qs);
    // Program name, option and search text make three: an address with spaces must be quoted to
    // arrive as one argument.
    if (argc != 3) {
        std::fputs("usage: drenvik --find-zip \"address or postal code\"\n", stderr);
        return EXIT_FAILURE;
    }
    // The directory the designer uses, installed from the shipped data as at start-up when still missing.
    const QString appFolder = resolveAppFolder();
    installShippedData(appFolder, shippedDataFolder());
    // The inner call finds the folder, the outer one the file within it.
    const QString zipPath =
        findEntryIgnoringCase(findEntryIgnoringCase(appFolder, u"System"_qs), u"ZIP.MDB"_qs);

    StderrPrompter prompter;
    ZipWiz zip(prompter);
    try {
        zip.setDBPath(zipPath);
    } catch (const tamion::db::DbError&) {
        // A missing directory is reported by the search itself.
    }
    try {
        zip.find(QString::fromLocal8Bit(argv[2]), {});
    } catch (const tamion::db::DbError& error) {
        std::fprintf(stderr, "drenvik: %s\n", qUtf8Printable(error.description()));
        return EXIT_FAILURE;
    }
    for (int i = 0; i < zip.listCount(); ++i)
        std::printf("%s\n", qUtf8Printable(zip.list(i)));
    // An empty result counts as failure, so a script can tell it from a hit without reading the
    // output.
    return zip.listCount() > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace drenvik
