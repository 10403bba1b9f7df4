// The data page as a user drives it: fetching from the loopback portal through the menu, the history of the
// address box, stopping, the list commands with their questions, and saving the list as a list file.

#include "TestPortal.h"
#include "core/DataFile.h"
#include "core/Harvester.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"
#include "widgets/DataCommands.h"
#include "widgets/DataPage.h"
#include "widgets/KestalControl.h"
#include "widgets/PrintPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kestal;
using kestal::test::PortalPage;
using kestal::test::portalPageFile;

namespace {

// Drives a whole KestalControl against a local portal and reads the outcome from the page's
// widgets. An address typed into the box goes through the menu action to the harvester, whose
// pages become entries in the list; the list commands then prune or tick those entries, and the
// save command writes them to a file. Questions and file choices go to a scripted prompter, so an
// answer must be queued before the click that needs it. Settings and files live in a temporary
// home, and that home and the portal are renewed before each test.
const QString List = QStringLiteral("/sonadan/list");

// Returns the names of all entries, not just the ticked ones: an unticked entry gets a "-" at its
// end, so one comparison checks order, names and ticks together.
QStringList tickedNames(const DataPage& page) {
    QStringList names;
    for (const DataLine& line : page.entries())
        names << line.value(1) + (line.ticked ? "" : "-");
    return names;
}

} // namespace

