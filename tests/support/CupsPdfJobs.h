#pragma once

// The jobs the fixture's cups-pdf queue writes for this user. cups-pdf names a job's file by its title, each
// byte of a non-ASCII one written in octal ("케스탈" begins "354_274_200"), so a test watches only the files
// of its own document name and leaves other programs' (and other tests') jobs alone.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

namespace tamion::test {

class CupsPdfJobs {
public:
    // Takes note of the jobs already there.
    explicit CupsPdfJobs(const QString& documentName)
        : folder_(outFolder()), pattern_(filePattern(documentName)), before_(files()) {}

    // What to say when no job came: the folder's new files of any name and the queue's jobs.
    QString missingJobReport() const {
        QStringList lines{QStringLiteral("no job appeared in %1 matching %2").arg(folder_, pattern_)};
        const QStringList all = QDir(folder_).entryList(QDir::Files, QDir::Time);
        lines << QStringLiteral("newest files there: ") + all.mid(0, 5).join(QStringLiteral(", "));
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
        if (lpstat.waitForFinished(10000))
            lines << QStringLiteral("jobs: ") + QString::fromLocal8Bit(lpstat.readAll()).trimmed();
        return lines.join(u'\n');
    }

    // Waits (bounded) for a new job whose file has stopped growing; empty when none came.
    QString waitForNew() const {
        qint64 lastSize = -1;
        for (int attempt = 0; attempt < 240; ++attempt) {
            QThread::msleep(250);
            const QSet<QString> now = files() - before_;
            if (now.isEmpty()) continue;
            const QString found = QDir(folder_).filePath(*now.begin());
            const qint64 size = QFileInfo(found).size();
            if (size > 0 && size == lastSize) return found;
            lastSize = size;
        }
        return {};
    }

private:
    // The Out setting of cups-pdf's configuration, ${HOME} being the user's home.
    static QString outFolder() {
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            const auto match =
                QRegularExpression(QStringLiteral("^Out\\s+(\\S+)"), QRegularExpression::MultilineOption)
                    .match(QString::fromUtf8(conf.readAll()));
            if (match.hasMatch()) out = match.captured(1);
        }
        return out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    }

    // The file name's start for the title's first character.
    static QString filePattern(const QString& documentName) {
        const QChar first = documentName.isEmpty() ? QChar(u'*') : documentName.at(0);
        if (first.unicode() < 0x80) return QString(first) + QStringLiteral("*.pdf");
        QStringList octets;
        for (const char byte : documentName.left(1).toUtf8())
            octets << QString::number(static_cast<unsigned char>(byte), 8);
        return octets.join(u'_') + QStringLiteral("*.pdf");
    }

    QSet<QString> files() const {
        const QStringList names = QDir(folder_).entryList({pattern_}, QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }

    QString folder_;
    QString pattern_;
    QSet<QString> before_;
};

} // namespace tamion::test
