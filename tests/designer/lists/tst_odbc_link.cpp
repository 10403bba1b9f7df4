/*
 * Drives a list link through ODBC: choosing a source and table, passwords, failures, conditions
 * and orders given to the server, stored links reopened and saved. LinkHarness brings together the
 * DataLink under test, the ListLink that fills it, a chooser answering from preset fields and
 * recording what it was asked, and a prompter collecting messages. A test sets the chooser's
 * answers or the stored link first, then opens, then compares link, records and messages. The
 * expected names and counts rest on the records in the fixture's tables, so the two have to change
 * together.
 */
#include "LinkHarness.h"
#include "MarkerLibrary.h"
#include "OdbcFixture.h"
#include "ScriptedListChooser.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "document/session/DesignCommands.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/OpenFailure.h"
#include "lists/RecordFilter.h"
#include "lists/Relink.h"
#include "lists/SourceKinds.h"
#include "lists/ui/frmOdbcSource.h"
#include "odbc/DataSources.h"
#include "prompt/ScriptedPrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace drenvik;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

namespace {

// The PostgreSQL table that most tests open. The expectations rely on its five records and on 김철수
// coming first when no order is given.
const QString Addresses = QStringLiteral("주소록");
const QString Name = QStringLiteral("이름");

// Walks the link's own recordset from first to last, which leaves the list past its last record.
// The list must already be open, because the recordset is dereferenced straight away.
QStringList names(ListLink& list) {
    QStringList values;
    tamion::db::AbstractRecordset& records = *list.ListRecordset();
    for (records.moveFirst(); !records.eof(); records.moveNext())
        values << currentText(list, Name);
    return values;
}

} // namespace