class KestalDataPageTest : public QObject {
    Q_OBJECT

private slots:
    // The environment variables come first, so that the setting written below and the control
    // built later in each test find the temporary folders. The portal must exist before its base
    // address can be stored as the setting.
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("KESTAL_HOME", home_->filePath("kestal").toUtf8());
        qputenv("XDG_CONFIG_HOME", home_->filePath("config").toUtf8());
        portal_ = std::make_unique<kestal::test::TestPortal>();
        tamion::setSettingText("Kestal", "PortalPageAddress", portal_->base() + List);
        portal_->route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_->route(List + "?posi=4", {portalPageFile("page2.html", false), "text/html"});
        portal_->route(List + "?posi=8", {portalPageFile("page3.html", true), "text/html"});
    }

    // Harvest three pages through "가져오기 ▼" → "소나단 웹 데이타", remove the duplicate, untick from the
    // fifth on, remove the ticked ones, save what is left.
    void harvestPruneAndSave() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        DataCommands& commands = *control.dataCommands();
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        // With an empty list there is nothing to save, and without a harvest running there is
        // nothing to stop; button 8 is the stop button.
        QVERIFY(!page.cmdInet->isEnabled());
        QVERIFY(!page.cmdFilter.at(8)->isEnabled());

        const QString address = portal_->base() + List + "?posi=1";
        page.cboURL->setEditText(address);
        QTest::mouseClick(page.cmdGetData, Qt::LeftButton);
        QTRY_VERIFY(commands.MnuPopData()->isVisible());
        // The menu is closed by hand and its action triggered directly, because an open popup
        // would take the mouse clicks that follow.
        commands.MnuPopData()->hide();
        commands.mnSonadan()->trigger();
        // No events have been processed since the trigger, so the buttons must switch at once. The
        // fetch button coming back on is then the sign that the harvest has ended.
        QVERIFY(!page.cmdGetData->isEnabled());
        QVERIFY(page.cmdFilter.at(8)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(page.cmdGetData->isEnabled(), 20000);
        QCOMPARE(page.entryCount(), 9);
        QCOMPARE(page.lblDataCount->text(), QStringLiteral("9개의 데이타를 가져왔습니다."));
        // The address just used has entered the history, once.
        QCOMPARE(page.cboURL->count(), 1);
        QCOMPARE(page.cboURL->itemText(0), address);
        QCOMPARE(control.printPanel()->lblPrintInfo->text(),
                 QStringLiteral("인쇄할 데이타 갯수 : 9(인쇄매수:1매)"));

        // The question is answered during the click, so the answer has to be waiting already. Of
        // the 9 entries one is a duplicate, which leaves 8.
        prompter.queueAnswer(tamion::MsgResult::Ok);
        QTest::mouseClick(page.cmdFilter.at(0), Qt::LeftButton);
        QCOMPARE(prompter.shown().last().text, QStringLiteral("중복된 데이타를 목록에서 제거합니다."));
        QCOMPARE(prompter.shown().last().title, QStringLiteral("데이타 삭제 확인"));
        QCOMPARE(page.lblDataCount->text(), QStringLiteral("1개 데이타 걸러냄, 8개 데이타 남음"));

        // The fifth entry current: "▽" unticks it and the rest.
        page.lstData->setCurrentRow(4);
        // Row 4 is the fifth entry, so rows 4 to 7 lose their tick and four of eight stay to be
        // printed.
        QTest::mouseClick(page.cmdFilter.at(6), Qt::LeftButton);
        QCOMPARE(tickedNames(page), (QStringList{"가나상회", "다라식당", "똠방문구", "사아꽃집", "자차카페-",
                                                 "뷁햏미용실-", "타파서점-", "하나약국-"}));
        QCOMPARE(page.lstData->currentRow(), 4);
        QCOMPARE(control.printPanel()->lblPrintInfo->text(),
                 QStringLiteral("인쇄할 데이타 갯수 : 4(인쇄매수:1매)"));

        // Cancelling the question removes nothing; OK removes the four ticked entries.
        prompter.queueAnswer(tamion::MsgResult::Cancel);
        QTest::mouseClick(page.cmdFilter.at(7), Qt::LeftButton);
        QCOMPARE(page.entryCount(), 8);
        prompter.queueAnswer(tamion::MsgResult::Ok);
        QTest::mouseClick(page.cmdFilter.at(7), Qt::LeftButton);
        QCOMPARE(page.lblDataCount->text(), QStringLiteral("4개 데이타 걸러냄, 4개 데이타 남음"));
        QCOMPARE(tickedNames(page), (QStringList{"자차카페-", "뷁햏미용실-", "타파서점-", "하나약국-"}));
        QVERIFY(!page.cmdFilter.at(7)->isEnabled()); // nothing ticked, nothing to remove

        QTest::mouseClick(page.cmdFilter.at(1), Qt::LeftButton); // 전체선택
        QCOMPARE(tickedNames(page), (QStringList{"자차카페", "뷁햏미용실", "타파서점", "하나약국"}));
        QVERIFY(page.cmdFilter.at(7)->isEnabled());
        QCOMPARE(page.lstData->currentRow(), 0);

        const QString kdb = home_->filePath("거래처.kdb");
        prompter.queueFile(kdb);
        QTest::mouseClick(page.cmdInet, Qt::LeftButton);
        QCOMPARE(prompter.shown().last().text, kdb + QStringLiteral(" 에 저장했습니다."));
        QString error;
        // The password is spelled out here and must stay the one the save command uses, or the
        // file cannot be read back.
        const auto saved = readDataFile(kdb, QStringLiteral("vorquix"), error);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(saved->size(), 4);
        QCOMPARE(saved->first().text, page.entries().first().text);
    }

    void stopDuringTheHarvest() {
        // Takes the place of the normal second page set in init, so that the harvest is still
        // waiting for an answer when the stop button is clicked.
        portal_->route(List + "?posi=4",
                       {portalPageFile("page2.html", false), "text/html", PortalPage::Behaviour::Stall});
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        connect(&control.dataCommands()->harvester(), &Harvester::pageRequested, this, [&](const QUrl& url) {
            // The click is delayed by 100 ms so that it comes from the event loop, after the
            // signal has returned, and not from inside the harvester's own call.
            if (url.query() == "posi=4") QTimer::singleShot(100, page.cmdFilter.at(8), &QPushButton::click);
        });
        page.appendEntries({{"앞서 가져온 것;;;;;", true}}); // a new harvest starts a new list
        page.cboURL->setEditText(portal_->base() + List + "?posi=1");
        control.dataCommands()->mnSonadan()->trigger();
        // The old entry is gone before the first page can arrive, as no events have run yet.
        QCOMPARE(page.entryCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(page.cmdGetData->isEnabled(), 20000);
        // Stopping keeps what has already come in: the three entries of the first page.
        QCOMPARE(page.entryCount(), 3);
        QCOMPARE(page.lblDataCount->text(), QStringLiteral("3개의 데이타를 가져왔습니다."));
        QVERIFY(!page.cmdFilter.at(8)->isEnabled());
    }

    void addressOutsideThePortal() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        control.dataCommands()->mnSonadan()->trigger(); // the box still holds its prompt
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().text, QStringLiteral("먼저 URL을 입력하세요"));
        QCOMPARE(prompter.shown().last().icon, tamion::MsgIcon::None);
        QVERIFY(page.cmdGetData->isEnabled());
        // An address that is turned down does not enter the history, and the check below shows
        // that no request was sent for it.
        QCOMPARE(page.cboURL->count(), 0);
        QVERIFY(portal_->requests().isEmpty());
    }

    // A value holding ";" cannot be saved: the save says so and writes nothing.
    void shiftedEntryIsNotSaved() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        // The list accepts the entry with its seven values; it is only refused when it is saved.
        page.appendEntries({{"가;나;도매;02;서울;;", true}});
        const QString kdb = home_->filePath("shifted.kdb");
        prompter.queueFile(kdb);
        QTest::mouseClick(page.cmdInet, Qt::LeftButton);
        QVERIFY(prompter.shown().last().text.startsWith(QStringLiteral("1번째 데이타는 값이 7개여서")));
        QCOMPARE(prompter.shown().last().icon, tamion::MsgIcon::Error);
        QVERIFY(!QFile::exists(kdb));
    }

private:
    // Also holds the files the tests save, so they vanish when init replaces the folder.
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<kestal::test::TestPortal> portal_;
};

QTEST_MAIN(KestalDataPageTest)
#include "tst_kestal_data_page.moc"
