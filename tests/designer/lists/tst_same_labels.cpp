// One label design linked in turn to a workbook (.xls and .xlsx), a dBASE table, a Paradox table and an HTML
// page holding the same five Korean records draws the same five labels as when it is linked to a list file
// holding them.

#include "AddressFormats.h"
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "SourceFixtures.h"
#include "db/Recordset.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "prompt/ScriptedPrompter.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace tamion::sources::fixtures;
using tamion::ScriptedPrompter;

namespace {

DesignObject textObject(const QString& codes, float top) {
    DesignObject object;
    object.Type = otText;
    object.Left = 100;
    object.Top = top;
    object.Width = 3800;
    object.Height = 400;
    object.Cont =
        "0" + fontCodeText(TextRun{QString(), "굴림", 11, false, false, false, false, 0x000000}) + codes;
    return object;
}

// A 70 x 30 mm label: name and postal code, then the address.
DesignDocument addressLabel() {
    DesignDocument design;
    design.stock.Width = 70;
    design.stock.Height = 30;
    design.Objects = {textObject(QStringLiteral("{#이름} 귀하 {#우편번호}"), 100),
                      textObject(QStringLiteral("{#주소}"), 600)};
    return design;
}

// One label of the link's current record as the print run draws it: the texts its field codes give and the
// printed cell.
struct Label {
    QStringList texts;
    QImage image;
};

QList<Label> drawEveryRecord(ListLink& list, const DesignDocument& design) {
    const ListRecordSource record(list);
    RenderData data;
    applyLink(data, record);
    data.runActive = true;
    QList<Label> labels;
    LinkRecordset& recordset = *list.ListRecordset();
    for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext()) {
        Label label;
        for (const DesignObject& object : design.Objects) {
            QString text;
            for (const TextRun& run : wlParseMarkup(object.Cont, false, data))
                text += run.text;
            label.texts << text;
        }
        label.image = QImage(420, 180, QImage::Format_RGB32); // 70 x 30 mm at 152 dpi
        label.image.fill(Qt::white);
        QPainter painter(&label.image);
        RenderTarget target;
        target.painter = &painter;
        target.PixelTwipsX = target.PixelTwipsY = 1440.0f / 152;
        target.printing = true;
        wlDrawLabel(target, design, data, -1, 0, 0);
        painter.end();
        labels << label;
    }
    return labels;
}

} // namespace

class TestSameLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameFiveLabelsFromEveryFormat_data();
    void sameFiveLabelsFromEveryFormat();

private:
    QTemporaryDir dir_;
    DesignDocument design_ = addressLabel();
    QList<Label> expected_;
};

void TestSameLabels::initTestCase() {
    QVERIFY(dir_.isValid());
    tamion::print::installKoreanFontAliases();
    // The reference: the same records in a list file of the system's own.
    QList<fixtures::ListRow> rows;
    for (const QStringList& record : addressRecords())
        rows << fixtures::ListRow{true, {record[0], record[1], record[2]}};
    const QString listPath = dir_.filePath(QStringLiteral("주소록.adb"));
    fixtures::makeListFile(listPath, addressFields(), rows);
    DataLink link;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QVERIFY(list.wlOpenDataSource(listPath, dbListFile));
    expected_ = drawEveryRecord(list, design_);

    QCOMPARE(expected_.size(), 5);
    for (qsizetype i = 0; i < expected_.size(); ++i) {
        const QStringList& record = addressRecords()[i];
        QCOMPARE(expected_[i].texts, (QStringList{record[0] + " 귀하 " + record[2], record[1]}));
    }
    // Each label carries its own record: no two look alike, and none is blank.
    for (qsizetype i = 1; i < expected_.size(); ++i)
        QVERIFY(expected_[i].image != expected_[i - 1].image);
    QImage blank(expected_[0].image.size(), expected_[0].image.format());
    blank.fill(Qt::white);
    QVERIFY(expected_[0].image != blank);
}

void TestSameLabels::sameFiveLabelsFromEveryFormat_data() {
    addressformats::addRows();
}

void TestSameLabels::sameFiveLabelsFromEveryFormat() {
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, table);
    const QString path = dir_.filePath(fileName);
    addressformats::write(kind, path);

    DataLink link;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    chooser.table = table;
    ListLink list(link, prompter, chooser);
    QVERIFY(list.wlOpenDataSource(path, qint16(kind)));
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));

    const QList<Label> labels = drawEveryRecord(list, design_);
    QCOMPARE(labels.size(), expected_.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i].texts, expected_[i].texts);
        QVERIFY2(labels[i].image == expected_[i].image,
                 qPrintable(QStringLiteral("label %1 differs").arg(i + 1)));
    }
}

QTEST_MAIN(TestSameLabels)
#include "tst_same_labels.moc"