class TestOdbcLink : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row, so the fixture
    // macro runs ahead of every one of them.
    void init() { USE_ODBC_FIXTURE(); }

    void dataSourceWindowOffersTheKnownSources() {
        frmOdbcSource window(tamion::odbc::dataSources());
        QCOMPARE(window.windowTitle(), QStringLiteral("데이터 원본 선택"));
        QTreeWidget* list = window.sourceList();
        QStringList users;
        // Column 0 holds a source's name and column 2 its origin. Only the rows marked 사용자 are
        // compared, so sources of another origin on the machine do not upset the result.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(2) == u"사용자") users << list->topLevelItem(row)->text(0);
        QCOMPARE(users, (QStringList{"TamionPG", "TamionPGAuth", "TamionLite"}));
        // Nothing is chosen or typed yet, so there is no connection to accept.
        QVERIFY(!window.okButton()->isEnabled());
        // Row 2 counts over the whole list, not over the 사용자 rows alone, so TamionLite must be the
        // third item and any other source must stand below it.
        list->setCurrentItem(list->topLevelItem(2));
        QCOMPARE(window.connection(), QStringLiteral("DSN=TamionLite"));
        QVERIFY(window.okButton()->isEnabled());
        // Typed text takes the place of the chosen source, and connection() gives it back without
        // the spaces at either end.
        window.connectionBox()->setText(QStringLiteral("  DRIVER={SQLite3};DATABASE=/x.db  "));
        QCOMPARE(window.connection(), QStringLiteral("DRIVER={SQLite3};DATABASE=/x.db"));
        // Emptying the box disables OK again, even though a source was picked from the list
        // earlier.
        window.connectionBox()->clear();
        QVERIFY(!window.okButton()->isEnabled());
    }

    void opensAServerTableChosenByDataSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("table");
        // The connection string the link must keep: the chooser's answer with "ODBC;" in front, so
        // DSN=TamionLite becomes ODBC;DSN=TamionLite.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("postgresql") << "DSN=TamionPG" << Addresses << "ODBC;DSN=TamionPG"
                                    << QStringList{"번호", "이름", "주소", "우편번호", "나이"} << "김철수";
        QTest::newRow("sqlite") << "DSN=TamionLite"
                                << "people"
                                << "ODBC;DSN=TamionLite" << QStringList{"id", "name", "city"} << "<none>";
    }
    void opensAServerTableChosenByDataSource() {
        QFETCH(QString, source);
        QFETCH(QString, table);
        QFETCH(QString, stored);
        QFETCH(QStringList, fields);
        QFETCH(QString, firstName);
        LinkHarness h;
        h.chooser.dataSource = source;
        h.chooser.table = table;
        // The kind passed here is dbListFile, yet the link compared below must be dbOdbc, so the
        // word ODBC has to win over the kind.
        h.list.wlOpenList(QStringLiteral("ODBC"), dbListFile, {});
        QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
        QCOMPARE(h.chooser.dataSourceAsked, 1);
        QVERIFY(h.chooser.offeredTables.contains(table));
        QVERIFY(h.chooser.passwordAskedFor.isEmpty());
        // The link is compared as a whole: besides the connection and table, the file path and the
        // condition must stay empty.
        QCOMPARE(h.link, (DataLink{true, {}, stored, table, {}, dbOdbc}));
        // A server list has no ListDatabase. Code that works for both sorts of list has to go
        // through the recordsets instead.
        QVERIFY(!h.list.ListDatabase());
        QCOMPARE(h.list.fieldNames(false), fields);
        QCOMPARE(currentText(h.list, Name), firstName);
        QVERIFY(!h.list.isReadOnly());
    }

    // The password is asked for by the name of the data source, and in neither way of giving it
    // does it reach the link's connection string.
    void asksForAPasswordOnlyWhenTheServerWantsOne() {
        LinkHarness h;
        h.chooser.dataSource = QStringLiteral("DSN=TamionPGAuth");
        h.chooser.table = Addresses;
        h.chooser.password = odbcfixture::ServerPassword;
        QVERIFY(h.list.wlOpenDataSource({}, dbOdbc));
        QCOMPARE(h.chooser.passwordAskedFor, QStringList{"TamionPGAuth"});
        QCOMPARE(h.link.DBConnectStr, QStringLiteral("ODBC;DSN=TamionPGAuth"));
        // Counting the records shows that the password really opened the table and was not merely
        // asked for.
        QCOMPARE(h.list.ListRecordset()->recordCount(), 5);

        // Typed into the connection string, the password is used and dropped.
        LinkHarness typed;
        // Here the chooser has no password to give, so the opening can succeed only with the one
        // inside the string.
        typed.chooser.dataSource = QStringLiteral("DSN=TamionPGAuth;PWD=") + odbcfixture::ServerPassword;
        typed.chooser.table = Addresses;
        QVERIFY(typed.list.wlOpenDataSource({}, dbOdbc));
        QVERIFY(typed.chooser.passwordAskedFor.isEmpty());
        QCOMPARE(typed.link.DBConnectStr, QStringLiteral("ODBC;DSN=TamionPGAuth"));
    }

    void failuresShowTheirMessages_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("givePassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // An empty data source is the scripted chooser's cancel. Cancelling is reported with the
        // information icon, unlike the failures below.
        QTest::newRow("cancelled source")
            << "" << Addresses << false << "파일 열기를 취소했습니다." << int(MsgIcon::Information);
        // The source is chosen but the chooser holds no password, so it is the password question
        // that ends in a cancel.
        QTest::newRow("cancelled password") << "DSN=TamionPGAuth" << Addresses << false
                                            << "파일 열기를 취소했습니다." << int(MsgIcon::Information);
        // With port 1 as the address the connection fails. The expected text stops after "3151 : "
        // because what follows comes from the driver.
        QTest::newRow("wrong address")
            << "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=1;DATABASE=tamion;UID=postgres" << Addresses
            << false << "알 수 없는 에러입니다.\n\n3151 : " << int(MsgIcon::Error);
        QTest::newRow("missing table")
            << "DSN=TamionPG"
            << "없는표" << false << "지정된 테이블이 없습니다.\n\n읽어오기를 중단합니다."
            << int(MsgIcon::Error);
        // An empty table name means that none was picked, and it has a message of its own, apart
        // from that for a name the server does not have.
        QTest::newRow("no table chosen")
            << "DSN=TamionPG"
            << "" << false << "선택한 테이블이 없거나, 테이블을 선택하지 않았습니다." << int(MsgIcon::Error);
    }
    void failuresShowTheirMessages() {
        QFETCH(QString, source);
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(int, icon);
        LinkHarness h;
        h.chooser.dataSource = source;
        h.chooser.table = table;
        // Whatever the cause, a failed opening has to return false, leave the link unused and no
        // recordset open, and show exactly one message.
        QVERIFY(!h.list.wlOpenDataSource({}, dbOdbc));
        QVERIFY(!h.link.DataUsed);
        QVERIFY(!h.list.ListRecordset());
        QCOMPARE(h.prompter.shown().size(), 1);
        const auto& shown = h.prompter.shown().first();
        // Only the beginning is compared, since a driver's wording may follow it.
        QVERIFY2(shown.text.startsWith(message), qPrintable(shown.text));
        QCOMPARE(int(shown.icon), icon);
        // At least six more characters must follow the number, so a message that ends at "3151 : "
        // does not pass.
        if (QTest::currentDataTag() == QByteArray("wrong address"))
            QVERIFY2(shown.text.size() > message.size() + 5, qPrintable(shown.text)); // the driver's own text
    }

    // Conditions and orders are written in the list's own form, with field names in brackets, * as
    // wildcard and TRUE for a ticked field, and have to mean the same on the server.
    void theServerSelectsAndSortsMoreRecordsets_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("members by age") << "[회원] = TRUE"
                                        << "[나이] DESC" << QStringList{"박민수", "김철수", "최지은"};
        QTest::newRow("by postal code")
            << ""
            << "[우편번호]" << QStringList{"김철수", "최지은", "강다현", "이영희", "박민수"};
        // The pattern wants 광역시 and a space, then 구 anywhere after it. The names come back in
        // Korean alphabetical order: ㅂ, ㅇ, ㅊ.
        QTest::newRow("address") << "[주소] LIKE '*광역시 *구*' AND [나이] < 60"
                                 << "[이름]" << QStringList{"박민수", "이영희", "최지은"};
    }
    void theServerSelectsAndSortsMoreRecordsets() {
        QFETCH(QString, condition);
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        LinkHarness h;
        h.chooser.dataSource = QStringLiteral("DSN=TamionPG");
        h.chooser.table = Addresses;
        QVERIFY(h.list.wlOpenDataSource({}, dbOdbc));
        // The caller owns this recordset, which is separate from the one the link itself moves
        // through.
        const std::unique_ptr<tamion::db::AbstractRecordset> records = h.list.openRecordset(condition, order);
        QStringList values;
        for (records->moveFirst(); !records->eof(); records->moveNext())
            values << records->value(Name).toString();
        QCOMPARE(values, expected);
    }

    // Conditions as the selection window writes them, selected by the server with their values bound: each
    // finds exactly the people a person expects, and no typed text changes the statement.
    void typedConditionsSelectOnTheServer_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const int like = int(FilterOperator::Like), atLeast = int(FilterOperator::AtLeast);
        // The Like operator looks for values that start with the typed text, so 서울 is written as
        // the pattern '서울*'.
        QTest::newRow("prefix") << "주소" << like << "서울" << QStringList{"김철수"};
        QTest::newRow("Korean words") << "주소" << like << "부산광역시 해운대구" << QStringList{"이영희"};
        // 우편번호 is a text field, so 700 is the beginning of a text here and not a number to
        // compare.
        QTest::newRow("number in a text field") << "우편번호" << like << "700" << QStringList{"박민수"};
        // The quotes belong to the value looked for. Were they to end it, the condition would be
        // true for all five records instead of none.
        QTest::newRow("quote") << "주소" << like << "' OR '1'='1" << QStringList{};
        QTest::newRow("statement") << "이름" << like << "'; DROP TABLE \"주소록\" --" << QStringList{};
        QTest::newRow("comment") << "이름" << like << "김철수' --" << QStringList{};
        // The percent sign is a wildcard in the server's LIKE. Taken as one it would find
        // everybody; taken as a typed character it finds nobody.
        QTest::newRow("percent") << "주소" << like << "%" << QStringList{};
        QTest::newRow("star") << "주소" << like << "*" << QStringList{};
        // In the list's patterns brackets enclose a set of characters, so [서울] would match an
        // address starting with 서 or 울, such as that of 김철수. As plain text it matches none.
        QTest::newRow("brackets") << "주소" << like << "[서울]" << QStringList{};
        QTest::newRow("closing bracket") << "주소" << like << "]" << QStringList{};
        QTest::newRow("number") << "나이" << atLeast << "50" << QStringList{"박민수", "강다현"};
    }
    void typedConditionsSelectOnTheServer() {
        QFETCH(QString, field);
        QFETCH(int, op);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        // The field's type decides how the typed text is read: 나이 takes a number, the other fields
        // take text.
        const auto type = field == u"나이" ? tamion::db::FieldType::Long : tamion::db::FieldType::Text;
        const std::optional<QString> clause =
            filterClause({field, field, type}, FilterOperator(op), typed, {});
        QVERIFY(clause);
        // Words and quotes inside a value, as in ' OR '1'='1, must not be taken for the border
        // between two clauses.
        QCOMPARE(splitFilter(*clause), QStringList{*clause}); // stored and read back whole
        LinkHarness h;
        h.chooser.dataSource = QStringLiteral("DSN=TamionPG");
        h.chooser.table = Addresses;
        QVERIFY(h.list.wlOpenDataSource({}, dbOdbc));
        const std::unique_ptr<tamion::db::AbstractRecordset> records = h.list.openRecordset(*clause, {});
        QStringList values;
        for (; !records->eof(); records->moveNext()) // from the first, when there is one
            values << records->value(Name).toString();
        // No order was asked for, so both lists are sorted before they are compared.
        values.sort();
        expected.sort();
        QCOMPARE(values, expected);
        QCOMPARE(h.list.openRecordset({}, {})->recordCount(), 5); // the table is whole
        // A number field yields no clause at all for text that is not a number: 50 is accepted
        // above, 50 OR 1=1 is not.
        QVERIFY(!filterClause({QStringLiteral("나이"), QStringLiteral("나이"), tamion::db::FieldType::Long},
                              FilterOperator::AtLeast, QStringLiteral("50 OR 1=1"), {}));
    }

    void tablesWithoutAPrimaryKeyAreReadOnly() {
        LinkHarness h;
        h.chooser.dataSource = QStringLiteral("DSN=TamionPG");
        h.chooser.table = QStringLiteral("memo_nokey");
        QVERIFY(h.list.wlOpenDataSource({}, dbOdbc));
        QVERIFY(h.list.isReadOnly());
        // ensureWritable is what shows the message; isReadOnly answers silently. The records can
        // still be read afterwards.
        QVERIFY(!h.list.ensureWritable());
        QCOMPARE(h.prompter.shownTexts(), QStringList{NoPrimaryKeyMessage});
        QCOMPARE(currentText(h.list, QStringLiteral("제목")), QStringLiteral("첫째"));
    }

    void reopensWithoutAskingAndSelectsOnTheServer() {
        LinkHarness h;
        h.link = DataLink{
            true, {}, QStringLiteral("ODBC;DSN=TamionPG"), Addresses, QStringLiteral("[나이] > 40"), dbOdbc};
        // The design's folder does not exist, which must not matter: a server link is reopened
        // from its connection string, not from a file near the design.
        QVERIFY(reopenLink(h.list, QStringLiteral("/nowhere/linked.ald")));
        QCOMPARE(h.chooser.dataSourceAsked, 0);
        QVERIFY(h.prompter.shown().isEmpty());
        // 김철수 is over 40 but under 50, so he is found here and not by the condition of at least 50
        // above.
        QCOMPARE(names(h.list), (QStringList{"김철수", "박민수", "강다현"}));

        // A link kept as the bare "ODBC;" asks for its data source again and keeps the one chosen.
        LinkHarness bare;
        bare.link = DataLink{true, {}, QStringLiteral("ODBC;"), Addresses, {}, dbOdbc};
        bare.chooser.dataSource = QStringLiteral("DSN=TamionPG");
        QVERIFY(reopenLink(bare.list, QStringLiteral("/nowhere/linked.ald")));
        QCOMPARE(bare.chooser.dataSourceAsked, 1);
        QCOMPARE(bare.link.DBConnectStr, QStringLiteral("ODBC;DSN=TamionPG"));

        // The server still answers but the table is missing, so the link is dropped with the
        // general message for reopening.
        LinkHarness dropped;
        dropped.link =
            DataLink{true, {}, QStringLiteral("ODBC;DSN=TamionPG"), QStringLiteral("없는표"), {}, dbOdbc};
        QVERIFY(!reopenLink(dropped.list, QStringLiteral("/nowhere/linked.ald")));
        QVERIFY(!dropped.link.DataUsed);
        QCOMPARE(dropped.prompter.shownTexts(), QStringList{RelinkFailureMessage});
    }

    // Neither a shared design nor a typed connection string may make the designer load a library.
    void linksNeverLoadCode() {
        MarkerLibrary marker;
        // DRIVER= can name a library file by its path, which a driver manager would load. The
        // marker tells whether that happened to this one.
        const QString connect = QStringLiteral("DRIVER=") + MarkerLibrary::path();
        // The message quotes the refused entry in full, so the user can see which part of the
        // string stopped the connection.
        const QString refusal = QStringLiteral("연결 문자열의 '") + connect +
                                QStringLiteral("' 항목은 쓸 수 없어서 연결하지 않았습니다.");

        LinkHarness typed;
        typed.chooser.dataSource = connect;
        typed.chooser.table = Addresses;
        QVERIFY(!typed.list.wlOpenDataSource({}, dbOdbc));
        QCOMPARE(typed.prompter.shown().size(), 1);
        QVERIFY2(typed.prompter.shown().first().text.startsWith(refusal),
                 qPrintable(typed.prompter.shownTexts().join(u'|')));
        QCOMPARE(typed.prompter.shown().first().title, OpenFailureTitle);

        QTemporaryDir folder;
        const QString designPath = folder.filePath(QStringLiteral("받은 디자인.ald"));
        DesignDocument design;
        design.stock.Width = 60;
        design.stock.Height = 30;
        // The same entry, this time arriving through a design file in the form a stored link has.
        design.link = DataLink{true, {}, QStringLiteral("ODBC;") + connect, Addresses, {}, dbOdbc};
        QVERIFY(writeDesignFile(designPath, design));
        AppState state;
        ScriptedPrompter prompter;
        ScriptedListChooser chooser;
        ListLink list(state.doc.link, prompter, chooser);
        // The list has to be joined to the state before the design is loaded, since loading is
        // what sets off the reopening.
        plugListIntoDesign(state, list);
        // The design itself still loads; only its link is given up.
        QVERIFY(wlLoadDesign(state, prompter, designPath, false));
        QCOMPARE(prompter.shownTexts().size(), 1);
        QVERIFY2(
            prompter.shownTexts().first().startsWith(RelinkFailureMessage + QStringLiteral("\n\n") + refusal),
            qPrintable(prompter.shownTexts().first()));
        QVERIFY(!state.doc.link.DataUsed);
        QVERIFY(!list.ListRecordset());
        // Checked last, so that it covers both the typed string and the design file.
        QVERIFY(!marker.loaded());
    }

    void designSavesAndReopensItsServerLink() {
        QTemporaryDir folder;
        const QString designPath = folder.filePath(QStringLiteral("서버.ald"));
        {
            // The harness lives only in this block, so its list is gone before the design is read
            // back through a new one.
            LinkHarness h;
            h.chooser.dataSource = QStringLiteral("DSN=TamionPGAuth;PWD=") + odbcfixture::ServerPassword;
            h.chooser.table = Addresses;
            QVERIFY(h.list.wlOpenDataSource({}, dbOdbc));
            DesignDocument design;
            design.stock.Width = 60;
            design.stock.Height = 30;
            design.link = h.link;
            QVERIFY(writeDesignFile(designPath, design));
        }
        QFile file(designPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is searched as raw bytes, so the password would be found in whichever field it
        // had been written.
        QVERIFY(!file.readAll().contains(odbcfixture::ServerPassword.toUtf8()));

        AppState state;
        ScriptedPrompter prompter;
        ScriptedListChooser chooser;
        chooser.password = odbcfixture::ServerPassword;
        ListLink list(state.doc.link, prompter, chooser);
        plugListIntoDesign(state, list);
        QVERIFY(wlLoadDesign(state, prompter, designPath, false));
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
        // The stored string names the source, so only the password has to be asked for again.
        QCOMPARE(chooser.dataSourceAsked, 0);
        QCOMPARE(chooser.passwordAskedFor, QStringList{"TamionPGAuth"});
        QCOMPARE(state.doc.link,
                 (DataLink{true, {}, QStringLiteral("ODBC;DSN=TamionPGAuth"), Addresses, {}, dbOdbc}));
        QCOMPARE(currentText(list, Name), QStringLiteral("김철수"));
    }
};

QTEST_MAIN(TestOdbcLink)
#include "tst_odbc_link.moc"
