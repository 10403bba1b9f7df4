// Reads 100,000 records of each foreign format into the engine and reports how long each step takes.
// Run on demand: bench_sources [rows [format...]] (formats: text html dbase paradox xls xlsx). Fixtures are
// made with the formats' own tools in a temporary folder.

#include "sources/Snapshot.h"
#include "text/KoreanText.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <shapefil.h>

extern "C" {
#include <paradox.h>
}

using namespace tamion;
using namespace tamion::sources;

namespace {

// The number makes each row's name different. In code page 949 the three syllables take 6 bytes,
// so row 99999 needs 11 and fits the 20-byte columns of the dBASE and Paradox fixtures.
QString name(int i) {
    return QStringLiteral("김철수%1").arg(i);
}
// Addresses repeat every 500 rows: row 1234 gets 234길. The longest take 28 bytes in code page 949,
// within the 60-byte columns below.
QString address(int i) {
    return QStringLiteral("서울시 강남구 테헤란로 %1길").arg(i % 500);
}

// Values are joined without quoting, which works only while no name or address contains a comma.
QString writeText(const QString& folder, int rows) {
    const QString path = folder + "/bench.csv";
    QByteArray text = "이름,번호,주소,가입일\n";
    // Joining dates cycle through 9,000 days, from 2000-01-01 to 2024-08-21, and the other
    // fixtures use the same rule. Row 9000 is back at the first date.
    for (int i = 0; i < rows; ++i)
        text += (name(i) + u',' + QString::number(i) + u',' + address(i) + u',' +
                 QDate(2000, 1, 1).addDays(i % 9000).toString(Qt::ISODate) + u'\n')
                    .toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    // The file is flushed and closed as it leaves scope, so the text is complete on disk before
    // the caller opens the path.
    file.write(text);
    return path;
}

QString writeHtml(const QString& folder, int rows) {
    const QString path = folder + "/bench.html";
    QByteArray text = "<html><meta charset=utf-8><table><tr><th>이름<th>번호<th>주소<th>가입일\n";
    // Cells and rows have no end tags, so the reader has to infer where each one stops. The
    // two-string arg fills %3 and %4 in one pass, after %1 and %2 are gone.
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("<tr><td>%1<td>%2<td>%3<td>%4\n")
                    .arg(name(i))
                    .arg(i)
                    .arg(address(i), QDate(2000, 1, 1).addDays(i % 9000).toString(Qt::ISODate))
                    .toUtf8();
    text += "</table></html>";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
}

// shapelib stores text bytes as given, so field names and values are encoded to code page 949
// here. Rows must be written in ascending order, because a new record can only be added directly
// after the last one.
QString writeDbf(const QString& folder, int rows) {
    const QString path = folder + "/bench.dbf";
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/121");
    DBFAddNativeFieldType(dbf, encodeCodePage949("이름").constData(), 'C', 20, 0);
    DBFAddNativeFieldType(dbf, encodeCodePage949("번호").constData(), 'N', 9, 0);
    DBFAddNativeFieldType(dbf, encodeCodePage949("주소").constData(), 'C', 60, 0);
    DBFAddNativeFieldType(dbf, encodeCodePage949("가입일").constData(), 'D', 8, 0);
    for (int i = 0; i < rows; ++i) {
        DBFWriteStringAttribute(dbf, i, 0, encodeCodePage949(name(i)).constData());
        DBFWriteIntegerAttribute(dbf, i, 1, i);
        DBFWriteStringAttribute(dbf, i, 2, encodeCodePage949(address(i)).constData());
        // Eight digits fill the 'D' field exactly: row 31 gives 20000201. The array is a non-const
        // local because the direct write takes a mutable pointer.
        QByteArray date = QDate(2000, 1, 1).addDays(i % 9000).toString("yyyyMMdd").toLatin1();
        DBFWriteAttributeDirectly(dbf, i, 3, date.data());
    }
    // Closing writes out the last record and the header with the final record count, so it must
    // come before any reading.
    DBFClose(dbf);
    return path;
}

// Builds each record by hand in one buffer. The offsets are running sums of the field lengths 20,
// 4, 60 and 4, so the fields start at 0, 20, 24 and 84; changing a length means changing the
// offsets after it.
QString writeParadox(const QString& folder, int rows) {
    const QString path = folder + "/BENCH.DB";
    pxdoc_t* px = PX_new();
    const QStringList names{"이름", "번호", "주소", "가입일"};
    const char types[4] = {pxfAlpha, pxfLong, pxfAlpha, pxfDate};
    const int lengths[4] = {20, 4, 60, 4};
    // The array and its names come from the document's own allocator because pxlib keeps them as
    // the table's field list and releases them itself.
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, 4 * sizeof(pxfield_t), "bench"));
    for (int i = 0; i < 4; ++i)
        fields[i] = {PX_strdup(px, encodeCodePage949(names[i]).constData()), types[i], lengths[i], 0};
    PX_create_file(px, fields, 4, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB);
    PX_set_value(px, "codepage", 949);
    QByteArray record(PX_get_recordsize(px), '\0');
    for (int i = 0; i < rows; ++i) {
        // Each record starts from zeros, so nothing of the previous row can remain behind a
        // shorter value.
        record.fill('\0');
        PX_put_data_alpha(px, record.data(), 20, encodeCodePage949(name(i)).data());
        PX_put_data_long(px, record.data() + 20, 4, i);
        PX_put_data_alpha(px, record.data() + 24, 60, encodeCodePage949(address(i)).data());
        // The date is stored as a day count in which 0001-01-01 is day 1: 2000-01-01 is Julian day
        // 2451545 and becomes 730120.
        PX_put_data_long(px, record.data() + 84, 4,
                         int(QDate(2000, 1, 1).addDays(i % 9000).toJulianDay() - 1721425));
        PX_put_record(px, record.data());
    }
    PX_close(px);
    PX_delete(px);
    return path;
}

