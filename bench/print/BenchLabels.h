#pragma once

// The benchmarks' address design: an A4 3 x 8 design (three text objects with fields, a postal barcode and a
// rectangle) and a list file of Korean names and addresses to link it to.

#include "db/Database.h"
#include "db/Recordset.h"
#include "document/Model.h"
#include "lists/ListChooser.h"
#include "lists/ListFile.h"
#include "render/Markup.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <ctime>

namespace benchlabels {

using namespace drenvik;

// The process's CPU time: on a shared, loaded machine it varies far less than the time on the clock.
inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class NoChoices : public ListChooser {
public:
    QString chooseTable(const QStringList& tables) override { return tables.value(0); }
    std::optional<TextFormat> chooseTextFormat() override { return TextFormat{}; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

struct Address {
    QString zip;
    QString text;
};

// Real addresses from the shared postal directory when it is there, made-up ones otherwise.
inline QList<Address> addresses() {
    QList<Address> list;
    QFile file(qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) +
               QStringLiteral("/data/zip.tsv"));
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd() && list.size() < 50000) {
            const QStringList columns = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
            if (columns.size() >= 5 && columns[0].size() >= 6)
                list << Address{columns[0], columns.mid(1, 4).join(u' ')};
        }
    }
    if (list.isEmpty())
        for (int i = 0; i < 1000; ++i)
            list << Address{QStringLiteral("%1").arg(100011 + i * 7, 6, 10, QChar(u'0')),
                            QStringLiteral("서울특별시 중구 세종대로 %1길").arg(i + 1)};
    return list;
}

// One record of the benchmarks' lists: name, address, detail and postal code, the same for every format.
struct Person {
    QString name, address, detail, zip;
};

// Hands the records one by one: a list of them all would weigh on the peak memory the benchmarks measure.
template <typename Use> void forEachPerson(int records, Use use) {
    static const QString surnames = QStringLiteral("김이박최정강조윤장임한오서신권황안송류전");
    static const QString syllables = QStringLiteral("민서준지현우수영하윤도은재성예진태희동철");
    const QList<Address> places = addresses();
    QRandomGenerator random(42);
    for (int i = 0; i < records; ++i) {
        const Address& place = places[int(random.bounded(places.size()))];
        use(Person{QString(surnames[random.bounded(surnames.size())]) +
                       syllables[random.bounded(syllables.size())] +
                       syllables[random.bounded(syllables.size())],
                   place.text, QStringLiteral("%1동 %2호").arg(101 + i % 20).arg(100 + i % 900), place.zip});
    }
}

inline const QStringList FieldNames{QStringLiteral("이름"), QStringLiteral("주소"),
                                    QStringLiteral("상세주소"), QStringLiteral("우편번호")};

// A list file (.adb) with every record marked for printing.
inline void makeList(const QString& path, int records) {
    auto database = createListFile(path, FieldNames);
    tamion::db::Transaction transaction(*database);
    auto table = database->openTable(ListTableName);
    forEachPerson(records, [&](const Person& person) {
        table->addNew();
        table->setValue(FieldPrintSelect, true);
        table->setValue(FieldNames[0], person.name);
        table->setValue(FieldNames[1], person.address);
        table->setValue(FieldNames[2], person.detail);
        table->setValue(FieldNames[3], person.zip);
        table->update();
    });
    transaction.commit();
}

// The same records as a UTF-8 comma-separated file with a header line.
inline void makeCsvList(const QString& path, int records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(FieldNames.join(u',').toUtf8() + '\n');
    forEachPerson(records, [&](const Person& person) {
        file.write(QStringList{person.name, person.address, person.detail, person.zip}.join(u',').toUtf8() +
                   '\n');
    });
}

// The same records as an Excel workbook, written by openpyxl from a tab-separated copy.
inline void makeXlsxList(const QString& path, int records) {
    const QString tsv = path + QStringLiteral(".tsv");
    {
        QFile file(tsv);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(tsv));
        forEachPerson(records, [&](const Person& person) {
            file.write(
                QStringList{person.name, person.address, person.detail, person.zip}.join(u'\t').toUtf8() +
                '\n');
        });
    }
    const char* script = R"(
import sys, openpyxl
source, path, header = sys.argv[1], sys.argv[2], sys.argv[3].split(',')
book = openpyxl.Workbook(write_only=True); sheet = book.create_sheet('Sheet1')
sheet.append(header)
for line in open(source, encoding='utf-8'): sheet.append(line.rstrip('\n').split('\t'))
book.save(path)
)";
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedChannels);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), tsv, path, FieldNames.join(u',')});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        qFatal("python could not write %s", qPrintable(path));
    QFile::remove(tsv);
}

inline DesignObject text(const QString& content, float top, float size) {
    DesignObject object;
    object.Type = otText;
    object.Left = 200;
    object.Top = top;
    object.Width = 3600;
    object.Height = 450;
    object.Cont =
        QStringLiteral("0") +
        fontCodeText(TextRun{QString(), QStringLiteral("굴림"), size, false, false, false, false, 0}) +
        content;
    return object;
}

inline DesignDocument addressDesign() {
    DesignDocument design;
    LabelStock& stock = design.stock;
    stock.Name = QStringLiteral("주소 라벨 24칸");
    stock.PageWidth = 210;
    stock.PageHeight = 297;
    stock.TopMargin = 0.5f;
    stock.Cols = 3;
    stock.Rows = 8;
    stock.Width = 70;
    stock.Height = 37;
    DesignObject box;
    box.Type = otRectangle;
    box.Left = box.Top = 80;
    box.Width = 3800;
    box.Height = 1900;
    box.Tag2 = 1;
    DesignObject barcode;
    barcode.Type = otPostalBarcode;
    barcode.Left = 100;
    barcode.Top = 1500;
    barcode.Width = 3700; // a box of no size would count as deleted
    barcode.Height = 250;
    barcode.Cont = QStringLiteral("{#우편번호");
    design.Objects << box << text(QStringLiteral("{#주소}"), 150, 9)
                   << text(QStringLiteral("{#상세주소}"), 550, 9)
                   << text(QStringLiteral("{#이름} 귀하"), 1000, 13) << barcode;
    return design;
}

} // namespace benchlabels
