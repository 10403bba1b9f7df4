// The list manager on large lists: a generated list file and a generated CSV of N records (100,000 unless
// given), each opened in the list manager's grid as a user opens it.
//   bench_lists [N...]
// For each size and kind it prints: opening the window until its first screen is painted, moving to the last
// record with its screen painted, sorting by a text field (descending), and the process's resident memory
// after each step, so memory against the number of records shows; then exporting the whole list to a list
// file, to an engine database, to text and to a workbook, and a two-clause record selection with its count.

#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/ListChooser.h"
#include "lists/ListExport.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/frmDataInput.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>

using namespace drenvik;

namespace {

class NoChoices : public ListChooser {
public:
    QString chooseTable(const QStringList&) override { return {}; }
    std::optional<TextFormat> chooseTextFormat() override { return TextFormat{TextFormat::Comma, {}, true}; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

class NoPicks : public ListPicker {
public:
    QString selectOne(const QStringList&, const QString&) override { return {}; }
    QString selectSeveral(const QStringList&, const QString&) override { return {}; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    std::optional<QStringList> askNewFields(const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFilter(const QString&, const QList<FilterField>&) override {
        return std::nullopt;
    }
};

struct Person {
    QString name, address, zip;
};

Person person(QRandomGenerator& random, int i) {
    static const QString surnames = QStringLiteral("김이박최정강조윤장임한오서신권황안송류전");
    static const QString syllables = QStringLiteral("민서준지현우수영하윤도은재성예진태희동철");
    const auto pick = [&random](const QString& from) { return from.at(random.bounded(int(from.size()))); };
    return {QString(pick(surnames)) + pick(syllables) + pick(syllables),
            QStringLiteral("서울특별시 중구 세종대로 %1길 %2").arg(i % 300 + 1).arg(i),
            QStringLiteral("%1").arg(random.bounded(1000, 63000), 5, 10, QChar(u'0'))};
}

void makeListFile(const QString& path, int records) {
    auto database =
        createListFile(path, {QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("우편번호")});
    QRandomGenerator random(42);
    tamion::db::Transaction transaction(*database);
    auto table = database->openTable(ListTableName);
    for (int i = 0; i < records; ++i) {
        const Person p = person(random, i);
        table->addNew();
        table->setValue(QStringLiteral("이름"), p.name);
        table->setValue(QStringLiteral("주소"), p.address);
        table->setValue(QStringLiteral("우편번호"), p.zip);
        table->update();
    }
    transaction.commit();
}

void makeCsv(const QString& path, int records) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    out << "이름,주소,우편번호\n";
    QRandomGenerator random(42);
    for (int i = 0; i < records; ++i) {
        const Person p = person(random, i);
        out << p.name << ',' << p.address << ',' << p.zip << '\n';
    }
}

// Wall time and the process's CPU time since it was made.
class Stopwatch {
public:
    Stopwatch() : cpu_(cpuMs()) { wall_.start(); }
    QString text() const {
        return QStringLiteral("%1 ms (cpu %2 ms)").arg(wall_.elapsed()).arg(qRound(cpuMs() - cpu_));
    }

private:
    static double cpuMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    }
    QElapsedTimer wall_;
    double cpu_;
};

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void paint(frmDataInput& window) {
    window.dbgBrowse()->viewport()->repaint();
    QApplication::processEvents();
}

void run(const QString& label, const QString& path, qint16 kind, int records) {
    tamion::ScriptedPrompter prompter;
    NoChoices chooser;
    NoPicks picker;
    DataLink link;
    ListLink list(link, prompter, chooser);
    QElapsedTimer linkTimer;
    linkTimer.start();
    if (!list.wlOpenDataSource(path, kind, TextFormat{TextFormat::Comma, {}, true})) {
        std::printf("%s: the list did not open\n", qPrintable(label));
        return;
    }
    const qint64 linkMs = linkTimer.elapsed();
    const long before = residentKb();

    QElapsedTimer timer;
    timer.start();
    auto* window = new frmDataInput(list, picker, {});
    window->wlOpen();
    window->show();
    paint(*window);
    const qint64 openMs = timer.elapsed();
    const long afterOpen = residentKb();

    timer.restart();
    window->moveToRow(window->records()->recordCount() - 1);
    paint(*window);
    const qint64 lastMs = timer.elapsed();

    auto* sort = window->findChild<QComboBox*>(QStringLiteral("cboSort"));
    sort->setCurrentIndex(sort->findText(QStringLiteral("이름")));
    timer.restart();
    window->findChild<QPushButton*>(QStringLiteral("chkDesc"))->click(); // sorts by 이름, descending
    paint(*window);
    const qint64 sortMs = timer.elapsed();
    const long afterSort = residentKb();
    window->close();
    QApplication::processEvents();

    // Export of the whole list to each format, and a two-clause record selection. The core is shared with
    // other measurements: the process's CPU time shows beside the wall time.
    QTemporaryDir out;
    QString exports;
    for (const auto& [kind, name] : {std::pair{ExportKind::ListFile, QStringLiteral("out.adb")},
                                     std::pair{ExportKind::Access, QStringLiteral("out.mdb")},
                                     std::pair{ExportKind::Text, QStringLiteral("out.csv")},
                                     std::pair{ExportKind::Excel, QStringLiteral("out.xlsx")}}) {
        const Stopwatch exporting;
        exportRecords(*list.ListRecordset(), list.ListDatabase(), kind, out.filePath(name));
        exports += QStringLiteral("  export %1 %2").arg(name.section(u'.', 1), exporting.text());
    }
    const Stopwatch filtering;
    const auto selected = list.openRecordset(
        QStringLiteral("[주소] LIKE '서울특별시 중구 세종대로 1*' AND [우편번호] >= '30000'"));
    const int selectedCount = selected->recordCount(); // the count reads the whole selection
    const QString filterTime = filtering.text();

    std::printf("%-10s %8d records  link %6lld ms  first screen %5lld ms  last record %5lld ms  sort %6lld ms"
                "  memory +%ld kB open, +%ld kB after sort\n           %s  filter %s (%d records)\n",
                qPrintable(label), records, linkMs, openMs, lastMs, sortMs, afterOpen - before,
                afterSort - before, qPrintable(exports), qPrintable(filterTime), selectedCount);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("1"));
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty()) sizes = {10000, 100000};
    for (int records : sizes) {
        const QString adb = dir.filePath(QStringLiteral("list%1.adb").arg(records));
        const QString csv = dir.filePath(QStringLiteral("list%1.csv").arg(records));
        makeListFile(adb, records);
        makeCsv(csv, records);
        run(QStringLiteral("list file"), adb, dbListFile, records);
        run(QStringLiteral("CSV"), csv, dbText, records);
    }
    return 0;
}