// The kind serves as file extension and selects the Python library: xlwt for xls, openpyxl
// otherwise. The title row comes on top of the given rows, so 65,535 rows fill 65,536 sheet rows.
QString writeWorkbook(const QString& folder, int rows, const QString& kind) {
    const QString path = folder + "/bench." + kind;
    const char* script = R"(
import sys, datetime
kind, path, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
def row(i):
    return ['김철수%d' % i, i, '서울시 강남구 테헤란로 %d길' % (i % 500), datetime.datetime(2000, 1, 1) + datetime.timedelta(days=i % 9000)]
if kind == 'xls':
    import xlwt
    book = xlwt.Workbook(encoding='utf-8'); sheet = book.add_sheet('Sheet1')
    dated = xlwt.easyxf(num_format_str='YYYY-MM-DD')
    for c, title in enumerate(['이름', '번호', '주소', '가입일']): sheet.write(0, c, title)
    for i in range(rows):
        values = row(i)
        for c in range(3): sheet.write(i + 1, c, values[c])
        sheet.write(i + 1, 3, values[3], dated)
    book.save(path)
else:
    import openpyxl
    book = openpyxl.Workbook(write_only=True); sheet = book.create_sheet('Sheet1')
    sheet.append(['이름', '번호', '주소', '가입일'])
    for i in range(rows): sheet.append(row(i))
    book.save(path)
)";
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedChannels);
    python.start("/usr/bin/python3", {"-c", script, kind, path, QString::number(rows)});
    // The wait ends after ten minutes. It also fails if Python cannot be started, and either case
    // stops the whole benchmark.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        qFatal("python could not write %s", qPrintable(path));
    return path;
}

// The process's CPU time in milliseconds: on a shared, loaded machine it varies far less than the clock.
qint64 cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Fractions of a millisecond are dropped: 2 s and 345,678,901 ns give 2345.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The fixture already exists when this runs, since the callers create it while evaluating the path
// argument; its cost is therefore not timed. The source must offer at least one table, and only
// the first is loaded.
void measure(const char* label, Format format, const QString& path, const OpenOptions& options = {}) {
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = cpuMs();
    const auto source = openSource(format, path, options);
    const qint64 opened = timer.elapsed();
    const qint64 cpuOpened = cpuMs();
    const QString table = source->tableNames().constFirst();
    qint64 last = 0;
    // The printed record count is the last progress figure reported here, and stays 0 if the load
    // reports none.
    const auto snapshot = Snapshot::load(*source, {table}, [&](qint64 done, qint64) {
        last = done;
        return true;
    });
    const qint64 cpuEnd = cpuMs();
    std::printf(
        "%-10s %7lld records  open %6lld ms (CPU %6lld)  load %6lld ms (CPU %6lld)  total %6lld ms (CPU "
        "%6lld)\n",
        label, static_cast<long long>(last), static_cast<long long>(opened),
        static_cast<long long>(cpuOpened - cpuStart), static_cast<long long>(timer.elapsed() - opened),
        static_cast<long long>(cpuEnd - cpuOpened), static_cast<long long>(timer.elapsed()),
        static_cast<long long>(cpuEnd - cpuStart));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Formats are read after the row count, so naming one requires giving the count first. They
    // run in the order below, whatever their order on the command line.
    const QStringList formats = QCoreApplication::arguments().mid(2);
    const auto wanted = [&](const QString& format) { return formats.isEmpty() || formats.contains(format); };
    // Holds all fixtures and deletes them when main returns, so it must outlive every measurement.
    QTemporaryDir folder;
    if (wanted("text"))
        measure("text", Format::Text, writeText(folder.path(), rows), {TextFormat{u',', true}});
    if (wanted("html")) measure("html", Format::Html, writeHtml(folder.path(), rows));
    if (wanted("dbase")) measure("dbase", Format::DBase, writeDbf(folder.path(), rows));
    if (wanted("paradox")) measure("paradox", Format::Paradox, writeParadox(folder.path(), rows));
    // A BIFF8 sheet holds at most 65,536 rows.
    if (wanted("xls"))
        measure("xls", Format::Excel, writeWorkbook(folder.path(), std::min(rows, 65535), "xls"));
    if (wanted("xlsx")) measure("xlsx", Format::ExcelXml, writeWorkbook(folder.path(), rows, "xlsx"));
    return 0;
}
