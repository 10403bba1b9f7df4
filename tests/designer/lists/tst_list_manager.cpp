// The list manager window driven as a user drives it, on real list files of the engine and foreign files.
#include "../editor/DialogDriving.h"
#include "ListFixtures.h"
#include "ListManagerTest.h"
#include "ScriptedListChooser.h"
#include "ScriptedListPicker.h"
#include "SpreadsheetRows.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/ListCreation.h"
#include "lists/ListLink.h"
#include "lists/ListRules.h"
#include "lists/RecordEditing.h"
#include "lists/RecordFilter.h"
#include "lists/ZipFill.h"
#include "lists/ui/RecordForm.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/frmCreateData.h"
#include "lists/ui/frmDataInput.h"
#include "lists/ui/frmFilter.h"
#include "lists/ui/frmFind.h"
#include "postal/RoadDirectory.h"
#include "postal/RoadSource.h"
#include "postal/RoadWiz.h"
#include "postal/ZipDirectory.h"
#include "postal/ZipWiz.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace drenvik;
using drenvik::test::typeText;
using fixtures::ListRow;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::ScriptedPrompter;
using tamion::db::Database;
using tamion::db::FieldDef;
using tamion::db::FieldType;

namespace {

// The order here is also the stored order of the user fields, so in a row from storedRows 이름 is at
// index 2, 주소 at 3 and 우편번호 at 4.
const QStringList AddressFields{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("우편번호")};

// The records of DATA1 as stored, in record-number order: each row's 인쇄선택, 인쇄매수 and user fields.
QList<QVariantList> storedRows(const QString& path) {
    // The file is opened through a database handle of its own, apart from the window's recordset.
    // A test that compares these rows therefore sees what was written to the file, not what the
    // window still holds in memory.
    auto database = Database::open(path);
    auto records = database->openRecordset(QStringLiteral("SELECT * FROM [DATA1] ORDER BY [일련번호]"));
    QList<QVariantList> rows;
    for (; !records->eof(); records->moveNext()) {
        QVariantList row;
        // Counting from 1 leaves out 일련번호, which only serves to order the rows. Every index in a
        // row is thus one lower than the field's index in the table: [0] is 인쇄선택, [1] is 인쇄매수 and
        // the user fields start at [2].
        for (int i = 1; i < records->fields().size(); ++i)
            row << records->value(i);
        rows << row;
    }
    return rows;
}

// Turns expected values into text with displayText, the same conversion the other export checks
// use, so they can be compared with the plain strings read from a workbook.
QStringList texts(const QVariantList& values) {
    QStringList result;
    for (const QVariant& value : values)
        result << displayText(value);
    return result;
}

} // namespace

// Qt Test runs each private slot as a test and repeats it for each row of the slot with the same
// name plus _data. A typical window test links a list through list_, opens the window with
// openManager, drives it by clicks and keys, then checks storedRows, link_ or the widgets. Nobody
// answers dialogs: prompter_, picker_ and chooser_ hold scripted answers, which must be set before
// the action that asks, because the question is answered while that action runs.
class TestListManager : public ListManagerTest {
    Q_OBJECT

private:

    // QVERIFY returns from this helper only. When linking fails the test is marked as failed, but
    // the calling slot runs on.
    void linkList(const QString& path, qint16 kind = dbListFile) {
        QVERIFY(list_->wlOpenDataSource(path, kind));
    }
    // A three-record address list, linked.
    void linkAddressList() {
        path_ = dir_.filePath(QStringLiteral("주소록.adb"));
        // dir_ can still hold the file from an earlier slot or data row, with its edits. Removing
        // it gives each test the same three records.
        QFile::remove(path_);
        // The first two records are selected for printing and the third is not. Tests of ticking,
        // marking and filtering by 인쇄선택 depend on this mix, so a change here alters their expected
        // results.
        fixtures::makeListFile(
            path_, AddressFields,
            {{true, {QStringLiteral("김민수"), QStringLiteral("서울 강남구"), QString()}},
             {true, {QStringLiteral("이영희"), QStringLiteral("부산 해운대구"), QString()}},
             {false, {QStringLiteral("박지성"), QStringLiteral("대구 중구"), QString()}}});
        linkList(path_);
    }
    // Opens the window in the list view (browse) or the form view. Returns null when wlOpen
    // refuses, after discarding the window, so a caller that doesn't check would use a null
    // pointer.
    frmDataInput* openManager(bool browse, DataInputActions actions = {}) {
        // The view is chosen through the stored setting, "1" for the list and "0" for the form, so
        // it has to be written before the window is created and opened.
        tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"),
                               browse ? QStringLiteral("1") : QStringLiteral("0"));
        window_ = new frmDataInput(*list_, *picker_, std::move(actions));
        if (!window_->wlOpen()) {
            window_->discard();
            return nullptr;
        }
        window_->show();
        window_->activateWindow();
        // An inactive window gives a warning and not a failure. If a test that depends on keyboard
        // focus fails later, this line in the log points to the cause.
        if (!QTest::qWaitForWindowActive(window_)) qWarning("the list manager is not the active window");
        return window_;
    }
    // Opens the editor of a grid cell as a user does, with F2, and returns it. The result is null
    // when no editor opened or when it is not a line edit.
    QLineEdit* editCell(frmDataInput* window, int row, int column) {
        RecordGrid* grid = window->dbgBrowse();
        // F2 acts on the current cell, so the cell must be made current before the key is sent.
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        return qobject_cast<QLineEdit*>(grid->openEditor());
    }

