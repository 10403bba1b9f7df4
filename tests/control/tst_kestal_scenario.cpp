// The control's day's work end to end, as a user does it in the window: harvest three pages from the
// loopback portal named by the setting, remove the duplicate, untick a range, save 거래처.kdb, import a CSV
// with a mapping, print the ticked entries; then the designer prints the same list file.

#include "../designer/print/PrintFixtures.h"
#include "SourceFixtures.h"
#include "TestPortal.h"
#include "WindowDriving.h"
#include "document/DesignFile.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"
#include "text/KoreanText.h"
#include "widgets/DataCommands.h"
#include "widgets/DataPage.h"
#include "widgets/FrmImport.h"
#include "widgets/KestalControl.h"
#include "widgets/PrintPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kestal;
using kestal::test::portalPageFile;

namespace {

// Used both for the address in the setting and for the portal's routes, so the two cannot drift
// apart.
const QString List = QStringLiteral("/sonadan/list");

// An empty result, as when pdftotext cannot run, also satisfies a check that a name is absent; the
// checks for names that must be present are what show the text was read.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// One long test whose steps build on each other: the entry counts and ticks left by one step are
// the starting point of the next, so adding or moving a step changes the numbers expected after
// it.
class KestalScenarioTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("CUPS_SERVER", "127.0.0.1:9"); // no printer: the control prints into a PDF file
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
        qputenv("KESTAL_HOME", dir_.filePath("kestal").toUtf8());
        // Comes after XDG_CONFIG_HOME is set, so that a setting kept under the configuration
        // directory lands in the temporary one.
        tamion::setSettingText("Kestal", "PortalPageAddress", portal_.base() + List);
        // Only this first page names its charset in the header. The other two are sent as plain
        // text/html, so their encoding has to be found without the header's help.
        portal_.route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_.route(List + "?posi=4", {portalPageFile("page2.html", false), "text/html"});
        portal_.route(List + "?posi=8", {portalPageFile("page3.html", true), "text/html"});
    }

    void harvestPruneSaveImportPrint() {
        // Stands in for the user's replies. A reply has to be queued before the click or trigger
        // that asks for it, since that call runs the command before the next line here is reached.
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));

        page.cboURL->setEditText(portal_.base() + List + "?posi=1");
        control.dataCommands()->mnSonadan()->trigger();
        // The harvest goes on after trigger() returns. The button being enabled again is the sign
        // that it has ended, and the wait keeps the event loop running meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(page.cmdGetData->isEnabled(), 20000);
        QCOMPARE(page.entryCount(), 9);

        prompter.queueAnswer(tamion::MsgResult::Ok);
        // Removing duplicates asks first, which uses up the Ok queued above; 9 entries become 8.
        QTest::mouseClick(page.cmdFilter.at(0), Qt::LeftButton);
        QCOMPARE(page.entryCount(), 8);
        // Rows count from 0, so 6 is the seventh of 8 entries. Unticking from there down takes two
        // and leaves 6 ticked.
        page.lstData->setCurrentRow(6); // 타파서점: "▽" unticks it and 하나약국
        QTest::mouseClick(page.cmdFilter.at(6), Qt::LeftButton);

        const QString kdb = dir_.filePath("거래처.kdb");
        prompter.queueFile(kdb);
        // Despite its name, this button saves the list: it takes the queued file name and reports
        // where it saved.
        QTest::mouseClick(page.cmdInet, Qt::LeftButton);
        QCOMPARE(prompter.shown().last().text, kdb + QStringLiteral(" 에 저장했습니다."));

        const QString csv = dir_.filePath("추가.csv");
        tamion::sources::fixtures::writeFile(csv,
                                             tamion::encodeCodePage949("한빛상사,02-9,대전광역시 서구\n"));
        // Must be set up before mnLocal is triggered, because the import window is modal and holds
        // up trigger() until it closes. A QVERIFY that fails in here leaves only the lambda, not
        // the test.
        kestal::test::onNextModal([](QWidget* modal) {
            auto* window = qobject_cast<FrmImport*>(modal);
            QVERIFY(window);
            // Column F1 goes to the first target and F3 to the fourth. F2, the telephone number,
            // is mapped nowhere and so is missing from the entry checked below.
            kestal::test::dropOn(window->lblSrcName.at(0), FieldMimeType, "F1");
            kestal::test::dropOn(window->lblSrcName.at(3), FieldMimeType, "F3");
            QTest::mouseClick(window->Command3, Qt::LeftButton);
        });
        prompter.queueFile(csv, 5);
        control.dataCommands()->mnLocal()->trigger();
        QCOMPARE(page.entryCount(), 9);
        // Six fields joined by semicolons, with only the first and fourth filled, just as they
        // were mapped.
        QCOMPARE(page.entries().last().text, QStringLiteral("한빛상사;;;대전광역시 서구;;"));
        // 8 entries less 2 unticked plus the imported one, which arrives ticked, makes 7, and they
        // fit on one sheet.
        QCOMPARE(control.printPanel()->lblPrintInfo->text(),
                 QStringLiteral("인쇄할 데이타 갯수 : 7(인쇄매수:1매)"));

        const QString printed = dir_.filePath("control.pdf");
        prompter.queueFile(printed);
        QTest::mouseClick(control.printPanel()->cmdPrint, Qt::LeftButton);
        const QString text = pdfText(printed);
        // Syllables such as 똠, 뷁 and 햏 are in code page 949 but not in the smaller KS X 1001 set,
        // so these names show that the whole path from page to PDF keeps them.
        for (const QString& name : {"가나상회", "똠방문구", "뷁햏미용실", "한빛상사", "대전광역시"})
            QVERIFY2(text.contains(name), qPrintable(name + u'\n' + text));
        for (const QString& unticked : {"타파서점", "하나약국"})
            QVERIFY2(!text.contains(unticked), qPrintable(unticked));

        // The designer opens the same file (every saved entry is to be printed) and prints it.
        drenvik::DesignDocument design;
        design.stock = printfixtures::addressStock();
        // The braces name fields of the list, to be filled in from the linked file when the design
        // is printed.
        design.Objects = {printfixtures::textObject(QStringLiteral("{#상호} {#주소1}"))};
        design.link = drenvik::DataLink{true, kdb, QStringLiteral(";PWD="), QStringLiteral("DATA1"), {}, 18};
        const QString ald = dir_.filePath("거래처.ald");
        QVERIFY(drenvik::writeDesignFile(ald, design));
        const QString designed = dir_.filePath("designer.pdf");
        QProcess drenvik;
        drenvik.start(QStringLiteral(DRENVIK_EXECUTABLE), {"--print", ald, "--pdf", designed});
        QVERIFY(drenvik.waitForFinished(120000));
        QVERIFY2(drenvik.exitCode() == 0, drenvik.readAllStandardError().constData());
        const QString designerText = pdfText(designed);
        // Here the two unticked names must appear. The list was saved before the CSV was imported,
        // so 한빛상사 is not looked for.
        for (const QString& name : {"가나상회", "타파서점", "하나약국"})
            QVERIFY2(designerText.contains(name), qPrintable(name + u'\n' + designerText));
    }

private:
    QTemporaryDir dir_;
    // Lives as long as the test object, so the address stored in initTestCase() still answers when
    // the harvest runs.
    kestal::test::TestPortal portal_;
};

// The full application is needed, because the test shows real widgets and clicks them.
QTEST_MAIN(KestalScenarioTest)
#include "tst_kestal_scenario.moc"
