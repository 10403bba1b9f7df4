/*
 * Drives the postal code windows through their widgets and checks what they show, store and copy.
 * A sample directory is built once; tests that change a directory work on a copy, while the others
 * read the shared one. A scripted prompter supplies the answers to message boxes and folder
 * choices and records what was shown, so nothing waits for a user. The finder passes a query to a
 * search service and lists the hits, and the manager edits the ZIP table behind its tree. The
 * choice between the two directories is a saved setting that lasts from one test to the next, so
 * tests that depend on it set it first.
 */
#include "ZipTestDirectory.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "postal/PostalChoice.h"
#include "postal/RoadDirectory.h"
#include "postal/ZipDirectory.h"
#include "postal/ZipWiz.h"
#include "postal/ui/frmPost.h"
#include "postal/ui/frmZipAdd.h"
#include "postal/ui/frmZipFinder.h"
#include "postal/ui/frmZipManager.h"
#include "prompt/ScriptedPrompter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

using namespace drenvik;

namespace {

// Returns the rows from top to bottom, so comparing the result also checks order and duplicates.
QStringList lines(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Direct children only. A node that has not been loaded yet gives an empty list.
QStringList childTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Counts on a handle of its own, apart from the one a window uses, so the number reflects what is
// stored in the file.
int rowsWithCode(const QString& path, const QString& code) {
    auto db = tamion::db::Database::open(path);
    auto rs = db->openRecordset(u"SELECT * FROM [ZIP] WHERE [ZIP0] = ?"_qs, {code});
    return rs->recordCount();
}

int allRows(const QString& path) {
    auto db = tamion::db::Database::open(path);
    return db->openTable(u"ZIP"_qs)->recordCount();
}

} // namespace

class TestZipWindows : public QObject {
    Q_OBJECT

    // A fresh copy of the sample directory for a test that changes it.
    QString freshDirectory() {
        // The counter gives each copy a new name, which matters because QFile::copy does not
        // overwrite. A failed copy returns an empty path, and callers check for it.
        const QString path = dir_.filePath(QStringLiteral("copy%1.mdb").arg(++copies_));
        return QFile::copy(sample_, path) ? path : QString();
    }

    // A System folder holding the sample ZIP.MDB and, when asked, the road-name directory imported beside it.
    QString systemFolder(bool withRoad) {
        const QString folder = dir_.filePath(QStringLiteral("system%1").arg(++copies_));
        QDir().mkpath(folder);
        const QString zipPath = folder + u"/ZIP.MDB"_qs;
        QFile::copy(sample_, zipPath);
        // The road directory goes where the windows look for it, at the path derived from ZIP.MDB.
        // Without it the folder has lot numbers only.
        if (withRoad) importRoadFiles(roadFilesIn(roadSample()), roadDirectoryBeside(zipPath));
        return zipPath;
    }
    static QString roadSample() { return QStringLiteral(TAMION_SOURCE_DIR "/data/postal/road"); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Has to come before the first test that saves a choice, or the user's own setting would
        // be read and changed.
        qputenv("XDG_CONFIG_HOME", dir_.filePath(u"config"_qs).toUtf8()); // the directory choice is a setting
        sample_ = dir_.filePath(u"ZIP.MDB"_qs);
        buildZipDirectory(readZipSource(ziptest::sampleSource()), sample_);
    }