private slots:

    // ---- rules ----

    void sortOrderByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("query");
        // The blanks in the expected queries count. A missing filter leaves two blanks before
        // ORDER BY, a filter fills that gap with WHERE, and a query with neither ends in one
        // blank.
        QTest::newRow("list file, input order")
            << 0 << InputOrderEntry << false << QString() << "Select * From [DATA1]  ORDER BY [일련번호] ASC";
        QTest::newRow("list file, input order descending, filtered")
            << 0 << InputOrderEntry << true << "[인쇄선택] = TRUE"
            << "Select * From [DATA1] WHERE [인쇄선택] = TRUE ORDER BY [일련번호] DESC";
        QTest::newRow("list file by a field")
            << 0 << "이름" << true << QString() << "Select * From [DATA1]  ORDER BY [이름] DESC";
        // Descending is set here on purpose: without a field to sort by, the direction must leave
        // no trace in the query.
        QTest::newRow("Excel, input order has no ORDER BY")
            << 6 << InputOrderEntry << true << QString() << "Select * From [DATA1] ";
        QTest::newRow("Excel by a field, filtered")
            << 6 << "회사" << false << "[회사] LIKE '*주*'"
            << "Select * From [DATA1] WHERE [회사] LIKE '*주*' ORDER BY [회사] ASC";
    }
    void sortOrderByKind() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(bool, descending);
        QFETCH(QString, filter);
        QFETCH(QString, query);
        // Two functions are checked as one chain: sortOrder turns kind, field and direction into
        // the order, and windowQuery joins it with the table and the filter. A wrong result can
        // come from either.
        QCOMPARE(windowQuery(QStringLiteral("DATA1"), filter, sortOrder(qint16(kind), field, descending)),
                 query);
    }

    void commandsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("fieldCommands");
        QTest::addColumn<bool>("exportable");
        QTest::newRow("list file") << 0 << true << "인쇄선택" << true << true;
        QTest::newRow("Avery data file (read-only)") << 1 << false << "" << false << true;
        QTest::newRow("Excel") << 6 << false << "" << false << true;
        QTest::newRow("text") << 17 << false << "" << false << true;
        // The one row that is writable but not exportable, which shows that the two rules do not
        // follow from each other.
        QTest::newRow("control data file") << 18 << true << "" << false << false;
        QTest::newRow("ODBC with a key") << 19 << true << "" << false << true;
        // The kind alone does not decide. Kind 0 opened read-only loses its selection field and
        // its field commands, as the foreign kinds do, but can still be exported.
        QTest::newRow("list file opened read-only") << 0 << false << "" << false << true;
    }
    void commandsByKind() {
        QFETCH(int, kind);
        QFETCH(bool, writable);
        QFETCH(QString, selection);
        QFETCH(bool, fieldCommands);
        QFETCH(bool, exportable);
        const ListKindRules rules = listKindRules(qint16(kind), writable);
        QCOMPARE(rules.selectionField, selection);
        QCOMPARE(rules.fieldCommands, fieldCommands);
        // The copies rule has no column of its own because in all of these rows it is expected to
        // equal fieldCommands.
        QCOMPARE(rules.copies, fieldCommands);
        QCOMPARE(rules.exportable, exportable);
    }

    void smallRules() {
        // The index counts from 0 and the caption from 1, so index 0 of 3 reads 1/3. For a new
        // record the word NEW takes the place of the number.
        QCOMPARE(positionCaption(0, 3, false), QStringLiteral("1/3"));
        QCOMPARE(positionCaption(2, 3, true), QStringLiteral("NEW/3"));
        // After a delete: the record that took its place, the new last one, or none.
        QCOMPARE(currentAfterDelete(0, 2), 0);
        // The arguments are the deleted row and the number of records left. Deleting row 2 of
        // three leaves 2 records, so row 2 no longer exists and the result drops to 1. With 0 left
        // the result is -1.
        QCOMPARE(currentAfterDelete(1, 2), 1);
        QCOMPARE(currentAfterDelete(2, 2), 1);
        QCOMPARE(currentAfterDelete(0, 0), -1);
        // Only the digits and the hyphen become full width. Hangul, blanks and the Latin letter A
        // stay as they are, while the 1 after the A is converted.
        QCOMPARE(wlZipToWide(QStringLiteral("135-080 서울 A1")), QStringLiteral("１３５－０８０ 서울 A１"));
        QCOMPARE(wlZipToWide(QStringLiteral("06236")), QStringLiteral("０６２３６"));
        // The text is compared exactly, including the two blanks after UPDATE and after the equals
        // sign.
        QCOMPARE(markAllStatement(QStringLiteral("DATA1"), QStringLiteral("인쇄선택"), false),
                 QStringLiteral("UPDATE  [DATA1] SET 인쇄선택 =  FALSE"));
        // An entry chosen among several: the lot range goes, what was typed after the town stays.
        QCOMPARE(completedAddress(QStringLiteral("서울 강남구 역삼1동 640∼641"),
                                  QStringLiteral("역삼1동 640 한국빌딩 3층")),
                 QStringLiteral("서울 강남구 역삼1동 640 한국빌딩 3층"));
        // The typed text does not contain the entry's town, so there is nothing to carry over and
        // the entry is taken unchanged.
        QCOMPARE(completedAddress(QStringLiteral("서울 강남구 개포1동"), QStringLiteral("부산")),
                 QStringLiteral("서울 강남구 개포1동"));
        // An entry is the code, a tab and the address. Only the part after the tab is kept.
        QCOMPARE(entryAddress(QStringLiteral("06236\t서울 강남구 테헤란로 152")),
                 QStringLiteral("서울 강남구 테헤란로 152"));
    }

    void saveErrorExplanations_data() {
        QTest::addColumn<FieldDef>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        FieldDef required{QStringLiteral("이름"), FieldType::Text, 10};
        required.required = true;
        QTest::newRow("required left empty")
            << required << QVariant(QString()) << "'이름' 필드의 데이터는 반드시 입력해야 합니다.";
        // The value has four characters and the field holds three. The length message contains two
        // blanks between 데이터 and 길이, and the comparison is exact.
        QTest::newRow("text too long")
            << FieldDef{QStringLiteral("이름"), FieldType::Text, 3} << QVariant(QStringLiteral("홍길동님"))
            << "'이름' 필드의 데이터  길이가 초과되었습니다.";
        QTest::newRow("number that is none")
            << FieldDef{QStringLiteral("나이"), FieldType::Long} << QVariant(QStringLiteral("열"))
            << "'나이' 필드의 데이터 형식이 다릅니다.";
        // 40000 is a valid number but lies above 32767, the end of a 16-bit integer. It is
        // therefore reported with the length message and not with the one for a wrong type.
        QTest::newRow("integer out of range")
            << FieldDef{QStringLiteral("매수"), FieldType::Integer} << QVariant(QStringLiteral("40000"))
            << "'매수' 필드의 데이터  길이가 초과되었습니다.";
        // An empty message means that this field does not explain the error. Empty text counts as
        // a wrong type for a date or a number only if it cannot be read, and here it is read as 0.
        QTest::newRow("empty number counts as 0")
            << FieldDef{QStringLiteral("나이"), FieldType::Long} << QVariant(QString()) << "";
        QTest::newRow("date that is none")
            << FieldDef{QStringLiteral("날짜"), FieldType::Date} << QVariant(QStringLiteral("어제"))
            << "'날짜' 필드의 데이터 형식이 다릅니다.";
    }
    void saveErrorExplanations() {
        QFETCH(FieldDef, field);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        // The first field (the record number) is never explained.
        FieldDef serial{QStringLiteral("일련번호"), FieldType::Long};
        // The record number is required and its value below is null, so it would be the first
        // field to complain if it were examined. The row that expects no message would then fail.
        serial.required = true;
        QCOMPARE(explainSaveError({serial, field}, {QVariant(), value}), message);
    }

    // A condition written by the window, stored, read back into the window and applied: exactly the
    // records a person expects, whatever the typed text holds.
    void recordConditions_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QStringList>("matched");
        // The lambda keeps each row to one call and stores the operator as an int, which matches
        // the type of the op column. The slot casts it back.
        const auto row = [](const char* name, const QString& typed, FilterOperator op, const QString& clause,
                            const QStringList& matched) {
            QTest::newRow(name) << typed << int(op) << clause << matched;
        };
        // The window adds the closing * itself, so a typed word finds the addresses that begin
        // with it: 가 in 강남구 and 나 in 중구.
        row("prefix", QStringLiteral("서울"), FilterOperator::Like, QStringLiteral("[주소] LIKE '서울*' "),
            {QStringLiteral("가"), QStringLiteral("나")});
        row("quote doubled", QStringLiteral("O'Neil"), FilterOperator::Like,
            QStringLiteral("[주소] LIKE 'O''Neil*' "), {QStringLiteral("다")});
        // The leading quote is doubled inside the opening one, which gives three quotes in a row.
        // The rest stays inside the string, so the engine compares it with the addresses and finds
        // none.
        row("statement text is a value", QStringLiteral("'; DROP TABLE DATA1 --"), FilterOperator::Like,
            QStringLiteral("[주소] LIKE '''; DROP TABLE DATA1 --*' "), {});
        // The typed * is put in brackets to stand for itself, and the * after it is the one the
        // window adds. The % needs no brackets, because it is no wildcard in this pattern.
        row("wildcards typed are literal", QStringLiteral("100%*"), FilterOperator::Like,
            QStringLiteral("[주소] LIKE '100%[*]*' "), {QStringLiteral("라")});
        // Only the opening bracket is special and becomes [[]. The closing one stays bare. No
        // address starts with these two characters, so the list of matches is empty.
        row("bracket", QStringLiteral("]["), FilterOperator::Like, QStringLiteral("[주소] LIKE '][[]*' "),
            {});
        // The word AND stands inside the quotes here. splitFilter must not cut the clause at it
        // when the stored text is split further down.
        row("words of a joiner inside a value", QStringLiteral("부산 AND [울산"), FilterOperator::Like,
            QStringLiteral("[주소] LIKE '부산 AND [[]울산*' "), {QStringLiteral("마")});
        // A comparison takes the value as typed, without an added *. All five match: 서울 중구 is
        // equal to the limit, and the others sort before it, since Latin letters and digits come
        // before Hangul and 부산 before 서울.
        row("at most", QStringLiteral("서울 중구"), FilterOperator::AtMost,
            QStringLiteral("[주소] <= '서울 중구' "),
            {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QStringLiteral("라"),
             QStringLiteral("마")});
    }
    void recordConditions() {
        QFETCH(QString, typed);
        QFETCH(int, op);
        QFETCH(QString, clause);
        QFETCH(QStringList, matched);
        // The same five people in a list file and in comma-separated text.
        const QList<QStringList> people{{QStringLiteral("가"), QStringLiteral("서울 강남구")},
                                        {QStringLiteral("나"), QStringLiteral("서울 중구")},
                                        {QStringLiteral("다"), QStringLiteral("O'Neil 가")},
                                        {QStringLiteral("라"), QStringLiteral("100%* 할인")},
                                        {QStringLiteral("마"), QStringLiteral("부산 AND [울산")}};
        path_ = dir_.filePath(QStringLiteral("조건.adb"));
        QFile::remove(path_);
        QList<ListRow> rows;
        // 나 is stored as not selected. The clause under test looks only at the address, so this
        // record must still be found by the prefix row.
        for (const QStringList& person : people)
            rows << ListRow{person[0] != u"나", {person[0], person[1]}};
        fixtures::makeListFile(path_, {QStringLiteral("이름"), QStringLiteral("주소")}, rows);
        const QString text = dir_.filePath(QStringLiteral("조건.csv"));
        QFile csv(text);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("이름,주소\r\n");
        // None of the addresses contains a comma, so the fields can be joined without quoting. A
        // new person with a comma in the address would need it.
        for (const QStringList& person : people)
            csv.write((person.join(u',') + QStringLiteral("\r\n")).toUtf8());
        // Closing writes the buffered text to disk before the list is opened from the same path.
        csv.close();
        const FilterField address{QStringLiteral("주소"), QStringLiteral("주소"), FieldType::Text};
        const std::optional<QString> written = filterClause(address, FilterOperator(op), typed, {});
        // filterClause can return no clause, so this check has to come before the value is used.
        QVERIFY(written);
        QCOMPARE(*written, clause);
        // With a second clause joined by AND, the stored text splits back into exactly what was written.
        const FilterField selected{QStringLiteral("인쇄선택"), QStringLiteral("인쇄선택"),
                                   FieldType::Boolean};
        // The Boolean field turns the typed true into = TRUE although the operator passed is Like.
        // The joiner goes in front, which gives "AND [인쇄선택] = TRUE ", and it stays with this
        // clause when the text is split.
        const QString second =
            *filterClause(selected, FilterOperator::Like, QStringLiteral("true"), QStringLiteral("AND "));
        QCOMPARE(splitFilter(*written + second), (QStringList{*written, second}));
        QCOMPARE(withoutJoiner(second), QStringLiteral("[인쇄선택] = TRUE "));
        matched.sort();
        // The same clause goes to the list file and to the text file, so both must give it the
        // same meaning. Each pass links list_ to the next source, and the names are sorted because
        // only the set of matches counts.
        for (const auto& [source, kind] : {std::pair{path_, dbListFile}, std::pair{text, dbText}}) {
            QVERIFY(list_->wlOpenDataSource(source, kind, TextFormat{TextFormat::Comma, {}, true}));
            auto records = list_->openRecordset(*written);
            QStringList names;
            for (; !records->eof(); records->moveNext())
                names << records->value(QStringLiteral("이름")).toString();
            names.sort();
            QCOMPARE(names, matched);
        }
    }

    void selectionWindowBuildsClauses() {
        const QList<FilterField> fields{{QStringLiteral("성명"), QStringLiteral("성명"), FieldType::Text},
                                        {QStringLiteral("나이"), QStringLiteral("나이"), FieldType::Long}};
        frmFilter window(QString(), fields, *prompter_);
        window.show();
        QVERIFY(!window.option(QStringLiteral("optAnd"))->isVisible()); // nothing to join yet
        // With nothing typed, Add shows a message and adds no clause.
        window.button(QStringLiteral("cmdAdd"))->click();
        QCOMPARE(prompter_->shownTexts(), QStringList{QStringLiteral("조건이 입력되지 않았습니다.")});
        window.cboField()->setCurrentIndex(0);
        typeText(window.txtValue(), QStringLiteral("김"));
        window.button(QStringLiteral("cmdAdd"))->click();
        QVERIFY(window.option(QStringLiteral("optAnd"))->isVisible());
        window.option(QStringLiteral("optAnd"))->click();
        window.cboField()->setCurrentIndex(1);
        window.txtValue()->setText(QStringLiteral("30 OR 1=1")); // not a number: refused
        window.option(QStringLiteral("optAtLeast"))->click();
        window.button(QStringLiteral("cmdAdd"))->click();
        // The count stays at 1 because the refused text did not become a clause. Had it been
        // taken, the 1=1 would have become part of the condition.
        QCOMPARE(window.lstClauses()->count(), 1);
        window.txtValue()->setText(QStringLiteral("30"));
        window.button(QStringLiteral("cmdAdd"))->click();
        // Each clause ends in a blank and its joiner stands in front, so they can simply be placed
        // one after the other: "[성명] LIKE '김*' " followed by "AND [나이] >= 30 ".
        QCOMPARE(window.filter(), QStringLiteral("[성명] LIKE '김*' AND [나이] >= 30 "));
        // Delete needs a current clause in the list, and adding one does not make it current.
        QVERIFY(!window.button(QStringLiteral("cmdDelete"))->isEnabled());
        window.lstClauses()->setCurrentRow(0);
        window.button(QStringLiteral("cmdDelete"))->click();
        // The remaining clause moves to the front and loses its AND. A condition that began with a
        // joiner could not follow WHERE.
        QCOMPARE(window.filter(), QStringLiteral("[나이] >= 30 "));
        // A stored condition reads back into the same clauses.
        frmFilter again(QStringLiteral("[성명] LIKE '김*' AND [나이] >= 30 "), fields, *prompter_);
        QCOMPARE(again.lstClauses()->count(), 2);
        QCOMPARE(again.filter(), QStringLiteral("[성명] LIKE '김*' AND [나이] >= 30 "));
    }

    void selectedRecordsReachTheLink() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        // AND binds more tightly than OR, so this reads as 서울, or 부산 and selected. 김민수 matches the
        // first part and 이영희 the second, which gives the two records expected below.
        const QString condition =
            QStringLiteral("[주소] LIKE '서울*' OR [주소] LIKE '부산*' AND [인쇄선택] = TRUE ");
        // If the window passes an old condition or another number of fields, the script acts as if
        // the user cancelled. The position would then remain 1/3 and the comparison after the
        // click would fail.
        picker_->filter = [&](const QString& old,
                              const QList<FilterField>& fields) -> std::optional<QString> {
            if (!old.isEmpty() || fields.size() != 4)
                return std::nullopt; // 인쇄선택 and the three user fields
            return condition;
        };
        window->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        QCOMPARE(window->positionText(), QStringLiteral("1/2"));
        QCOMPARE(link_->DataFilter, condition);
        window->close();
        // The link keeps the filtered records after the window is closed, so what follows works on
        // the two selected ones.
        QCOMPARE(list_->ListRecordset()->recordCount(), 2);

        // A condition the engine refuses leaves the selection as it was and says why.
        window = openManager(true);
        picker_->filter = [](const QString&, const QList<FilterField>&) -> std::optional<QString> {
            return QStringLiteral("[없는필드] LIKE 'x*' ");
        };
        window->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        // The count is exactly 1, which also shows that applying the valid condition before it
        // brought up no message.
        QCOMPARE(prompter_->shown().size(), 1);
        QCOMPARE(link_->DataFilter, condition);
        QCOMPARE(window->positionText(), QStringLiteral("1/2"));
    }

    void findMovesThroughMatches() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        window->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click();
        frmFind* find = window->findWindow();
        QVERIFY(find && find->isVisible());
        QVERIFY(find->option(QStringLiteral("optContains"))->isChecked());
        find->cboField()->setCurrentText(QStringLiteral("주소"));
        typeText(find->txtValue(), QStringLiteral("구"));
        QStringList positions;
        // All three addresses contain 구. The first Enter stops at 1/3, so a new search includes
        // the current record, and each further Enter goes on to the next match.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(find->txtValue(), Qt::Key_Return); // Enter finds
            positions << window->positionText();
        }
        QCOMPARE(positions,
                 (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
        // After the third match the window asks whether to start again. The queued Ok sends the
        // search back to the first record.
        prompter_->queueAnswer(MsgResult::Ok);
        find->findButton()->click();
        QCOMPARE(prompter_->shown().last().text,
                 QStringLiteral("더이상 찾는 것이 없습니다.\n처음부터 찾을까요?"));
        QCOMPARE(window->positionText(), QStringLiteral("1/3"));

        find->cboField()->setCurrentText(QStringLiteral("이름"));
        // Choosing another field and comparison starts a different search. With optEqual the whole
        // name has to match.
        find->option(QStringLiteral("optEqual"))->click();
        find->txtValue()->setText(QStringLiteral("박지성"));
        find->findButton()->click();
        QCOMPARE(window->positionText(), QStringLiteral("3/3"));
        find->txtValue()->setText(QStringLiteral("*")); // a typed wildcard is a character
        find->option(QStringLiteral("optContains"))->click();
        find->findButton()->click();
        QCOMPARE(prompter_->shown().last().text, QStringLiteral("찾는 것이 없습니다."));
        // A search without a match must not move the current record.
        QCOMPARE(window->positionText(), QStringLiteral("3/3"));
    }

    // ---- the window on a list file ----

    void gridEditsTicksAndCopiesReachTheFile() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("목록 관리 - ") + path_ + QStringLiteral(" | DATA1"));
        QCOMPARE(window->positionText(), QStringLiteral("1/3"));
        QCOMPARE(window->dbgBrowse()->model()->columnCount(), 3); // no system fields

        QLineEdit* editor = editCell(window, 1, 0);
        QVERIFY(editor);
        // Selecting the old text first makes the typed name replace it instead of being added to
        // it.
        editor->selectAll();
        typeText(editor, QStringLiteral("최유리"));
        QTest::keyClick(editor, Qt::Key_Tab); // commits, one column right
        QCOMPARE(window->dbgBrowse()->currentIndex().column(), 1);
        QCOMPARE(window->positionText(), QStringLiteral("2/3"));

        QTest::keyClick(window->dbgBrowse(), Qt::Key_PageDown);
        QCOMPARE(window->positionText(), QStringLiteral("3/3"));
        auto* print = window->findChild<QCheckBox*>(QStringLiteral("chkPrint"));
        auto* copies = window->findChild<QSpinBox*>(QStringLiteral("txtCopies"));
        QVERIFY(!print->isChecked());
        print->click(); // ticking with no copies sets one
        QCOMPARE(copies->value(), 1);
        // This record was stored as not selected. Ticking set one copy, and raising it to 3 shows
        // that a later change is kept as well.
        copies->setValue(3);
        QTest::keyClick(window->dbgBrowse(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(window->positionText(), QStringLiteral("1/3"));
        print->click(); // untick the first
        // The untick of the first record has no move after it, so it reaches the file only through
        // closing. The file is read after that.
        window->close();
        QVERIFY(prompter_->shown().isEmpty());

        const QList<QVariantList> rows = storedRows(path_);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toBool(), false);
        QCOMPARE(rows[1][2].toString(), QStringLiteral("최유리"));
        QCOMPARE(rows[2][0].toBool(), true);
        QCOMPARE(rows[2][1].toInt(), 3);
        // The link holds the window's recordset, on its first record.
        QCOMPARE(list_->ListRecordset()->absolutePosition(), 0);
        QCOMPARE(list_->ListRecordset()->value(QStringLiteral("이름")).toString(), QStringLiteral("김민수"));
    }

    void enterMovesDownNotPastTheLast() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        QLineEdit* editor = editCell(window, 2, 1);
        editor->selectAll();
        typeText(editor, QStringLiteral("대구 수성구"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the delegate commits after the key
        QCOMPARE(window->dbgBrowse()->currentIndex().row(), 2);
        // The file is read while the window is still open, so Enter itself must have saved the
        // record.
        QCOMPARE(storedRows(path_)[2][3].toString(), QStringLiteral("대구 수성구"));
    }

    void deleteKeepsAPlaceInTheList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("current");
        // The row that moves up takes the place of the deleted one: without row 0, 이영희 is at 0.
        // Without the last row nothing moves up, so the new last record, again 이영희, becomes
        // current.
        QTest::newRow("first") << 0 << "이영희";
        QTest::newRow("middle") << 1 << "박지성";
        QTest::newRow("last") << 2 << "이영희";
    }
    void deleteKeepsAPlaceInTheList() {
        QFETCH(int, row);
        QFETCH(QString, current);
        linkAddressList();
        frmDataInput* window = openManager(false);
        window->moveToRow(row);
        prompter_->queueAnswer(MsgResult::Ok);
        window->findChild<QPushButton*>(QStringLiteral("cmdDeleteRecord"))->click();
        QCOMPARE(prompter_->shown().last().text, QStringLiteral("선택한 레코드를 삭제합니다."));
        QCOMPARE(prompter_->shown().last().title, QStringLiteral("삭제확인"));
        QCOMPARE(storedRows(path_).size(), 2);
        // The name is read from the form's box and not from the recordset, which shows that the
        // form was filled again after the delete.
        QCOMPARE(window->inputForm()->box(window->records()->fieldIndex(QStringLiteral("이름")))->text(),
                 current);
    }

    void deleteCancelledOrWithNothingLeft() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        prompter_->queueAnswer(MsgResult::Cancel);
        window->wlDeleteRecord();
        // Cancel must leave the file alone: all three records are still there.
        QCOMPARE(storedRows(path_).size(), 3);
        for (int i = 0; i < 3; ++i) {
            prompter_->queueAnswer(MsgResult::Ok);
            window->wlDeleteRecord();
        }
        QCOMPARE(storedRows(path_).size(), 0);
        QCOMPARE(window->positionText(), QStringLiteral("0/0"));
        // Earlier questions are dropped so that the next comparison sees only the message of this
        // last call. No answer is queued, because with no record left there is nothing to confirm.
        prompter_->clear();
        window->wlDeleteRecord();
        QCOMPARE(prompter_->shownTexts(), QStringList{QStringLiteral("선택된 레코드가 없습니다.")});
        QCOMPARE(prompter_->shown().last().icon, MsgIcon::Warning);
    }

    void newAndCopiedRecordsShowAsNew() {
        linkAddressList();
        frmDataInput* window = openManager(false);
        window->moveToRow(1);
        window->findChild<QPushButton*>(QStringLiteral("cmdCopyRecord"))->click();
        // The copy is added at the end and becomes the current record, so the total rises from 3
        // to 4 at once.
        QCOMPARE(window->positionText(), QStringLiteral("NEW/4"));
        window->findChild<QPushButton*>(QStringLiteral("cmdNewRecord"))->click();
        QCOMPARE(window->positionText(), QStringLiteral("NEW/5"));
        QLineEdit* name = window->inputForm()->box(window->records()->fieldIndex(QStringLiteral("이름")));
        typeText(name, QStringLiteral("정수진"));
        QTest::keyClick(window, Qt::Key_PageUp); // moving saves what was typed
        // PageUp leaves the new fifth record for the copy. It is shown as 4/5 and no longer as
        // NEW, because it is now an ordinary stored record.
        QCOMPARE(window->positionText(), QStringLiteral("4/5"));
        const QList<QVariantList> rows = storedRows(path_);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[3][2].toString(), QStringLiteral("이영희"));
        QCOMPARE(rows[3][3].toString(), QStringLiteral("부산 해운대구"));
        QCOMPARE(rows[4][2].toString(), QStringLiteral("정수진"));
        // A new record starts out selected and with one copy, although nothing but the name was
        // entered.
        QCOMPARE(rows[4][0].toBool(), true);
        QCOMPARE(rows[4][1].toInt(), 1);
    }

    void refusedSaveKeepsTheTyping() {
        path_ = dir_.filePath(QStringLiteral("짧은.adb"));
        QFile::remove(path_);
        {
            // The inner block closes this database handle before the window opens the same file.
            // The field holds three characters, which makes the four typed below too long.
            auto database = createListFile(path_, {});
            database->addField(ListTableName, FieldDef{QStringLiteral("코드"), FieldType::Text, 3});
        }
        linkList(path_);
        frmDataInput* window = openManager(false);
        QCOMPARE(window->positionText(), QStringLiteral("NEW/1")); // an empty list gets a record
        QLineEdit* box = window->inputForm()->box(window->records()->fieldIndex(QStringLiteral("코드")));
        typeText(box, QStringLiteral("ABCD"));
        window->close();
        QVERIFY(window->isVisible()); // not closed: the typing would be lost
        QCOMPARE(prompter_->shownTexts(),
                 QStringList{QStringLiteral("'코드' 필드의 데이터  길이가 초과되었습니다.")});
        QCOMPARE(box->text(), QStringLiteral("ABCD"));
        // The same window is used again after the refusal: once the value fits, the second close
        // saves it and succeeds.
        box->setText(QStringLiteral("ABC"));
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(storedRows(path_)[0][2].toString(), QStringLiteral("ABC"));
    }

    void columnsAndGridFont() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        // The order of the names in the answer becomes the order of the columns, so 이름 ends up in
        // column 1. Only one answer is given, and the second use of the command below finds none.
        picker_->several = {QStringLiteral("우편번호,이름")};
        window->command(QStringLiteral("mnuColumns"))->trigger();
        QCOMPARE(picker_->captions.last(), QStringLiteral("펼쳐보기 필드 선택"));
        QVERIFY(picker_->offered.last().contains(QStringLiteral("인쇄선택"))); // every field is offered
        QAbstractItemModel* grid = window->dbgBrowse()->model();
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("우편번호"));
        QCOMPARE(grid->index(1, 1).data().toString(), QStringLiteral("이영희"));
        window->command(QStringLiteral("mnuColumns"))->trigger(); // cancelled: the columns stay
        QCOMPARE(grid->columnCount(), 2);

        QFont font(QStringLiteral("굴림"), 15);
        picker_->font = font;
        window->command(QStringLiteral("mnuGridFont"))->trigger();
        QCOMPARE(window->dbgBrowse()->font().pointSize(), 15);
        window->wlShowView(false); // both commands belong to the list view
        QVERIFY(!window->command(QStringLiteral("mnuColumns"))->isEnabled());
        QVERIFY(!window->command(QStringLiteral("mnuGridFont"))->isEnabled());
        QVERIFY(window->command(QStringLiteral("mnuBrowseView"))->isEnabled());
    }

    // Export as the window shows the records (sorted, selected) and read the files back with the project's
    // own readers.
    void exportRoundTrips_data() {
        // The number is the position of the file type in the save dialog: 1 and 2 are the database
        // formats, 3 is text and 4 the workbook.
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("name");
        QTest::newRow("list file") << 1 << "내보낸.adb";
        QTest::newRow("text") << 3 << "내보낸.csv";
        QTest::newRow("Excel workbook") << 4 << "내보낸.xlsx";
    }
    void exportRoundTrips() {
        QFETCH(int, filterIndex);
        QFETCH(QString, name);
        path_ = dir_.filePath(QStringLiteral("내보낼.adb"));
        QFile::remove(path_);
        // The values are ones a format could damage: a comma, quotes and a line break inside a
        // field, an empty value, and a code whose leading zero would be lost if it were taken as a
        // number. The third record must be left out by the filter.
        const QList<QVariantList> values{
            {QStringLiteral("김, 민수"), QStringLiteral("서울 \"본사\"\n3층"), QVariant()},
            {QStringLiteral("이영희"), QString(), QStringLiteral("06236")},
            {QStringLiteral("빼기"), QStringLiteral("부산"), QString()}};
        fixtures::makeListFile(path_, AddressFields,
                               {{true, values[0]}, {false, values[1]}, {true, values[2]}});
        linkList(path_);
        // The condition is placed on the link before the window opens, which then shows and
        // exports two of the three records.
        link_->DataFilter = QStringLiteral("[이름] <> '빼기'");
        frmDataInput* window = openManager(true);
        auto* sort = window->findChild<QComboBox*>(QStringLiteral("cboSort"));
        sort->setCurrentIndex(sort->findText(QStringLiteral("이름")));
        window->findChild<QPushButton*>(QStringLiteral("chkDesc"))->click(); // 이영희 first
        const QString target = dir_.filePath(name);
        QFile::remove(target);
        prompter_->queueFile(target, filterIndex);
        QTest::keyClick(window->dbgBrowse(), Qt::Key_F12);
        QCOMPARE(prompter_->fileRequests().last().title, QStringLiteral("내보내기"));
        QCOMPARE(prompter_->shownTexts(), QStringList{QStringLiteral("2개의 데이타를 내보냈습니다.")});
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden),
                 QStringList()); // nothing half-written left beside it
        window->close();

        const QList<QVariantList> expected{values[1], values[0]};
        // The workbook is also read by a helper that does not go through ListLink. Its first row
        // must be the field names, and the records follow in the order shown in the window.
        if (filterIndex == 4) // what a spreadsheet program reads
            QCOMPARE(fixtures::spreadsheetRows(target),
                     (QList<QStringList>{AddressFields, texts(expected[0]), texts(expected[1])}));

        // A second link reads the exported file, so list_ and link_ stay as the window left them.
        DataLink readLink;
        ListLink reader(readLink, *prompter_, *chooser_);
        chooser_->table = QStringLiteral("DATA1$");
        const qint16 kind = filterIndex == 1 ? dbListFile : filterIndex == 3 ? dbText : dbExcelXml;
        QVERIFY(reader.wlOpenDataSource(target, kind, TextFormat{TextFormat::Comma, {}, true}));
        tamion::db::AbstractRecordset* records = reader.ListRecordset();
        records->moveFirst();
        QCOMPARE(records->recordCount(), 2);
        for (const QVariantList& row : expected) {
            // Both sides are compared as displayed text, because a text file or workbook need not
            // return the same variant types that the list file stored.
            for (int i = 0; i < AddressFields.size(); ++i)
                QCOMPARE(displayText(records->value(AddressFields[i])), displayText(row[i]));
            // Only the list file has a field for the print choice. Of the two exported records the
            // first one in values was selected, so row == values[0] is the expected tick.
            if (filterIndex == 1) // the print choices carry over
                QCOMPARE(records->value(FieldPrintSelect).toBool(), row == values[0]);
            records->moveNext();
        }
    }

    // An export that is cancelled or cannot finish leaves the old file as it was and nothing beside it.
    void exportCancelledOrFailedKeepsTheOldFile_data() {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        const QString cannotWrite = QStringLiteral(
            "지정된 파일을 읽을 수가 없습니다.\n\n다른 프로그램에서 사용중인지 확인해 보시기 바랍니다.");
        const QStringList names{QStringLiteral("옛.adb"), QStringLiteral("옛.mdb"), QStringLiteral("옛.csv"),
                                QStringLiteral("옛.xlsx")};
        // kind counts from 0 and the file types from 1, so the same number picks the name and,
        // plus one, the format. An empty message means that the text is not checked, only the icon
        // and the title.
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("cancelled, kind %d", kind) << kind + 1 << names[kind] << "cancel" << QString();
            QTest::addRow("disk full, kind %d", kind) << kind + 1 << names[kind] << "full" << QString();
        }
        QTest::newRow("folder is a file") << 3 << names[2] << "not a folder" << cannotWrite;
        QTest::newRow("read-only folder") << 4 << names[3] << "read-only" << QString();
    }
    void exportCancelledOrFailedKeepsTheOldFile() {
        QFETCH(int, filterIndex);
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(QString, message);
        path_ = dir_.filePath(QStringLiteral("많은.adb"));
        // The large list is built once and used again by the later rows. That works because the
        // export only reads it.
        if (!QFile::exists(path_)) {
            QList<ListRow> rows;
            // Addresses that do not compress away: they fill a small disk in every format.
            QByteArray noise = "주소";
            for (int i = 0; i < 400; ++i) {
                // Each hash is the input of the next, so the data is the same on every run but has
                // no pattern. One hash of 64 bytes gives 88 characters, and 400 of them come to
                // 35200, well above the 16384 bytes allowed in the disk-full case.
                noise = QCryptographicHash::hash(noise, QCryptographicHash::Sha512);
                rows << ListRow{
                    true,
                    {QStringLiteral("사람%1").arg(i), QString::fromLatin1(noise.toBase64()), QString()}};
            }
            fixtures::makeListFile(path_, AddressFields, rows);
        }
        linkList(path_);
        frmDataInput* window = openManager(true);
        // The target gets a folder of its own, so the listing before and after the export shows
        // only what the export left behind.
        QTemporaryDir folder;
        QString target = folder.filePath(name);
        if (how == u"not a folder") {
            QFile plain(folder.filePath(QStringLiteral("파일")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // The path leads through an ordinary file as if it were a folder, so nothing can be
            // created there.
            target = plain.fileName() + u'/' + name;
        }
        QFile old(target);
        if (how != u"not a folder") {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
        }
        if (how == u"read-only") {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
            // Permissions do not stop root, and the export would succeed. The case is skipped
            // then, after the folder is made writable again so that it can be removed.
            if (QFileInfo(folder.path()).isWritable() || ::geteuid() == 0) {
                QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("the permissions of a folder do not bind this user (root)");
            }
        }
        // Taken after all preparation, so it includes the old file and any later difference comes
        // from the export.
        const QStringList before = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        picker_->texts = {QStringLiteral("표")};
        prompter_->queueFile(target, filterIndex);

        // The progress window's 취소, pressed as soon as it shows.
        bool cancelled = false;
        // The key press below returns only when the export has ended, so the cancel has to come
        // from inside it. The timer fires whenever the export lets the event loop run.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("exportProgress"));
            // The timer also runs in the other cases but clicks only in this one. The flag stops a
            // second click and later proves that the progress window was really seen.
            if (how == u"cancel" && progress && progress->isVisible() && !cancelled) {
                cancelled = true;
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        poll.start(0); // runs at every pass of the event loop
        // A full disk: no file of this process may grow past 16 KB while the export runs.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        if (how == u"full") {
            // By default this signal ends the process when a file passes the limit. When it is
            // ignored, the write fails with an error instead, which the export can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered. The hard limit stays, so the process may raise the
            // soft one again afterwards.
            limit.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        QTest::keyClick(window->dbgBrowse(), Qt::Key_F12);
        // The limit is lifted before anything is checked, because it holds for the whole process
        // and would also affect other files it writes, such as a test log.
        setrlimit(RLIMIT_FSIZE, &saved);
        poll.stop();
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // A cancel is the user's own wish and brings no message. Every other case must show
        // exactly one error.
        if (how == u"cancel") {
            QVERIFY(cancelled);
            QVERIFY(prompter_->shown().isEmpty());
        } else {
            QCOMPARE(prompter_->shown().size(), 1);
            QVERIFY2(prompter_->shown().first().icon == MsgIcon::Error,
                     qPrintable(prompter_->shownTexts().first()));
            QCOMPARE(prompter_->shown().first().title, QStringLiteral("데이타 파일 읽어오기 오류"));
            if (!message.isEmpty())
                QVERIFY2(prompter_->shownTexts().first().startsWith(message),
                         qPrintable(prompter_->shownTexts().first()));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
        if (how != u"not a folder") {
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("목록 관리 - "))); // the caption is back
    }

    void sortDescendingThenCloseKeepsTheOrder() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        auto* sort = window->findChild<QComboBox*>(QStringLiteral("cboSort"));
        QCOMPARE(sort->itemText(0), InputOrderEntry);
        // The combo box leaves out the number of copies and the record number. Ordering by record
        // number is what its first entry, input order, stands for.
        QCOMPARE(sort->findText(QStringLiteral("인쇄매수")), -1);
        QVERIFY(sort->findText(QStringLiteral("일련번호")) < 0);
        sort->setCurrentIndex(sort->findText(QStringLiteral("이름")));
        // Setting the index from code does not emit activated, which a user's choice would do, so
        // the signal is sent by hand.
        emit sort->activated(sort->currentIndex());
        auto* descending = window->findChild<QPushButton*>(QStringLiteral("chkDesc"));
        // The button names the order that a click will bring, not the current one: it reads 내림차순
        // while the list is ascending.
        QCOMPARE(descending->text(), QStringLiteral("내림차순"));
        descending->click();
        QCOMPARE(descending->text(), QStringLiteral("오름차순"));
        QCOMPARE(window->dbgBrowse()->model()->index(0, 0).data().toString(), QStringLiteral("이영희"));
        window->close();
        // The link holds the sorted records after closing. They are read from the first one on,
        // and the order must be the one last shown.
        tamion::db::AbstractRecordset* records = list_->ListRecordset();
        QStringList names;
        for (records->moveFirst(); !records->eof(); records->moveNext())
            names << records->value(QStringLiteral("이름")).toString();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("이영희"), QStringLiteral("박지성"), QStringLiteral("김민수")}));
    }

    void markAllAndUnmarkAll() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        window->findChild<QPushButton*>(QStringLiteral("cmdMarkAll"))->click();
        for (const QVariantList& row : storedRows(path_))
            QCOMPARE(row[0].toBool(), true);
        window->findChild<QPushButton*>(QStringLiteral("cmdUnmarkAll"))->click();
        for (const QVariantList& row : storedRows(path_))
            QCOMPARE(row[0].toBool(), false);
        // The current record was changed by a statement on the whole table, so its check box must
        // be refreshed too.
        QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chkPrint"))->isChecked());
    }

    void addAndDeleteFields() {
        linkAddressList();
        frmDataInput* window = openManager(true);
        // One answer for each of the three clicks: a cancel, a name that equals an existing one
        // once its blanks are trimmed, and a new name. Only the last adds a field.
        picker_->texts = {std::nullopt, QStringLiteral(" 이름 "), QStringLiteral("전화")};
        for (int i = 0; i < 3; ++i)
            window->findChild<QPushButton*>(QStringLiteral("cmdAddField"))->click();
        QCOMPARE(prompter_->shownTexts(),
                 (QStringList{
                     QStringLiteral("필드 이름을 입력하지 않거나 취소했습니다.\n필드를 추가할 수 없습니다."),
                     QStringLiteral("이미 같은 이름의 필드가 있습니다.\n필드를 추가할 수 없습니다.")}));
        QCOMPARE(window->dbgBrowse()->model()->columnCount(), 4);
        QCOMPARE(window->dbgBrowse()->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("전화"));
        // The new field is last. The three system fields take 0 to 2 and the three address fields
        // 3 to 5, so it gets index 6.
        QCOMPARE(list_->ListRecordset()->fieldIndex(QStringLiteral("전화")), 6);

        prompter_->clear();
        picker_->choices = {QStringLiteral("주소")};
        prompter_->queueAnswer(MsgResult::Ok);
        window->findChild<QPushButton*>(QStringLiteral("cmdDeleteField"))->click();
        QVERIFY(!picker_->offered.last().contains(QStringLiteral("인쇄선택")));
        QCOMPARE(prompter_->shownTexts(), QStringList{QStringLiteral("주소 필드를 삭제합니다.")});
        QCOMPARE(window->dbgBrowse()->model()->columnCount(), 3);
        window->close();
        // The file is opened anew after closing, to show that the table itself was changed and not
        // only the columns of the grid.
        auto database = Database::open(path_);
        QVERIFY(!database->tableDef(ListTableName).field(QStringLiteral("주소")));
        QVERIFY(database->tableDef(ListTableName).field(QStringLiteral("전화")));
    }

    void oldListGainsTheCopiesField() {
        path_ = dir_.filePath(QStringLiteral("옛목록.adb"));
        QFile::remove(path_);
        {
            auto database = createListFile(path_, {QStringLiteral("이름")});
            // This turns a current list file into one without the copies field. The handle closes
            // at the end of the block, and opening the window below adds the field again.
            database->deleteField(ListTableName, FieldPrintCopies);
        }
        linkList(path_);
        frmDataInput* window = openManager(false);
        QVERIFY(window);
        QVERIFY(window->findChild<QSpinBox*>(QStringLiteral("txtCopies"))->isVisible());
        QVERIFY(Database::open(path_)->tableDef(ListTableName).field(FieldPrintCopies));
    }

    void zipFieldToWideWithProgress() {
        linkAddressList();
        {
            auto database = Database::open(path_);
            // All three records get the same code before the window reads them, so the conversion
            // has something to change in each.
            database->execute(QStringLiteral("UPDATE [DATA1] SET [우편번호] = '135-080'"));
        }
        frmDataInput* window = openManager(true);
        // The window has found the postal field without asking, and the conversion works on that
        // field.
        QCOMPARE(window->zipField(), QStringLiteral("우편번호"));
        window->wlZipFieldToWide();
        QCOMPARE(prompter_->shown().last().text,
                 QStringLiteral("우편번호 필드의 모든 반각문자를 전각문자로 변환합니다."));
        // The conversion covers the whole table and not just the current record. All seven
        // characters, the hyphen included, become full width.
        for (const QVariantList& row : storedRows(path_))
            QCOMPARE(row[4].toString(), QStringLiteral("１３５－０８０"));
    }

    void readOnlyKindsDisableWhatCannotWork() {
        const QString csv = dir_.filePath(QStringLiteral("거래처.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("회사,주소\n(주)한빛,서울\n가나상사,부산\n");
        file.close();
        chooser_->textFormat = TextFormat{TextFormat::Comma, {}, true};
        QVERIFY(list_->wlOpenDataSource(csv, dbText, *chooser_->textFormat));
        frmDataInput* window = openManager(true);
        QVERIFY(window);
        QCOMPARE(window->positionText(), QStringLiteral("1/2"));
        QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chkPrint"))->isVisible());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("cmdMarkAll"))->isVisible());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("cmdAddField"))->isVisible());
        // There are two ways to withhold a command. The print and field controls are hidden for
        // this kind, while New and Delete stay in sight but are disabled.
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("cmdNewRecord"))->isEnabled());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("cmdDeleteRecord"))->isEnabled());
        QVERIFY(!(window->dbgBrowse()->model()->flags(window->dbgBrowse()->model()->index(0, 0)) &
                  Qt::ItemIsEditable));
        // Sorting works on any kind; input order has no order of its own.
        auto* sort = window->findChild<QComboBox*>(QStringLiteral("cboSort"));
        sort->setCurrentIndex(sort->findText(QStringLiteral("회사")));
        emit sort->activated(sort->currentIndex());
        QCOMPARE(window->dbgBrowse()->model()->index(0, 0).data().toString(), QStringLiteral("(주)한빛"));
        window->findChild<QPushButton*>(QStringLiteral("chkDesc"))->click();
        // The opening bracket sorts before Hangul, so (주)한빛 comes first both in the file and in
        // ascending order. Only the descending order shows that the sort took effect.
        QCOMPARE(window->dbgBrowse()->model()->index(0, 0).data().toString(), QStringLiteral("가나상사"));
        QVERIFY(prompter_->shown().isEmpty());
    }

    void newListIsLinkedAndOpensInTheForm() {
        AppState state;
        state.AppFolder = dir_.path();
        const QString path = dir_.filePath(QStringLiteral("거래처.adb"));
        QFile::remove(path);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly)); // an old file the user agrees to replace
        old.close();
        // The file name and the agreement to overwrite are both queued before wlNewList, which
        // asks for them while it runs.
        prompter_->queueFile(path);
        prompter_->queueAnswer(MsgResult::Yes);
        // Stands in for the window where fields are entered. The real window is shown but not run
        // as a modal dialog, so the script can work it and then read its result.
        picker_->newFields = [this](const QString& chosen) -> std::optional<QStringList> {
            frmCreateData window(chosen, *prompter_);
            window.show();
            // Four names are entered but only 이름 and 주소 are taken. 인쇄매수 is refused with a message
            // because it is a system field. The repeated 이름 is left out without one, as the list
            // of messages below shows.
            for (const QString& name : {QStringLiteral("이름"), QStringLiteral("인쇄매수"),
                                        QStringLiteral("주소"), QStringLiteral("이름")}) {
                window.txtFieldName()->setText(name);
                QTest::keyClick(window.txtFieldName(), Qt::Key_Return); // Enter adds
            }
            window.txtFieldName()->setText(QStringLiteral("우편번호"));
            window.button(QStringLiteral("cmdAdd"))->click();
            // 우편번호 was added last, at row 2. Moving it up once puts it between 이름 and 주소, and the
            // table must have the fields in that order.
            window.lstFieldName()->setCurrentRow(2);
            window.button(QStringLiteral("cmdUp"))->click();
            window.button(QStringLiteral("cmdOk"))->click();
            return window.result() == QDialog::Accepted ? std::optional(window.fieldNames()) : std::nullopt;
        };
        int opened = 0;
        // Connected before the list is created, so the count covers the whole run. It must be
        // exactly 1: the new list is announced once.
        connect(list_.get(), &ListLink::listOpened, this, [&] { ++opened; });
        QVERIFY(wlNewList(state, *list_, *picker_));
        QCOMPARE(prompter_->shownTexts(),
                 (QStringList{
                     QStringLiteral("기존의 파일을 덮어 씁니다."),
                     QStringLiteral(
                         "인쇄매수는(은) 내부에서 사용하는 필드명입니다.\n다른 필드 이름을 입력하세요")}));
        QCOMPARE(opened, 1);
        QVERIFY(link_->DataUsed);
        QCOMPARE(link_->DataDBPath, path);
        QCOMPARE(link_->DataTblName, QStringLiteral("DATA1"));
        // Creating a list also stores the form view, so the manager next opens ready for input.
        QCOMPARE(tamion::settingText(QStringLiteral("DataForm"), QStringLiteral("Mode")),
                 QStringLiteral("0"));
        QStringList names;
        for (const FieldDef& field : list_->ListRecordset()->fields())
            names << field.name;
        QCOMPARE(names, (QStringList{QStringLiteral("일련번호"), QStringLiteral("인쇄선택"),
                                     QStringLiteral("인쇄매수"), QStringLiteral("이름"),
                                     QStringLiteral("우편번호"), QStringLiteral("주소")}));
        const QList<QVariantList> rows = storedRows(path);
        // A new list is not empty. It starts with one record, already selected for printing.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toBool(), true);
    }

    // F3 in the address box of the form: the old directory, imported from the official file.
    void f3InTheFormFillsTheCodeFromTheDirectory() {
        // The environment variable takes priority over the folder set at build time, so the shared
        // data can be elsewhere on another machine.
        const QString source = qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) +
                               QStringLiteral("/data/zip.tsv");
        if (!QFile::exists(source)) QSKIP("the official postal directory (shared data/zip.tsv) is not here");
        const QString zipPath = dir_.filePath(QStringLiteral("ZIP.MDB"));
        // Building the directory is done only if it is not there yet. The function lends out a
        // pointer to zip, which stays owned by this test.
        if (!QFile::exists(zipPath)) buildZipDirectory(readZipSource(source), zipPath);
        ZipWiz zip(*prompter_);
        zip.setDBPath(zipPath);
        DataInputActions actions;
        actions.postalService = [&zip]() -> PostalService* { return &zip; };
        linkAddressList();
        frmDataInput* window = openManager(false, actions);
        const int address = window->records()->fieldIndex(QStringLiteral("주소"));
        QLineEdit* box = window->inputForm()->box(address);
        box->setFocus();
        box->setText(QString());
        typeText(box, QStringLiteral("개포2동 178"));
        QTest::keyClick(box, Qt::Key_F3);
        QVERIFY(picker_->offered.isEmpty()); // one entry: taken without asking
        // The lot number that was typed stays after the town, and a blank follows it so that the
        // user can go on typing at the caret.
        QCOMPARE(box->text(), QStringLiteral("서울 강남구 개포2동 178 "));
        QCOMPARE(box->cursorPosition(), box->text().size());
        // The old code 135-803 is filled into the postal field in full-width characters, although
        // the key was pressed in the address box.
        QCOMPARE(window->inputForm()->box(window->records()->fieldIndex(QStringLiteral("우편번호")))->text(),
                 QStringLiteral("１３５－８０３"));
        QCOMPARE(zip.listCount(), 0); // the service's list is emptied
        window->close();
        QCOMPARE(storedRows(path_)[0][4].toString(), QStringLiteral("１３５－８０３"));
        QVERIFY(prompter_->shown().isEmpty());
    }

    // F3 (and Ctrl+M) in a grid cell with the road-name directory: the five-digit code and the road address.
    void f3InTheGridFillsAFiveDigitCode() {
        const QString roadPath = dir_.filePath(QStringLiteral("ROAD.MDB"));
        // The road directory is imported only when it is missing, from files that belong to the
        // source tree, so this test needs no shared data.
        if (!QFile::exists(roadPath))
            importRoadFiles(roadFilesIn(QStringLiteral(TAMION_SOURCE_DIR "/data/postal/road")), roadPath);
        RoadWiz road(*prompter_);
        road.setDBPath(roadPath);
        DataInputActions actions;
        actions.postalService = [&road]() -> PostalService* { return &road; };
        linkAddressList();
        frmDataInput* window = openManager(true, actions);
        QLineEdit* editor = editCell(window, 1, 1);
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, QStringLiteral("테헤란로 152"));
        QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
        // The editor is fetched again and the earlier pointer is not used any more, since filling
        // the cell may have replaced it.
        QLineEdit* after = qobject_cast<QLineEdit*>(window->dbgBrowse()->openEditor());
        QVERIFY(after); // still typing in the cell, the caret after the address
        QCOMPARE(after->text(), QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터) "));
        QCOMPARE(after->cursorPosition(), after->text().size());
        QTest::keyClick(after, Qt::Key_Return);
        // Enter commits the cell only after the key has been handled, so the events must run
        // before the file is read.
        QApplication::processEvents();
        const QList<QVariantList> rows = storedRows(path_);
        QCOMPARE(rows[1][3].toString(),
                 QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터) "));
        // The five-digit code goes into the same field as the old codes and also in full width,
        // here without a hyphen.
        QCOMPARE(rows[1][4].toString(), QStringLiteral("０６２３６"));
    }

    void f3WithoutAPostalFieldAsksForOne() {
        path_ = dir_.filePath(QStringLiteral("코드없음.adb"));
        QFile::remove(path_);
        fixtures::makeListFile(
            path_, {QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("번호")},
            {{true, {QStringLiteral("김민수"), QStringLiteral("개포2동 178"), QString()}}});
        linkList(path_);
        DataInputActions actions;
        // No postal service is supplied, because this test is only about choosing the field.
        actions.postalService = [] { return nullptr; };
        frmDataInput* window = openManager(false, actions);
        // No field was recognised as the postal one, not even 번호. The lookup therefore has to ask
        // first.
        QCOMPARE(window->zipField(), QString());
        picker_->choices = {QStringLiteral("번호")};
        QLineEdit* box = window->inputForm()->box(window->records()->fieldIndex(QStringLiteral("주소")));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F3);
        QCOMPARE(prompter_->shown().last().text,
                 QStringLiteral("먼저 우편번호가 들어갈 필드를 지정해야 합니다 ."));
        QCOMPARE(prompter_->shown().last().title, QStringLiteral("우편번호지정"));
        QCOMPARE(picker_->captions.last(), QStringLiteral("우편번호 필드를 지정합니다."));
        // Only the user's own fields are offered. The system fields cannot take a postal code.
        QCOMPARE(picker_->offered.last(),
                 (QStringList{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("번호")}));
        QCOMPARE(window->zipField(), QStringLiteral("번호"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblZip"))->text(), QStringLiteral("번호"));
    }

    void cancelledNewListKeepsTheLink() {
        linkAddressList();
        AppState state;
        state.AppFolder = dir_.path();
        prompter_->queueFile(dir_.filePath(QStringLiteral("취소.adb")));
        QVERIFY(!wlNewList(state, *list_, *picker_)); // the field window was cancelled
        // The old list stays linked, and the file whose name was already chosen is not created.
        // Nothing is changed before the fields are confirmed.
        QCOMPARE(link_->DataDBPath, path_);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("취소.adb"))));
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so the output of moc has to be included after it.
QTEST_MAIN(TestListManager)
#include "tst_list_manager.moc"
