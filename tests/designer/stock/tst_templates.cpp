/*
 * Checks the design templates in the shipped folder together with the sample address list they
 * draw on. templateFiles supplies the file names, each design is read with readDesignFile, and its
 * field references are compared with the columns of the list's DATA1 table. Each design is also
 * rendered into an image once per record to see that no ink leaves the label cell. The last test
 * drives the real selection window on a temporary copy of the folder and then reads the chosen
 * design and its list.
 */
#include "../render/MapRecord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "print/FontAliases.h"
#include "prompt/ScriptedPrompter.h"
#include "render/LabelRenderer.h"
#include "stock/TemplateFiles.h"
#include "stock/ui/frmSelLabel.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace drenvik;

namespace {

const QString Shipped = QStringLiteral(TAMION_SHARE_DIR);

// Returns the column names of DATA1 in the address list at this path, opened read-only so that the
// shipped file stays as it is.
QStringList listFields(const QString& listPath) {
    auto db = tamion::db::Database::open(listPath, {}, {.readOnly = true});
    QStringList names;
    for (const tamion::db::FieldDef& f : db->tableDef(QStringLiteral("DATA1")).fields)
        names << f.name;
    return names;
}

// Field names a design's objects read: "{#name}" in text, "{#name" (no closing brace) in a postal barcode.
QStringList fieldsUsed(const DesignDocument& doc) {
    // A barcode holding "{#우편번호" gives 우편번호 by dropping its first two characters; the pattern does
    // not match it because the closing brace is missing. A name used by several objects appears
    // several times, which does no harm to the contains checks of the caller.
    QStringList names;
    static const QRegularExpression code(QStringLiteral("\\{#([^}]+)\\}"));
    for (const DesignObject& o : doc.Objects) {
        if (o.Type == otPostalBarcode && o.Cont.startsWith(QStringLiteral("{#"))) names << o.Cont.mid(2);
        for (const QRegularExpressionMatch& m : code.globalMatch(o.Cont))
            names << m.captured(1);
    }
    return names;
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void shippedTemplatesByKind_data();
    void shippedTemplatesByKind();
    void everyTemplateReadsAndUsesItsListFields_data();
    void everyTemplateReadsAndUsesItsListFields();
    void everyTemplatePrintsInsideItsCells_data();
    void everyTemplatePrintsInsideItsCells();
    void chosenAddressTemplateOpensWithItsList();
};

// Gives the allowed number of files for each template kind. The first three kinds must have none;
// for the other two the lower bound is the real condition, and 100 is only a generous ceiling.
void TestTemplates::shippedTemplatesByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");
    QTest::newRow("com_") << 0 << 0 << 0;
    QTest::newRow("hum_") << 1 << 0 << 0;
    QTest::newRow("lk_") << 2 << 0 << 0;
    QTest::newRow("주소용") << 3 << 3 << 100;
    QTest::newRow("바코드") << 4 << 2 << 100;
}

void TestTemplates::shippedTemplatesByKind() {
    QFETCH(int, kind);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
    const int count = templateFiles(Shipped, kind).size();
    QVERIFY(count >= atLeast);
    QVERIFY(count <= atMost);
}

void TestTemplates::everyTemplateReadsAndUsesItsListFields_data() {
    QTest::addColumn<QString>("file");
    // One row per file, so a new template in the folder is tested without a change here. The lower
    // bound in shippedTemplatesByKind keeps kind 4 from passing with no files at all.
    for (int kind : {AddressTemplateKind, 4})
        for (const QString& name : templateFiles(Shipped, kind))
            QTest::newRow(qPrintable(name)) << name;
}

