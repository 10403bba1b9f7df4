// File import as a user does it: "파일 가져오기..." → the open dialog's kind → (for a table of several) the
// table choice → frm_Import's mapping by dragging and by "추가 ▷" → the entries appended to the data list.
// Each kind is read from a real file made by the format's own tool or by the engine.

#include "SourceFixtures.h"
#include "WindowDriving.h"
#include "core/DataFile.h"
#include "core/ImportFile.h"
#include "db/Database.h"
#include "prompt/ScriptedPrompter.h"
#include "text/KoreanText.h"
#include "widgets/DataCommands.h"
#include "widgets/DataPage.h"
#include "widgets/FrmImport.h"
#include "widgets/FrmSelList.h"
#include "widgets/KestalControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kestal;
using kestal::test::dropOn;
using kestal::test::onNextModal;
namespace fixtures = tamion::sources::fixtures;

namespace {

// Row texts from top to bottom, so comparing them checks the order too.
QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QStringList entryTexts(const DataPage& page) {
    QStringList result;
    for (const DataLine& line : page.entries())
        result << line.text;
    return result;
}

} // namespace

// The menu action and the dialogs block until their window closes. Each test therefore prepares
// the answers first, a queued file for the open dialog and an onNextModal handler for a window,
// and triggers the import last.
class KestalImportTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Replacing the folder deletes the one of the test before. The variables are set before
        // any control exists, so each test starts with empty settings.
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("KESTAL_HOME", home_->filePath("kestal").toUtf8());
        qputenv("XDG_CONFIG_HOME", home_->filePath("config").toUtf8());
    }

    // The control's own list file: every record at once, no window; importing twice appends.
    void listFileWithoutWindow() {
        const QString kdb = path("saved.kdb");
        // writeDataFile gives a value that tests true on failure, hence the negation.
        QVERIFY(!writeDataFile(kdb,
                               {{"가나상회;도매;02-1;서울;1층;135-080", false},
                                {"다라식당;한식;051-2;부산;;", true},
                                {"마바문구;;031-3;수원;;", true}},
                               "vorquix"));
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        for (int round = 1; round <= 2; ++round) {
            // The filter number of the dialog counts from 1, while the kind passed to MapField
            // counts from 0: the list file is 1 here and 0 in openingErrors, comma-separated text
            // 5 and 4.
            prompter.queueFile(kdb, 1);
            control.dataCommands()->mnLocal()->trigger();
            // 3 after the first round and 6 after the second: the same file is added again, not
            // merged or replaced.
            QCOMPARE(page.entryCount(), 3 * round);
            QCOMPARE(page.lblDataCount->text(),
                     QStringLiteral("%1개의 데이타를 가져왔습니다.").arg(3 * round));
        }
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(prompter.fileRequests().first().title, QStringLiteral("목록 파일 열기"));
        QCOMPARE(prompter.fileRequests().first().filter, importFilter());
        QCOMPARE(page.entries().last().text, QStringLiteral("마바문구;;031-3;수원;;"));
        QCOMPARE(page.cboURL->currentText(), kdb);
        // The file was opened twice but is listed once.
        QCOMPARE(page.cboURL->count(), 1);
    }

    // Comma-separated text without a header: F1, F2, F3 are offered; F1 dragged onto 상호(이름), F3 put on
    // 주소1 with "추가 ▷": only those two values fill. A value with ";" shifts the later ones.
    void csvMappedByDragAndButton() {
        const QString csv = path("list.csv");
        // Written in code page 949, so the Korean values also check how the text reader decodes
        // the file. The second record has a ";" inside its name.
        fixtures::writeFile(csv,
                            tamion::encodeCodePage949(
                                "가나상회,02-1,서울 강남구\n다라;식당,051-2,부산 중구\n마바문구,,수원\n"));
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        DataPage& page = *control.dataPage();
        // An entry that is already there shows that the import appends behind it.
        page.appendEntries({{"기존;;;;;", true}});
        onNextModal([](QWidget* modal) {
            auto* window = qobject_cast<FrmImport*>(modal);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("가져오기"));
            QCOMPARE(texts(window->lstDstField), (QStringList{"F1", "F2", "F3"}));
            QCOMPARE(window->currentRow(), -1);
            // A failing check returns from this lambda at once. Without the guard the window would
            // stay open and trigger() below would not return.
            auto closeAtEnd = qScopeGuard([window] { window->reject(); });
            // The dropped data is the field's name, and the label it falls on decides the row.
            dropOn(window->lblSrcName.at(0), FieldMimeType, "F1");
            QCOMPARE(window->lblSrcName.at(0)->text(), QStringLiteral("F1"));
            // "추가 ▷" needs a current row and a chosen field; "◁ 삭제" a current row with a field.
            const auto buttons = [window] {
                return QString::number(window->cmdMap.at(0)->isEnabled()) +
                       QString::number(window->cmdMap.at(1)->isEnabled());
            };
            // Row 0 now has a field, yet "◁ 삭제" stays off: a drop assigns the field without making
            // its row the current one.
            QCOMPARE(buttons(), QStringLiteral("00"));
            // Row 3 is 주소1. It becomes current, but no field is chosen in the list and the row
            // holds none, so both buttons stay off.
            QTest::mouseClick(window->lblSrcName.at(3), Qt::LeftButton);
            QCOMPARE(window->currentRow(), 3);
            QCOMPARE(buttons(), QStringLiteral("00"));
            // The viewport receives the mouse in an item view, and visualItemRect gives its
            // rectangle in the viewport's coordinates.
            QTest::mouseClick(window->lstDstField->viewport(), Qt::LeftButton, {},
                              window->lstDstField->visualItemRect(window->lstDstField->item(2)).center());
            QCOMPARE(buttons(), QStringLiteral("10"));
            QTest::mouseClick(window->cmdMap.at(0), Qt::LeftButton);
            QCOMPARE(window->lblSrcName.at(3)->text(), QStringLiteral("F3"));
            QCOMPARE(buttons(), QStringLiteral("11"));
            QTest::mouseClick(window->cmdMap.at(1), Qt::LeftButton);
            QCOMPARE(window->lblSrcName.at(3)->text(), QString());
            // Deleting empties the row but keeps the choice in the list, so "추가 ▷" can put F3 back
            // straight away.
            QCOMPARE(buttons(), QStringLiteral("10"));
            QTest::mouseClick(window->cmdMap.at(0), Qt::LeftButton);
            QCOMPARE(window->lblSrcName.at(3)->text(), QStringLiteral("F3"));
            // From here the button closes the window itself, and the guard must not reject it
            // afterwards.
            closeAtEnd.dismiss();
            QTest::mouseClick(window->Command3, Qt::LeftButton);
        });
        prompter.queueFile(csv, 5);
        control.dataCommands()->mnLocal()->trigger();
        // F1 fills the first place and F3 the fourth; F2 was not assigned and appears nowhere.
        // "다라;식당" is put in as it stands, so its ";" counts as a separator and 부산 중구 ends up in
        // the fifth place instead of the fourth.
        QCOMPARE(entryTexts(page), (QStringList{"기존;;;;;", "가나상회;;;서울 강남구;;",
                                                "다라;식당;;;부산 중구;;", "마바문구;;;수원;;"}));
        QCOMPARE(page.lblDataCount->text(), QStringLiteral("4개의 데이타를 가져왔습니다."));
    }

    // An Access database of the engine: the table is chosen in frmSelList; its 업종 and 전화번호 fields start
    // assigned; a row dragged back onto the field list loses its field; "취소" imports nothing.
    void accessTableWithMatchingNames() {
        const QString mdb = path("거래처.mdb");
        {
            auto db = tamion::db::Database::create(mdb, ";LANGID=0x0412;CP=949;COUNTRY=0");
            // 업종 and 전화번호 are spelled like the entry's own fields and match by name. 상호명 is not,
            // so its row starts empty and has to be filled by hand.
            tamion::db::TableDef table{"거래처", {}, {}};
            for (const char* name : {"상호명", "업종", "전화번호"})
                table.fields.append({QString::fromUtf8(name), tamion::db::FieldType::Text, 50});
            db->createTable(table);
            // A second table makes the choice necessary. It has no records but is still offered.
            db->createTable({"빈표", {{"x", tamion::db::FieldType::Text, 10}}, {}});
            db->execute("INSERT INTO [거래처] ([상호명], [업종], [전화번호]) VALUES (?, ?, ?)",
                        {"가나상회", "도매", "02-1"});
        }
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        onNextModal([](QWidget* modal) {
            auto* choice = qobject_cast<FrmSelList*>(modal);
            QVERIFY(choice);
            auto closeAtEnd = qScopeGuard([choice] { choice->reject(); });
            QCOMPARE(choice->windowTitle(), QStringLiteral("테이블 선택"));
            QCOMPARE(texts(choice->list), (QStringList{"거래처", "빈표"}));
            // Registered from within the first handler, before Return closes the choice, because
            // the mapping window opens right after that.
            onNextModal([](QWidget* next) {
                auto* window = qobject_cast<FrmImport*>(next);
                QVERIFY(window);
                auto closeAtEnd = qScopeGuard([window] { window->reject(); });
                const FieldMapping mapping = window->mapping();
                QCOMPARE(mapping[0], QString());
                QCOMPARE(mapping[1], QStringLiteral("업종"));
                QCOMPARE(mapping[2], QStringLiteral("전화번호"));
                dropOn(window->lblSrcCont.at(0), FieldMimeType, "상호명"); // onto the data field's box
                QCOMPARE(window->lblSrcName.at(0)->text(), QStringLiteral("상호명"));
                // The reverse drag carries the row's number, here "1" for 업종, and dropping it on
                // the list clears that row.
                dropOn(window->lstDstField->viewport(), RowMimeType, "1");
                QCOMPARE(window->mapping()[1], QString());
                QCOMPARE(window->lblSrcName.at(1)->text(), QString());
                closeAtEnd.dismiss();
                // Two rows are still assigned at this point, so the empty data list afterwards
                // shows that cancelling discards a usable mapping.
                QTest::mouseClick(window->Command1, Qt::LeftButton);
            });
            closeAtEnd.dismiss();
            // Return takes the current row. No row was picked here, and the mapping checked above
            // belongs to the first table.
            QTest::keyClick(choice->list, Qt::Key_Return);
        });
        prompter.queueFile(mdb, 2);
        control.dataCommands()->mnLocal()->trigger();
        QCOMPARE(control.dataPage()->entryCount(), 0);
        QVERIFY(prompter.shown().isEmpty());
    }

    // Each kind read through its reader: the workbook offers only its sheets, dBASE and the designer's list
    // file give their fields, a real Jet file hides its system tables.
    void kindsThroughTheReaders() {
        const QString xls = path("addr.xls");
        fixtures::writeAddressWorkbook(xls, "주소록");
        auto workbook = ImportFile::open(xls, ImportKind::Excel57, {});
        QVERIFY(workbook->choosesTable());
        QCOMPARE(workbook->candidateTables(), (QStringList{"주소록$", "Sheet2$"}));
        QCOMPARE(workbook->fieldNames("주소록$"), (QStringList{"F1", "F2", "F3"}));
        // The index is the place in the entry and the value the name of the source field. Places
        // without a field stay empty: F1 at 0 and F3 at 5 give "김철수;;;;;06236".
        FieldMapping byColumn;
        byColumn[0] = "F1";
        byColumn[5] = "F3";
        const QList<DataLine> sheet = workbook->read("주소록$", byColumn);
        QCOMPARE(sheet.size(), 6); // the names row is a record without a header
        QCOMPARE(sheet.at(1).text, QStringLiteral("김철수;;;;;06236"));

        const QString dbf = path("addr.dbf");
        fixtures::writeAddressDbf(dbf);
        // A dBASE file is a single table, so there is nothing to choose and fixedTable() supplies
        // the name for reading.
        auto table = ImportFile::open(dbf, ImportKind::DBase, {});
        QVERIFY(!table->choosesTable());
        QCOMPARE(table->fieldNames(table->fixedTable()), fixtures::addressFields());
        FieldMapping byName;
        byName[0] = "이름";
        byName[3] = "주소";
        byName[5] = "우편번호";
        // Here the field names are not a record, so index 4 is the fifth person; in the workbook
        // above the first person is at index 1, behind the names row.
        QCOMPARE(table->read(table->fixedTable(), byName).at(4).text,
                 QStringLiteral("정하늘;;;광주광역시 서구 치평동 5;;61945"));

        const QString tsv = path("list.txt");
        fixtures::writeFile(tsv, "a\tb\tc\n");
        auto tabs = ImportFile::open(tsv, ImportKind::TabText, {});
        // As with comma-separated text, the fields get numbered names and the first line counts as
        // data.
        QCOMPARE(tabs->fieldNames(tabs->fixedTable()), (QStringList{"F1", "F2", "F3"}));

        const QString adb = path("list.adb");
        {
            // The inner block ends the life of `db`, so the file is released before the import
            // opens it.
            auto db = tamion::db::Database::create(adb, ";LANGID=0x0412;CP=949;COUNTRY=0");
            db->createTable(
                {"DATA1",
                 {{"이름", tamion::db::FieldType::Text, 20}, {"우편번호", tamion::db::FieldType::Text, 7}},
                 {}});
            db->execute("INSERT INTO [DATA1] ([이름], [우편번호]) VALUES (?, ?)", {"김철수", "06236"});
        }
        auto designer = ImportFile::open(adb, ImportKind::DesignerFile, {});
        // 우편번호 is found by its name and goes to place 5, the last of the entry, although it is the
        // second field of the table.
        QCOMPARE(matchingNames(designer->fieldNames("DATA1"))[5], QStringLiteral("우편번호"));

        const QString nwind = QStringLiteral(TAMION_SHARED_DIR "/fixtures/jet/nwind.mdb");
        // QSKIP leaves the function, so the part that needs the shared file comes last and the
        // checks above have run in any case.
        if (!QFile::exists(nwind)) QSKIP("the shared Jet fixture is missing");
        auto jet = ImportFile::open(nwind, ImportKind::Access, {});
        QVERIFY(jet->candidateTables().contains("Customers"));
        for (const QString& name : jet->candidateTables())
            QVERIFY(!name.contains("MSys"));
    }

    // The opening errors, each with its text, title and icon; nothing is read after one.
    void openingErrors_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // This file is not written by the test. The number is the kind counted from 0, as MapField
        // takes it.
        QTest::newRow("missing file")
            << "nothing.csv" << 4 << "지정된 파일을 찾을 수 없습니다.\r\n\r\n가져오기를 중단합니다.";
        QTest::newRow("text chosen as dBASE") << "text.dbf" << 6
                                              << "지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 "
                                                 "선택해서 시도해 주시기 바랍니다.\r\n\r\n가져오기를 "
                                                 "중단합니다.";
        QTest::newRow("text chosen as a workbook") << "text.xls" << 2
                                                   << "지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 "
                                                      "선택해서 시도해 주시기 바랍니다.\r\n\r\n가져오기를 "
                                                      "중단합니다.";
        // The expected text stops after the error number, since the test compares just the
        // beginning and leaves the description open.
        QTest::newRow("list file with another password")
            << "other.kdb" << 0 << "알 수 없는 에러입니다.\r\n\r\n3031 : ";
    }
    void openingErrors() {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The files are written for each row whether it uses them or not, because init() gives
        // every row a new folder.
        fixtures::writeFile(path("text.dbf"), "이것은 표가 아닙니다\n");
        fixtures::writeFile(path("text.xls"), "이것은 표가 아닙니다\n");
        QVERIFY(!writeDataFile(path("other.kdb"), {{"가;;;;;", true}}, "another"));
        tamion::ScriptedPrompter prompter;
        FrmImport window(prompter);
        // MapField is called directly, without a control, and reports a failed opening by
        // returning 0. One message must have been shown, which also makes the first() below valid.
        QCOMPARE(window.MapField(path(file), kind), 0);
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY2(prompter.shown().first().text.startsWith(text), qPrintable(prompter.shown().first().text));
        QCOMPARE(prompter.shown().first().title, QStringLiteral("데이타 파일 읽어오기 오류"));
        QCOMPARE(prompter.shown().first().icon, tamion::MsgIcon::Error);
    }

    // Escape closes the table choice without a choice: the "any other" opening error, nothing read.
    void tableChoiceClosedWithoutChoice() {
        // The fixture workbook has two sheets, so the table choice is sure to open.
        const QString xls = path("addr.xls");
        fixtures::writeAddressWorkbook(xls, "주소록");
        tamion::ScriptedPrompter prompter;
        FrmImport window(prompter);
        onNextModal([](QWidget* modal) {
            auto* choice = qobject_cast<FrmSelList*>(modal);
            QVERIFY(choice);
            QTest::keyClick(choice->list, Qt::Key_Escape);
            // The state is noted and the window closed before the check: a failing QVERIFY would
            // leave the lambda with the choice still open and MapField waiting for it.
            const bool closedByEscape = !choice->isVisible();
            if (!closedByEscape) choice->reject();
            QVERIFY(closedByEscape);
        });
        QCOMPARE(window.MapField(xls, 2), 0);
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(prompter.shown().first().text.startsWith(
            QStringLiteral("알 수 없는 에러입니다.\r\n\r\n3011 : ")));
        // The mapping window must not appear when no table was chosen.
        QVERIFY(!window.isVisible());
    }

    // Losing the focus closes the table choice only with the pointer elsewhere: a window manager whose focus
    // follows the mouse takes it away as the pointer moves onto the list, and the list must stay for the
    // choice.
    void tableChoiceLosingTheFocus_data() {
        QTest::addColumn<bool>("pointerOverList");
        QTest::addColumn<QString>("chosen");
        // Closing without a choice makes SelectList return an empty text.
        QTest::newRow("pointer elsewhere") << false << QString();
        QTest::newRow("pointer over the list") << true << QStringLiteral("둘");
    }
    void tableChoiceLosingTheFocus() {
        QFETCH(bool, pointerOverList);
        QFETCH(QString, chosen);
        onNextModal([pointerOverList](QWidget* modal) {
            auto* choice = qobject_cast<FrmSelList*>(modal);
            QVERIFY(choice);
            auto closeAtEnd = qScopeGuard([choice] { choice->reject(); });
            // The window has to be on the screen before its geometry is used to place the pointer.
            QVERIFY(QTest::qWaitForWindowExposed(choice));
            const QRect list = choice->geometry();
            // 40 pixels right of and below the corner is outside the list.
            QCursor::setPos(pointerOverList ? list.center() : list.bottomRight() + QPoint(40, 40));
            // Sent by hand, because a real change of focus depends on the window manager.
            // sendEvent delivers it before it returns, so the visibility can be checked on the
            // next line.
            QEvent lost(QEvent::WindowDeactivate);
            QApplication::sendEvent(choice, &lost);
            QCOMPARE(choice->isVisible(), pointerOverList);
            if (!pointerOverList) return;
            // The list has stayed open and must still work: row 1 is "둘", which Return then hands
            // back through SelectList.
            choice->list->setCurrentRow(1);
            closeAtEnd.dismiss();
            QTest::keyClick(choice->list, Qt::Key_Return);
        });
        QCOMPARE(FrmSelList::SelectList({"하나", "둘"}, true, QStringLiteral("테이블 선택"), false), chosen);
    }

    // A new database holds no tables of its own. The message is a different one from the opening
    // errors, and no onNextModal handler is set because no table choice is expected.
    void accessFileWithoutTables() {
        const QString mdb = path("empty.mdb");
        // The result is not kept, so the database is closed again before MapField opens the file.
        tamion::db::Database::create(mdb, ";LANGID=0x0412;CP=949;COUNTRY=0");
        tamion::ScriptedPrompter prompter;
        FrmImport window(prompter);
        QCOMPARE(window.MapField(mdb, 1), 0);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("불러올 테이블이 없습니다.\r\n다른 데이타 파일을 선택해주세요"));
    }

private:
    // Files go into the folder of the running test, so the same name can be used by several tests.
    QString path(const QString& name) const { return home_->filePath(name); }
    std::unique_ptr<QTemporaryDir> home_;
};

// These tests create widgets and send them mouse and key events, which takes a full QApplication.
QTEST_MAIN(KestalImportTest)
#include "tst_kestal_import.moc"
