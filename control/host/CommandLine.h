#pragma once

// What the host's command-line runs share: their exit codes and their messages on stderr.

#include <QCommandLineParser>
#include <QString>
#include <cstdio>

namespace host {

constexpr int Done = 0;
constexpr int NothingDone = 1;
constexpr int BadUsage = 2;

inline void say(const QString& text) {
    std::fprintf(stderr, "kestal-host: %s\n", text.toLocal8Bit().constData());
}

// The option's whole number of 1 or more into `value`; unchanged when the option is absent.
inline bool positiveNumber(const QCommandLineParser& parser, const QString& option, int& value) {
    if (!parser.isSet(option)) return true;
    bool ok = false;
    value = parser.value(option).toInt(&ok);
    if (ok && value >= 1) return true;
    say(QStringLiteral("--%1 needs a whole number of 1 or more").arg(option));
    return false;
}

// True when the command line holds `option` ("--print").
inline bool hasOption(int argc, char* argv[], const char* option) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == option) return true;
    return false;
}

} // namespace host
