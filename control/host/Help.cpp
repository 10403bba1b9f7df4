/*
 * Holds the help text and answers --help from the bare argument array. Neither function needs a Qt
 * application object, so the help can be shown without a display. The caller asks isHelpRequest()
 * first and returns the status of printHelp().
 */
#include "Help.h"

#include <QByteArray>
#include <cstdio>

namespace {

// Written by hand, apart from the option parsers of the batch runs: an option, default or exit
// status changed there has to be changed here too. The exit statuses are the values of Done,
// NothingDone and BadUsage in CommandLine.h.
const char* const HelpText =
    "Usage: kestal-host [LIST.kdb]\n"
    "  or:  kestal-host --print LIST.kdb --stock NAME (--pdf OUT.pdf | --printer NAME) [options]\n"
    "  or:  kestal-host --harvest URL [--remove-duplicates] [--max-pages N] --save LIST.kdb\n"
    "Shows the Kestal label control in a window, as a host program would, or runs its printing and\n"
    "gathering from the command line without a window.\n"
    "\n"
    "Without --print or --harvest the window opens, with the entries of LIST.kdb in its data list when a\n"
    "list file is named. Its menu calls each of the control's public methods and shows what they return.\n"
    "The window needs a display (DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen).\n"
    "\n"
    "Printing (--print) prints the ticked entries of a list file on a stock of the control's label\n"
    "template file:\n"
    "  --print FILE             the list file (.kdb) whose ticked entries print\n"
    "  --stock NAME             the stock of the template file to print on\n"
    "  --pdf FILE               write a PDF file whose pages are the stock's sheets\n"
    "  --printer NAME           print on the named printer queue (exactly one of --pdf and --printer)\n"
    "  --start N                the first label on the first sheet (default 1)\n"
    "  --copies N               labels per entry (default 1)\n"
    "  --down                   fill the sheet down each column, then the next column\n"
    "\n"
    "Gathering (--harvest) reads the result pages of the address portal into a new list file:\n"
    "  --harvest URL            the first result page; it must lie under the setting\n"
    "                           Kestal/PortalPageAddress\n"
    "  --remove-duplicates      leave out entries whose name and address came before\n"
    "  --max-pages N            stop after N pages\n"
    "  --save FILE              the list file (.kdb) to write\n"
    "\n"
    "  --help                   show this text\n"
    "\n"
    "Files: the control keeps its label template file and the DATA folder of its list files in\n"
    "$KESTAL_HOME when it is set, else in $XDG_DATA_HOME/Tamion/Kestal (usually\n"
    "~/.local/share/Tamion/Kestal); the template file is written there from the shipped one when missing.\n"
    "\n"
    "Messages go to stderr.\n"
    "Exit status: 0 done, 1 nothing was printed or gathered, 2 bad usage.\n";

} // namespace

bool isHelpRequest(int argc, char* argv[]) {
    // Starts at 1 because argv[0] is the program. Each argument is compared whole, without regard
    // to its place, so "--save --help" asks for the help too.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

int printHelp() {
    // fputs() adds no line end, so the text brings its own. It goes to stdout, unlike the messages
    // of the batch runs, and can be piped or redirected.
    std::fputs(HelpText, stdout);
    return 0;
}