    void finderListsWhatTheServiceFinds() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        // The finder is declared last and so destroyed first, while the service and the prompter
        // it was given still exist.
        frmZipFinder finder(zip, sample_, prompter);
        auto* address = finder.findChild<QLineEdit*>(u"txtAddr"_qs);
        auto* found = finder.findChild<QListWidget*>(u"lstZipFound"_qs);
        QVERIFY(address && found);
        // Being the default button is what lets Enter in the address box start the search.
        QVERIFY(finder.findChild<QPushButton*>(u"cmdFind"_qs)->isDefault());
        QVERIFY(!(finder.windowFlags() & Qt::WindowCloseButtonHint));
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));

        address->setText(u"강남구 청담동"_qs);
        QTest::keyClick(address, Qt::Key_Return); // Enter searches
        QCOMPARE(lines(found), (QStringList{ziptest::entry(u"135-130"_qs, u"서울 강남구 청담동"_qs),
                                            ziptest::entry(u"135-918"_qs, u"서울 강남구 청담동 1∼60"_qs),
                                            ziptest::entry(u"135-919"_qs, u"서울 강남구 청담동 61∼135"_qs)}));
        // The finder empties the service's list once the hits are in its own, so they do not turn
        // up again in the next search.
        QCOMPARE(zip.listCount(), 0);

        // An empty address is refused before any search, and the three hits of the last one stay
        // on show.
        address->clear();
        finder.search();
        QCOMPARE(prompter.shownTexts(), QStringList{u"주소를 입력해 주세요"_qs});
        QCOMPARE(prompter.shown().front().icon, tamion::MsgIcon::Error);
        QCOMPARE(found->count(), 3); // unchanged

        address->setText(u"강남구 없는동"_qs);
        finder.search();
        // The list does not stay empty after a failed search: it gets a line saying so, in
        // addition to the service's message.
        QCOMPARE(lines(found), QStringList{u"찾는 우편번호가 없습니다."_qs});
        QCOMPARE(prompter.shownTexts().last(), u"주소를 찾을 수 없습니다."_qs);
    }

    void finderShowsARowFoundTwiceOnce() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        frmZipFinder finder(zip, sample_, prompter);
        auto* address = finder.findChild<QLineEdit*>(u"txtAddr"_qs);
        auto* found = finder.findChild<QListWidget*>(u"lstZipFound"_qs);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        // 역삼타워 lies in 역삼1동: the town seek and the building seek both find it.
        address->setText(u"역삼"_qs);
        QTest::keyClick(address, Qt::Key_Return);
        const QString tower = ziptest::entry(u"135-912"_qs, u"서울 강남구 역삼1동 역삼타워"_qs);
        // The --find-zip command prints such a row twice; the finder drops the repeat.
        QCOMPARE(lines(found).count(tower), 1);
        // The row kept is the first one, so the tower stays among the 역삼1동 entries and does not
        // move to the end, where the building hits would come.
        QCOMPARE(lines(found),
                 (QStringList{ziptest::entry(u"135-510"_qs, u"서울 강남구 역삼1동"_qs),
                              ziptest::entry(u"135-911"_qs, u"서울 강남구 역삼1동 강남파이낸스빌딩"_qs),
                              tower, ziptest::entry(u"135-913"_qs, u"서울 강남구 역삼1동 600∼699"_qs),
                              ziptest::entry(u"135-511"_qs, u"서울 강남구 역삼2동"_qs),
                              ziptest::entry(u"135-914"_qs, u"서울 강남구 역삼2동 700∼760"_qs)}));
    }

    void finderSearchesRoadNames() {
        // Set before the finder is created, since the window opens with the saved choice already
        // selected.
        choosePostalDirectory(PostalDirectory::Road);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        frmZipFinder finder(zip, systemFolder(true), prompter);
        auto* directory = finder.findChild<QComboBox*>(u"cboDirectory"_qs);
        auto* address = finder.findChild<QLineEdit*>(u"txtAddr"_qs);
        auto* found = finder.findChild<QListWidget*>(u"lstZipFound"_qs);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        QCOMPARE(directory->currentText(), u"도로명주소 (우편번호 5자리)"_qs);

        address->setText(u"테헤란로 152"_qs);
        QTest::keyClick(address, Qt::Key_Return);
        QCOMPARE(lines(found),
                 QStringList{ziptest::entry(
                     u"06236"_qs, u"서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"_qs)});
        found->setCurrentRow(0);
        finder.findChild<QPushButton*>(u"cmdCopy"_qs)->click();
        // Only the part before the tab is copied. A road code has five characters, so a fixed
        // length of seven as in 135-130 would not do.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"06236"_qs);

        // The user goes back to the lot-number directory; the choice stays for the next time.
        QTest::keyClick(directory, Qt::Key_Down);
        // The choice is saved as soon as the selection changes, not when the window closes.
        QCOMPARE(chosenPostalDirectory(), PostalDirectory::Lot);
        address->setText(u"강남구 청담동"_qs);
        QTest::keyClick(address, Qt::Key_Return);
        // The search runs in the newly chosen directory, and its three hits replace the road-name
        // hit.
        QCOMPARE(found->count(), 3);
        QCOMPARE(found->item(0)->text(), ziptest::entry(u"135-130"_qs, u"서울 강남구 청담동"_qs));
        found->setCurrentRow(0);
        finder.copyCode();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"135-130"_qs);
        QVERIFY(prompter.shown().isEmpty());
    }

    void finderWithoutRoadDirectory() {
        // The saved choice points at a directory that systemFolder(false) does not provide, so the
        // finder has to fall back to lot numbers.
        choosePostalDirectory(PostalDirectory::Road);
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        frmZipFinder finder(zip, systemFolder(false), prompter);
        auto* directory = finder.findChild<QComboBox*>(u"cboDirectory"_qs);
        QCOMPARE(directory->currentIndex(), 1); // the lot-number directory
        auto* items = qobject_cast<QStandardItemModel*>(directory->model());
        // The road entry stays in the box but is disabled, which keeps the indexes the same in
        // both cases: 0 for road names, 1 for lot numbers.
        QVERIFY(!items->item(0)->isEnabled());
        QTest::keyClick(directory, Qt::Key_Up); // a disabled choice cannot be taken
        QCOMPARE(directory->currentIndex(), 1);
    }

    void managerImportsRoadNames() {
        // Starts from the other choice, so that the check for Road further down can only pass if
        // the import switched it.
        choosePostalDirectory(PostalDirectory::Lot);
        const QString zipPath = systemFolder(false);
        const QString roadPath = roadDirectoryBeside(zipPath);
        tamion::ScriptedPrompter prompter;
        frmZipManager manager(zipPath, prompter);
        auto* import = manager.findChild<QPushButton*>(u"cmdImportRoad"_qs);

        prompter.queueFolder(dir_.path()); // a folder without the files
        import->click();
        QCOMPARE(prompter.shownTexts(),
                 QStringList{
                     u"이 폴더에는 도로명주소 파일(rnaddrkor_*.txt, jibun_rnaddrkor_*.txt)이 없습니다."_qs});
        QVERIFY(!QFile::exists(roadPath));

        // Drops the message recorded so far; otherwise the check that cancelling shows nothing
        // would see the earlier one.
        prompter.clear();
        prompter.queueFolder(std::nullopt); // cancelled
        import->click();
        QVERIFY(prompter.shown().isEmpty());

        prompter.queueFolder(roadSample());
        import->click();
        QCOMPARE(
            prompter.shownTexts(),
            QStringList{
                u"도로명주소를 가져왔습니다. 우편번호 찾기가 도로명주소와 5자리 우편번호를 찾습니다."_qs});
        QCOMPARE(prompter.shown().front().title, u"도로명주소 가져오기"_qs);
        QVERIFY(QFile::exists(roadPath));
        // A successful import also selects the road directory, so the finder created below
        // searches it without further setup.
        QCOMPARE(chosenPostalDirectory(), PostalDirectory::Road);

        ZipWiz zip(prompter);
        frmZipFinder finder(zip, zipPath, prompter);
        // A lot number answered with a road address and a five-digit code shows that the imported
        // directory was used.
        finder.findChild<QLineEdit*>(u"txtAddr"_qs)->setText(u"역삼동 737"_qs);
        finder.search();
        QCOMPARE(lines(finder.findChild<QListWidget*>(u"lstZipFound"_qs)),
                 QStringList{ziptest::entry(
                     u"06236"_qs, u"서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"_qs)});
    }

    void finderWithoutDirectory() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        frmZipFinder finder(zip, dir_.filePath(u"missing/ZIP.MDB"_qs), prompter);
        finder.findChild<QLineEdit*>(u"txtAddr"_qs)->setText(u"청담동"_qs);
        finder.search();
        // Exactly one message: the missing directory is reported without a second one saying that
        // the address was not found. The list still gets its line for no result.
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(prompter.shownTexts().front().startsWith(u"DBPath 속성이"_qs));
        QCOMPARE(lines(finder.findChild<QListWidget*>(u"lstZipFound"_qs)),
                 QStringList{u"찾는 우편번호가 없습니다."_qs});
    }

    void finderCopiesTheCode() {
        tamion::ScriptedPrompter prompter;
        ZipWiz zip(prompter);
        frmZipFinder finder(zip, sample_, prompter);
        auto* found = finder.findChild<QListWidget*>(u"lstZipFound"_qs);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A known text to start from, so that a copy with nothing selected can be seen to leave
        // the clipboard alone.
        clipboard->setText(u"before"_qs);

        finder.findChild<QLineEdit*>(u"txtAddr"_qs)->setText(u"강남구 청담동"_qs);
        finder.search();
        finder.copyCode(); // nothing selected
        QCOMPARE(clipboard->text(), u"before"_qs);

        found->setCurrentRow(1);
        finder.findChild<QPushButton*>(u"cmdCopy"_qs)->click();
        QCOMPARE(clipboard->text(), u"135-918"_qs);

        finder.findChild<QLineEdit*>(u"txtAddr"_qs)->setText(u"강남구 없는동"_qs);
        finder.search();
        found->setCurrentRow(0);
        finder.copyCode();
        // The line for no result has no tab. Copying it puts its first seven characters on the
        // clipboard, as many as a code like 135-918 has.
        QCOMPARE(clipboard->text(), u"찾는 우편번호"_qs);
    }

    void managerLoadsTheTreeLazily() {
        tamion::ScriptedPrompter prompter;
        frmZipManager manager(sample_, prompter);
        QTreeWidget* tree = manager.tree();
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            roots << tree->topLevelItem(i)->text(0);
        // The provinces are there from the start, in a fixed order that is not alphabetical.
        QCOMPARE(roots, (QStringList{u"서울"_qs, u"인천"_qs, u"부산"_qs, u"대구"_qs, u"광주"_qs, u"대전"_qs,
                                     u"울산"_qs, u"강원"_qs, u"경기"_qs, u"경남"_qs, u"경북"_qs, u"전남"_qs,
                                     u"전북"_qs, u"제주"_qs, u"충남"_qs, u"충북"_qs, u"세종"_qs}));

        QTreeWidgetItem* seoul = manager.provinceNode(u"서울"_qs);
        QCOMPARE(seoul->childCount(), 0);
        // A district cannot be looked up before its province has been loaded, so tests select the
        // province first.
        QVERIFY(!manager.districtNode(u"서울강남구"_qs));
        // Making a node current is what loads its children, one level at a time: the districts
        // appear, but their entries do not.
        tree->setCurrentItem(seoul);
        QCOMPARE(childTexts(seoul), (QStringList{u"강남구"_qs, u"강동구"_qs, u"관악구"_qs, u"광진구"_qs,
                                                 u"서초구"_qs, u"영등포구"_qs, u"종로구"_qs, u"중구"_qs}));
        // Districts are keyed by province and district joined without a space, which keeps the 중구
        // of one city apart from that of another.
        QTreeWidgetItem* gangnam = manager.districtNode(u"서울강남구"_qs);
        QVERIFY(gangnam);
        QCOMPARE(gangnam->childCount(), 0);
        QCOMPARE(manager.provinceNode(u"경기"_qs)->childCount(), 0);

        tree->setCurrentItem(gangnam);
        QVERIFY(gangnam->childCount() > 40);
        // Two entries of one code: the second is keyed with a trailing "-".
        QCOMPARE(manager.entryNode(u"135-874"_qs)->text(0), u"개포1동 560∼569\t135-874"_qs);
        QCOMPARE(manager.entryNode(u"135-874-"_qs)->text(0), u"개포1동 640∼655\t135-874"_qs);
        // The sample has two rows with this code, so there is no third key with a second hyphen.
        QVERIFY(!manager.entryNode(u"135-874--"_qs));

        tree->setCurrentItem(manager.entryNode(u"135-874-"_qs));
        // The address line is the full address, four spaces and the code. The hyphen added to the
        // key does not appear in it.
        QCOMPARE(manager.addressLine(), u"서울 강남구 개포1동 640∼655    135-874"_qs);

        QTreeWidgetItem* sejong = manager.provinceNode(u"세종"_qs);
        tree->setCurrentItem(sejong);
        QCOMPARE(sejong->childCount(), 1); // a province without districts: one nameless district
        tree->setCurrentItem(sejong->child(0));
        QVERIFY(sejong->child(0)->childCount() >= 9);
        tree->setCurrentItem(sejong->child(0)->child(0));
        // The empty district leaves no extra space between the province and the town.
        QCOMPARE(manager.addressLine(), u"세종 도담동    339-001"_qs);
    }

    void managerFinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("town") << u"청담동"_qs << u"서울 강남구 청담동    135-130"_qs;
        QTest::newRow("building") << u"코엑스"_qs << u"서울 강남구 삼성동 코엑스    135-732"_qs;
        // The district is two words, 수원시 팔달구, and is still a single node.
        QTest::newRow("district of a city") << u"인계동"_qs << u"경기 수원시 팔달구 인계동    442-190"_qs;
    }
    void managerFinds() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        tamion::ScriptedPrompter prompter;
        frmZipManager manager(sample_, prompter);
        auto* box = manager.findChild<QLineEdit*>(u"txtZipFind"_qs);
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
        // Nothing was selected beforehand, so the search itself has to load the province and
        // district around the entry before it can select it.
        QCOMPARE(manager.addressLine(), address);
        // The node's text has the code after its tab, and the expected line ends with the code
        // after its last space; both must be the same.
        QCOMPARE(manager.tree()->currentItem()->text(0).section(u'\t', 1), address.section(u' ', -1));
        QVERIFY(prompter.shown().isEmpty());
    }

    void managerFindsNothing() {
        tamion::ScriptedPrompter prompter;
        frmZipManager manager(sample_, prompter);
        // An empty search is ignored without a message, while an unknown name is reported.
        manager.findEntry(QString());
        QVERIFY(prompter.shown().isEmpty());
        manager.findEntry(u"없는곳"_qs);
        QCOMPARE(prompter.shownTexts(), QStringList{u"찾는 주소가 없습니다."_qs});
        QCOMPARE(prompter.shown().front().title, u"주소 찾기"_qs);
    }

    void managerAdds() {
        const QString path = freshDirectory();
        QVERIFY(!path.isEmpty());
        const int before = allRows(path);
        tamion::ScriptedPrompter prompter;
        {
            frmZipManager manager(path, prompter);
            // The code alone decides: 135-130 is in use, so the entry is refused although its
            // building is new. The fields are province, district, town, building, lot and code.
            manager.addEntry(u"서울,강남구,청담동,다른건물,,135-130"_qs);
            QCOMPARE(prompter.shownTexts(), QStringList{u"이미 같은 우편번호가 등록되어 있습니다."_qs});
            QCOMPARE(prompter.shown().front().icon, tamion::MsgIcon::Information);
            QCOMPARE(prompter.shown().front().title, u"우편번호 추가 오류"_qs);

            manager.tree()->setCurrentItem(manager.provinceNode(u"서울"_qs));
            manager.tree()->setCurrentItem(manager.districtNode(u"서울강남구"_qs));
            manager.addEntry(u"서울,강남구,청담동,새빌딩,,135-990"_qs);
            QTreeWidgetItem* added = manager.entryNode(u"135-990"_qs);
            QVERIFY(added);
            QCOMPARE(added->text(0), u"청담동 새빌딩\t135-990"_qs);
            // The district was loaded already, so the new entry has to be put under it at once.
            QCOMPARE(added->parent(), manager.districtNode(u"서울강남구"_qs));

            // A district not loaded yet shows the new entry once it loads, with the others.
            manager.addEntry(u"부산,해운대구,우동,새아파트,(1∼3동),612-990"_qs);
            QVERIFY(!manager.entryNode(u"612-990"_qs));
            manager.tree()->setCurrentItem(manager.provinceNode(u"부산"_qs));
            manager.tree()->setCurrentItem(manager.districtNode(u"부산해운대구"_qs));
            QCOMPARE(manager.entryNode(u"612-990"_qs)->text(0), u"우동 새아파트 (1∼3동)\t612-990"_qs);
            // An entry from the original directory is there too, so adding to an unloaded district
            // did not make it count as loaded.
            QVERIFY(manager.entryNode(u"612-010"_qs));
            manager.addEntry(QString()); // cancelled
        }
        // Only the two accepted entries add rows. The refused one and the empty one, which stands
        // for a cancelled dialog, add none.
        QCOMPARE(allRows(path), before + 2);
        QCOMPARE(prompter.shown().size(), 1);
    }

    void managerDeletes() {
        const QString path = freshDirectory();
        QVERIFY(!path.isEmpty());
        const int before = allRows(path);
        tamion::ScriptedPrompter prompter;
        {
            frmZipManager manager(path, prompter);
            QTreeWidget* tree = manager.tree();
            manager.deleteSelected(); // nothing selected
            QVERIFY(prompter.shown().isEmpty());

            // Selected from the top down, since the entry's node exists only after its province
            // and then its district have been loaded.
            tree->setCurrentItem(manager.provinceNode(u"서울"_qs));
            tree->setCurrentItem(manager.districtNode(u"서울강남구"_qs));
            tree->setCurrentItem(manager.entryNode(u"135-874-"_qs));
            // Answers are queued before the call, because deleteSelected asks for confirmation
            // while it runs.
            prompter.queueAnswer(tamion::MsgResult::Cancel);
            manager.deleteSelected();
            QVERIFY(manager.entryNode(u"135-874-"_qs));

            prompter.queueAnswer(tamion::MsgResult::Ok);
            manager.deleteSelected();
            QCOMPARE(prompter.shown().last().text, u"삭제된 자료는 복구할 수 없습니다."_qs);
            QCOMPARE(prompter.shown().last().title, u"우편번호 삭제 확인"_qs);
            QCOMPARE(prompter.shown().last().buttons, tamion::MsgButtons::OkCancel);
            // The two entries share the code 135-874, so only the one selected may go, not both
            // rows of that code.
            QVERIFY(!manager.entryNode(u"135-874-"_qs));
            QVERIFY(manager.entryNode(u"135-874"_qs));

            // A province node leaves the tree only.
            tree->setCurrentItem(manager.provinceNode(u"제주"_qs));
            prompter.queueAnswer(tamion::MsgResult::Ok);
            manager.deleteSelected();
            QVERIFY(!manager.provinceNode(u"제주"_qs));
            // One of the 17 provinces is gone.
            QCOMPARE(tree->topLevelItemCount(), 16);
        }
        // The deleted entry accounts for the one missing row; removing the province node took none
        // from the table.
        QCOMPARE(allRows(path), before - 1);
        // The row the deleted entry showed is gone; its namesake stays.
        auto db = tamion::db::Database::open(path);
        auto rs = db->openRecordset(u"SELECT * FROM [ZIP] WHERE [ZIP0] = ?"_qs, {u"135-874"_qs});
        QCOMPARE(rs->recordCount(), 1);
        // The row that remains is the one with lot 560∼569, so the deletion told the two rows
        // apart by more than their code.
        QCOMPARE(rs->value(u"ZIP5"_qs).toString(), u"560∼569"_qs);
        QVERIFY(rowsWithCode(path, u"690-010"_qs) == 1);
    }

    void addDialogJoinsItsValues() {
        // Scheduled before NewZip is called, because that call does not return until the dialog
        // closes. The dialog's own event loop runs this function, which fills in the fields and
        // ends it.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<frmZipAdd*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* province = dialog->findChild<QComboBox*>(u"cboZipAdd"_qs);
            QCOMPARE(province->currentText(), u"서울"_qs);
            // As many provinces as the manager's tree has at its top level.
            QCOMPARE(province->count(), 17);
            province->setCurrentText(u"경기"_qs);
            const QStringList values = {u"수원시 팔달구"_qs, u"인계동"_qs, QString(), u"1∼20"_qs,
                                        u"442-191"_qs};
            for (int i = 0; i < 5; ++i)
                dialog->findChild<QLineEdit*>(QStringLiteral("txtZipAdd%1").arg(i))->setText(values[i]);
            dialog->findChild<QPushButton*>(u"cmdOk"_qs)->click();
        });
        // The province comes first, then the five fields in order. The building was left empty and
        // keeps its place as two commas in a row, so the later fields do not shift. This is the
        // format addEntry takes.
        QCOMPARE(frmZipAdd::NewZip(), u"경기,수원시 팔달구,인계동,,1∼20,442-191"_qs);

        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<frmZipAdd*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(u"txtZipAdd0"_qs)->setText(u"강남구"_qs);
            dialog->findChild<QPushButton*>(u"cmdCancel"_qs)->click();
        });
        // Cancelling gives an empty string even though a field was filled in, and addEntry ignores
        // an empty string.
        QCOMPARE(frmZipAdd::NewZip(), QString());
    }

    void guideWindowShowsThePage() {
        const QString page = QStringLiteral(TAMION_SOURCE_DIR "/data/우체국안내/우체국이용안내.html");
        frmPost post(page);
        // The page is loaded by the constructor, without a call to showGuide. Clearing the browser
        // first makes sure that the second check sees a page loaded again.
        QVERIFY(post.browser()->toPlainText().contains(u"사서함"_qs));
        post.browser()->clear();
        post.showGuide();
        QVERIFY(post.browser()->toPlainText().contains(u"우편번호"_qs));
    }

private:
    QTemporaryDir dir_;
    // Path of the shared sample directory. Tests that add or delete entries use freshDirectory,
    // since a change here would reach the tests that follow.
    QString sample_;
    // Shared by freshDirectory and systemFolder and only ever increased, so their names do not
    // repeat within a run.
    int copies_ = 0;
};

// Widgets need a QApplication, so unlike the other postal tests this one cannot use the main
// function without a GUI.
QTEST_MAIN(TestZipWindows)
#include "tst_zip_windows.moc"
