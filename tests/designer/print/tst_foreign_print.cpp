// The print run over foreign lists: one design linked in turn to an .xls, an .xlsx, a dBASE, a Paradox and an
// HTML file holding the same five Korean records prints the same five labels as from a list file of them; an
// Avery data file prints the records its PRCNT selects.

#include "../lists/AddressFormats.h"
#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "PrintFixtures.h"
#include "SourceFixtures.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace printfixtures;
using namespace tamion::sources::fixtures;
using tamion::ScriptedPrompter;

namespace {

struct Printed {
    QList<int> planned; // the record position (from 1) of each planned label
    int labels = 0;     // labels printed
    QStringList words;  // the text of the printed page
};

// Links a design to `path` as `kind`, plans and prints it to a PDF.
Printed printLinked(const QString& path, qint16 kind, const QString& table, const QString& pdf) {
    AppState state;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    chooser.table = table;
    ListLink list(state.doc.link, prompter, chooser);
    state.doc.stock = addressStock();
    state.doc.Objects << textObject(QStringLiteral("{#이름} {#우편번호}"))
                      << textObject(QStringLiteral("{#주소}"), 500);
    Printed printed;
    if (!list.wlOpenDataSource(path, kind)) return printed;

    PrintJob job;
    job.Copies = 1;
    PrintRunContext context = printRunContext(state, &list, prompter);
    wlPlanRun(context, job,
              [&printed](const LabelPlacement& label) { printed.planned << label.recordPosition; });
    {
        tamion::print::PdfDevice device(pdf);
        printed.labels = wlPrintRun(context, job, device).labels;
    }
    printed.words = pdfWords(pdf, 1);
    return printed;
}

} // namespace

class TestForeignPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameLabelsFromEveryFormat_data();
    void sameLabelsFromEveryFormat();
    void averySelectionDecidesWhatPrints();

private:
    QTemporaryDir dir_;
    Printed expected_;
};

void TestForeignPrint::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
    tamion::print::installKoreanFontAliases();
    QList<fixtures::ListRow> rows;
    for (const QStringList& record : addressRecords())
        rows << fixtures::ListRow{true, {record[0], record[1], record[2]}};
    const QString listPath = dir_.filePath(QStringLiteral("주소록.adb"));
    fixtures::makeListFile(listPath, addressFields(), rows);
    expected_ = printLinked(listPath, dbListFile, {}, dir_.filePath(QStringLiteral("list.pdf")));
    QCOMPARE(expected_.planned, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(expected_.labels, 5);
    const QString page = expected_.words.join(u' ');
    for (const QStringList& record : addressRecords())
        for (const QString& value : record)
            QVERIFY2(page.contains(value.split(u' ').last()), qPrintable(page));
}

void TestForeignPrint::sameLabelsFromEveryFormat_data() {
    addressformats::addRows();
}

void TestForeignPrint::sameLabelsFromEveryFormat() {
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, table);
    const QString path = dir_.filePath(fileName);
    addressformats::write(kind, path);
    const Printed printed = printLinked(path, qint16(kind), table, dir_.filePath(fileName + ".pdf"));
    QCOMPARE(printed.planned, expected_.planned);
    QCOMPARE(printed.labels, expected_.labels);
    QCOMPARE(printed.words, expected_.words);
}

void TestForeignPrint::averySelectionDecidesWhatPrints() {
    // The same records in an Avery data file whose PRCNT leaves out 이영희: the design's names are the
    // .axd's.
    const QString path = dir_.filePath(QStringLiteral("labels.avd"));
    QList<AveryRow> rows;
    for (qsizetype i = 0; i < addressRecords().size(); ++i)
        rows << AveryRow{i != 1, addressRecords()[i]};
    writeAvery(path, rows);
    writeAveryNames(path, addressFields());
    const Printed printed = printLinked(path, dbAvery, {}, dir_.filePath(QStringLiteral("avery.pdf")));
    QCOMPARE(printed.planned, (QList<int>{1, 3, 4, 5}));
    QCOMPARE(printed.labels, 4);
    const QString page = printed.words.join(u' ');
    for (const QString& name : {QStringLiteral("김철수"), QStringLiteral("박민수"), QStringLiteral("최지우"),
                                QStringLiteral("정하늘"), QStringLiteral("61945")})
        QVERIFY2(page.contains(name), qPrintable(page));
    QVERIFY2(!page.contains(QStringLiteral("이영희")), qPrintable(page));
}

QTEST_MAIN(TestForeignPrint)
#include "tst_foreign_print.moc"