void TestTemplates::everyTemplateReadsAndUsesItsListFields() {
    QFETCH(QString, file);
    AppState state;
    state.AppFolder = Shipped;
    // Read without the second argument, the design keeps its link to the list, which the checks on
    // doc.link below depend on.
    state.doc = readDesignFile(templateFolder(Shipped) + u'/' + file);
    const DesignDocument& doc = state.doc;
    QVERIFY(!doc.Objects.isEmpty());
    QVERIFY(doc.stock.Cols >= 2 && doc.stock.Rows >= 7);
    QCOMPARE(doc.stock.PageWidth, 210.0f);
    QVERIFY(doc.stock.Name.startsWith(QStringLiteral("L71")));
    QVERIFY(doc.link.DataUsed);
    // The design stores the bare file name of its list, so the folder has to be put in front of it
    // before the list can be opened.
    QCOMPARE(doc.link.DataDBPath, QStringLiteral("주소록.adb"));
    QCOMPARE(doc.link.DataTblName, QStringLiteral("DATA1"));
    const QStringList available = listFields(templateFolder(Shipped) + QStringLiteral("/주소록.adb"));
    const QStringList used = fieldsUsed(doc);
    QVERIFY(used.contains(QStringLiteral("우편번호")) && used.contains(QStringLiteral("이름")));
    // Each field that an object reads has to exist in the list; the message names the one that
    // does not.
    for (const QString& name : used)
        QVERIFY2(available.contains(name), qPrintable(name));
}

void TestTemplates::everyTemplatePrintsInsideItsCells_data() {
    everyTemplateReadsAndUsesItsListFields_data();
}

// Each record of the sample list printed into one cell with a 10 mm border round it: nothing may be drawn on
// the border, where the neighbouring labels or the page's edge are.
void TestTemplates::everyTemplatePrintsInsideItsCells() {
    QFETCH(QString, file);
    tamion::print::installKoreanFontAliases(); // the faces a print run draws with
    const DesignDocument design = readDesignFile(templateFolder(Shipped) + u'/' + file, true);
    const LabelStock& stock = design.stock;
    constexpr int Dpi = 150;
    // A twip is 1/1440 inch, so at 150 dots per inch a pixel is 9.6 twips. A millimetre is 150 /
    // 25.4 = 5.91 pixels, which makes the 10 mm border 59 pixels wide.
    constexpr double TwipsPerPixel = 1440.0 / Dpi;
    const double pixelsPerMm = Dpi / 25.4;
    const int border = qRound(10 * pixelsPerMm);
    // One pixel of slack for the rounding of the cell's own edges.
    const QRect cell =
        QRect(border, border, qRound(stock.Width * pixelsPerMm), qRound(stock.Height * pixelsPerMm))
            .adjusted(-1, -1, 1, 1);

    const QString listPath = templateFolder(Shipped) + QStringLiteral("/주소록.adb");
    const QStringList fields = listFields(listPath);
    auto list = tamion::db::Database::open(listPath, {}, {.readOnly = true});
    auto records = list->openRecordset(QStringLiteral("SELECT * FROM [DATA1]"));
    int printed = 0;
    for (; !records->eof(); records->moveNext(), ++printed) {
        QList<QPair<QString, QVariant>> values;
        for (const QString& field : fields)
            values.append({field, records->value(field)});
        // RenderData keeps only a pointer to the record, so the record has to live until the
        // drawing of this pass is done.
        const MapRecord record(values);
        RenderData data;
        data.record = &record;
        data.dataUsed = true;
        data.runActive = true;

        QImage page(cell.size() + QSize(2 * border, 2 * border), QImage::Format_RGB32);
        page.fill(Qt::white);
        // QPainter scales point-sized text by the resolution of the image. It has to agree with
        // Dpi, or the text would come out in a different size from the cell.
        page.setDotsPerMeterX(qRound(Dpi / 0.0254));
        page.setDotsPerMeterY(qRound(Dpi / 0.0254));
        {
            // The painter ends with this block, so the drawing is finished before the pixels are
            // examined.
            QPainter painter(&page);
            RenderTarget target;
            target.painter = &painter;
            target.PixelTwipsX = target.PixelTwipsY = float(TwipsPerPixel);
            target.printing = true;
            // The label's origin is given in twips: 59 pixels of border times 9.6 is 566.4 on both
            // axes.
            wlDrawLabel(target, design, data, -1, border * TwipsPerPixel, border * TwipsPerPixel);
        }
        // Grows to the smallest rectangle around all pixels outside the cell that are not pure
        // white, so even a faint antialiased edge counts. It stays null when there are none.
        QRect inkOutside;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (!cell.contains(x, y) && page.pixel(x, y) != qRgb(255, 255, 255))
                    inkOutside |= QRect(x, y, 1, 1);
        QVERIFY2(inkOutside.isNull(),
                 qPrintable(QStringLiteral("record %1: ink at %2,%3 %4x%5 outside the cell %6x%7")
                                .arg(printed + 1)
                                .arg(inkOutside.x())
                                .arg(inkOutside.y())
                                .arg(inkOutside.width())
                                .arg(inkOutside.height())
                                .arg(cell.width())
                                .arg(cell.height())));
    }
    // An empty list would skip the loop and pass without having drawn anything.
    QVERIFY(printed > 0);
}

