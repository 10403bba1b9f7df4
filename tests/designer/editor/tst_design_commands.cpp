#include "../render/MapRecord.h"
#include "DialogDriving.h"
#include "EditorFixture.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/Geometry.h"
#include "document/session/ProgramFolders.h"
#include "lists/ListLink.h"
#include "print/Units.h"
#include "print/ui/frmPreView.h"
#include "render/LabelRenderer.h"
#include "stock/TemplateFiles.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

using namespace drenvik;
using namespace drenvik::test;

namespace {

const QString Shipped = QStringLiteral(TAMION_SHARE_DIR);

// What the template window asks: nothing of lists but their source.
class NoChoices : public ListChooser {
public:
    QString chooseTable(const QStringList&) override { return {}; }
    std::optional<TextFormat> chooseTextFormat() override { return std::nullopt; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

// The records of a list file marked for printing, in the list's order, as a renderer reads them.
QList<QList<QPair<QString, QVariant>>> printedRecords(const QString& listPath) {
    auto db = tamion::db::Database::open(listPath, {}, {.readOnly = true});
    auto records = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1] WHERE 인쇄선택 = TRUE"));
    QList<QList<QPair<QString, QVariant>>> result;
    for (; !records->eof(); records->moveNext()) {
        QList<QPair<QString, QVariant>> values;
        for (const tamion::db::FieldDef& field : records->fields())
            values.append({field.name, records->value(field.name)});
        result.append(values);
    }
    return result;
}

// Pixels that differ between two images inside a box.
int differingPixels(const QImage& a, const QImage& b, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

class TestDesignCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quickAddressLabelLinksTheSampleList();
    void quickAddressLabelWithoutItsFiles_data();
    void quickAddressLabelWithoutItsFiles();

private:
    std::unique_ptr<EditorHome> home_;
    QString appFolder_;
};

void TestDesignCommands::init() {
    home_ = std::make_unique<EditorHome>();
    appFolder_ = qEnvironmentVariable("TAMION_HOME");
    // The program folder as a first start makes it from the shipped data.
    QVERIFY(installShippedData(appFolder_, Shipped));
}

void TestDesignCommands::cleanup() {
    home_.reset();
}

// F7 and 확인 in the template window: the first address template, as a new design linked to the sample list,
// whose preview shows one label for each sample record with that record's name and address.
void TestDesignCommands::quickAddressLabelLinksTheSampleList() {
    NoChoices chooser;
    DesignWindowFixture f{QString()};
    ListLink list(f.state.doc.link, f.prompter, chooser);
    f.window->followLink(list);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    QString offered;
    whenModalOpens([&](QWidget* window) {
        auto* templates = window->findChild<QListWidget*>(QStringLiteral("lstPset"));
        offered = templates->currentItem()->text();
        click(window->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
    QTest::keyClick(f.window.get(), Qt::Key_F7);
    QCOMPARE(offered, templateFiles(appFolder_, AddressTemplateKind).first());
    QVERIFY2(f.prompter.shownTexts().isEmpty(), qPrintable(f.prompter.shownTexts().join(u'|')));

    const QString templatePath = templateFolder(appFolder_) + u'/' + offered;
    const DesignDocument shipped = readDesignFile(templatePath, true);
    QCOMPARE(f.state.doc.Objects.size(), shipped.Objects.size());
    QCOMPARE(f.state.doc.stock.Name, shipped.stock.Name);
    QVERIFY(f.state.doc.link.DataUsed);
    QCOMPARE(f.state.doc.link.DBType, qint16(dbListFile));
    QCOMPARE(QFileInfo(f.state.doc.link.DataDBPath), QFileInfo(addressListPath(appFolder_)));
    // A new design: saving asks for a name instead of overwriting the template.
    QCOMPARE(f.state.DesignPath, f.state.untitledDesignPath());
    QVERIFY(f.state.Modified);
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("주소록.adb"));

    const auto records = printedRecords(addressListPath(appFolder_));
    QVERIFY(records.size() >= 8);
    QImage page;
    bool previewed = false;
    float twipsPerPixel = 15;
    whenModalOpens([&](QWidget* window) {
        auto* preview = qobject_cast<frmPreView*>(window);
        QVERIFY(preview);
        page = preview->page();
        twipsPerPixel = float(tamion::print::twipsPerPixel(preview->logicalDpiX()));
        previewed = true;
        preview->reject();
    });
    f.window->command("mnuPreview")->trigger();
    QVERIFY(previewed && !page.isNull());

    // Each cell holds the label of its record: of the sample records drawn in that cell, its own is the one
    // that matches (the names and addresses differ from record to record).
    const LabelStock& stock = f.state.doc.stock;
    const auto cellOrigin = [&](int index) {
        const int col = index % stock.Cols, row = index / stock.Cols;
        return QPointF(
            roundHalfEven((stock.LeftMargin + (stock.HPitch + stock.Width) * col) * f.state.MmTwipsX),
            roundHalfEven((stock.TopMargin + (stock.VPitch + stock.Height) * row) * f.state.MmTwipsY));
    };
    const int cells = std::min<int>(records.size(), stock.Cols * stock.Rows);
    const auto drawn = [&](int cell, int record) {
        QImage image(page.size(), page.format());
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderTarget target;
        target.painter = &painter;
        target.PixelTwipsX = target.PixelTwipsY = twipsPerPixel;
        target.MmTwipsX = f.state.MmTwipsX;
        target.MmTwipsY = f.state.MmTwipsY;
        const MapRecord values(records.at(record));
        RenderData data;
        data.record = &values;
        data.dataUsed = true;
        data.runActive = true;
        const QPointF origin = cellOrigin(cell);
        wlDrawLabel(target, f.state.doc, data, -1, origin.x(), origin.y());
        return image;
    };
    for (int cell = 0; cell < cells; ++cell) {
        const QPointF origin = cellOrigin(cell) / twipsPerPixel;
        // Inside the cell's outline, which the preview draws and a label alone does not.
        const QRect inside =
            QRect(origin.toPoint(), QSize(int(stock.Width * f.state.MmTwipsX / twipsPerPixel),
                                          int(stock.Height * f.state.MmTwipsY / twipsPerPixel)))
                .adjusted(3, 3, -3, -3);
        int best = -1, bestDifference = INT_MAX;
        for (int record = 0; record < cells; ++record) {
            const int difference = differingPixels(page, drawn(cell, record), inside);
            if (difference < bestDifference) {
                bestDifference = difference;
                best = record;
            }
        }
        QCOMPARE(best, cell);
        QVERIFY2(bestDifference < inside.width() * inside.height() / 100,
                 qPrintable(QString::number(bestDifference)));
    }
}

void TestDesignCommands::quickAddressLabelWithoutItsFiles_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("messages");
    // The window still opens without templates; 확인 then names no file.
    QTest::newRow("no address template")
        << QStringLiteral("주소용*.ald")
        << QStringList{QStringLiteral("라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다."),
                       QStringLiteral("템플릿 파일을 선택하지 않았습니다.")};
    QTest::newRow("no sample list") << QStringLiteral("주소록.adb")
                                    << QStringList{QStringLiteral(
                                           "라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다.")};
}

// A missing template or list is said so, and the open design stays as it was.
void TestDesignCommands::quickAddressLabelWithoutItsFiles() {
    QFETCH(QString, removed);
    QFETCH(QStringList, messages);
    const QDir folder(templateFolder(appFolder_));
    for (const QString& name : folder.entryList({removed}, QDir::Files))
        QVERIFY(QFile::remove(folder.filePath(name)));
    const QString designPath = home_->writeDesign(QStringLiteral("내 라벨.ald"), sampleDesign());
    NoChoices chooser;
    DesignWindowFixture f(designPath);
    ListLink list(f.state.doc.link, f.prompter, chooser);
    f.window->followLink(list);
    const QList<DesignObject> before = f.state.doc.Objects;

    whenModalOpens([](QWidget* window) { click(window->findChild<QPushButton*>(QStringLiteral("cmdOK"))); });
    f.window->command("keyWizard")->trigger();
    QCOMPARE(f.prompter.shownTexts(), messages);
    for (const auto& shown : f.prompter.shown())
        QCOMPARE(shown.icon, tamion::MsgIcon::Error);
    QCOMPARE(f.state.DesignPath, designPath);
    QCOMPARE(f.state.doc.Objects.size(), before.size());
    QVERIFY(!f.state.doc.link.DataUsed);
    QVERIFY(!f.state.Modified);
}

QTEST_MAIN(TestDesignCommands)
#include "tst_design_commands.moc"