void TestTemplates::chosenAddressTemplateOpensWithItsList() {
    QTemporaryDir app;
    QDir(app.path()).mkpath(QStringLiteral("Template"));
    // The whole folder is copied, address list included, because that list is opened below without
    // the read-only option.
    for (const QString& name : QDir(templateFolder(Shipped)).entryList(QDir::Files))
        QVERIFY(QFile::copy(templateFolder(Shipped) + u'/' + name,
                            app.filePath(QStringLiteral("Template/") + name)));

    AppState state;
    state.AppFolder = app.path();
    tamion::ScriptedPrompter prompter;
    SelLabelContext context{app.path(), state.doc.stock, state.ShadowOffset, 15, prompter};
    // Has to be queued before SelTemplate, which does not return while its modal window is open;
    // the window's own event loop then runs this function. Without a window qFatal ends the run.
    // OK is clicked even if the name is not matched exactly once, and the comparison of the chosen
    // path then judges the result.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<frmSelLabel*>(QApplication::activeModalWidget());
        if (!form) qFatal("the template window is not showing");
        auto* list = form->findChild<QListWidget*>(QStringLiteral("lstPset"));
        const auto found = list->findItems(QStringLiteral("주소용 큰글씨.ald"), Qt::MatchExactly);
        if (found.size() == 1) list->setCurrentItem(found.first());
        form->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    const QString chosen = SelTemplate(AddressTemplateKind, context);
    QCOMPARE(chosen, app.path() + QStringLiteral("/Template/주소용 큰글씨.ald"));
    QVERIFY(prompter.shown().isEmpty());

    // The caller opens the template unlinked, then links it to the template folder's address list.
    state.doc = readDesignFile(chosen, true);
    // The second argument of readDesignFile makes the difference: the same kind of file read
    // without it has DataUsed set.
    QVERIFY(!state.doc.link.DataUsed);
    QCOMPARE(state.doc.stock.Cols, qint16(2));
    QCOMPARE(state.doc.stock.Rows, qint16(7));
    QCOMPARE(state.doc.stock.Width, 99.1f);
    auto list = tamion::db::Database::open(app.filePath(QStringLiteral("Template/주소록.adb")));
    auto records = list->openRecordset(QStringLiteral("SELECT * FROM [DATA1] WHERE 인쇄선택 = TRUE"));
    QCOMPARE(records->recordCount(), 8);
    QCOMPARE(records->value(QStringLiteral("이름")).toString(), QStringLiteral("김민준"));
    QCOMPARE(records->value(QStringLiteral("우편번호")).toString(), QStringLiteral("110-054"));
    QCOMPARE(records->value(QStringLiteral("인쇄매수")).toInt(), 1);
}

// The selection window is made of widgets, so this test needs a full QApplication.
QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
