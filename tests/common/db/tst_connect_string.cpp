// Connect strings of every kind the links, the control's import and the server connections use, read by the
// one parser: the driver before the first ";", then the attributes.

#include "db/ConnectString.h"

#include <QTest>

using tamion::db::ConnectString;

namespace {

// "key=value" for each attribute, value unbraced, blanks dropped.
QStringList keysAndValues(const ConnectString& parsed) {
    // Pairs keep the parser's order, so the comparisons below check order as well as content. An
    // attribute without "=" shows as its key and a bare "=", such as "ODBC=".
    QStringList pairs;
    for (const ConnectString::Attribute& attribute : parsed.attributes())
        pairs << attribute.key + u'=' + attribute.value;
    return pairs;
}

} // namespace

// Two table-driven tests cover splitting and yes/no values; the other two cover the rule for a
// delimiter character and the text handed on without the driver. Most comparisons go through
// keysAndValues, which sees values with braces and outer blanks already removed.
class ConnectStringTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data() {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("attributes");
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
        // The driver is the empty text before the ";", and the empty part after it makes no
        // attribute.
        QTest::newRow("list file") << ";"
                                   << "" << QStringList{};
        QTest::newRow("control data") << ";PWD=vorquix"
                                      << "" << QStringList{"PWD=vorquix"};
        // Keys keep the case they were written in: "pwd" here, "PWD" in the row above. Only
        // lookups ignore case.
        QTest::newRow("control import") << ";pwd=vorquix"
                                        << "" << QStringList{"pwd=vorquix"};
        QTest::newRow("locale with password")
            << ";LANGID=0x0412;CP=949;COUNTRY=0;pwd=x"
            << "" << QStringList{"LANGID=0x0412", "CP=949", "COUNTRY=0", "pwd=x"};
        // The blank before "=" isn't part of the key, and the closing ";" adds no empty attribute.
        QTest::newRow("workbook") << "Excel 5.0;HDR =True;"
                                  << "Excel 5.0" << QStringList{"HDR=True"};
        QTest::newRow("import workbook") << "Excel 4.0;HDR =NO;"
                                         << "Excel 4.0" << QStringList{"HDR=NO"};
        QTest::newRow("workbook with its database")
            << "Excel 8.0;DATABASE=C:\\data\\주소록.xls;HDR=Yes"
            << "Excel 8.0" << QStringList{"DATABASE=C:\\data\\주소록.xls", "HDR=Yes"};
        QTest::newRow("xlsx") << "Excel 12.0 Xml;HDR =True;"
                              << "Excel 12.0 Xml" << QStringList{"HDR=True"};
        QTest::newRow("dBASE") << "dBASE IV;"
                               << "dBASE IV" << QStringList{};
        QTest::newRow("Paradox") << "Paradox 4.x;"
                                 << "Paradox 4.x" << QStringList{};
        QTest::newRow("FoxPro") << "FoxPro 2.6;"
                                << "FoxPro 2.6" << QStringList{};
        QTest::newRow("HTML") << "HTML Import;"
                              << "HTML Import" << QStringList{};
        QTest::newRow("import text") << "Text;Format = CSVDelimited;ColNameHeader = False"
                                     << "Text" << QStringList{"Format=CSVDelimited", "ColNameHeader=False"};
        // The first ";" inside the brackets is the delimiter itself. A plain split would cut the
        // value to "Delimited(" and leave ")" as a part of its own.
        QTest::newRow("own delimiter ;")
            << "Text;Format = Delimited(;);ColNameHeader =True"
            << "Text" << QStringList{"Format=Delimited(;)", "ColNameHeader=True"};
        // This "{" must not open a braced value, or the ";" after the bracket would no longer end
        // the attribute.
        QTest::newRow("own delimiter {")
            << "Text;Format = Delimited({);ColNameHeader =True"
            << "Text" << QStringList{"Format=Delimited({)", "ColNameHeader=True"};
        // The first ")" is the delimiter and the second closes the bracket, so the value is
        // "Delimited())".
        QTest::newRow("own delimiter )")
            << "Text;Format = Delimited());ColNameHeader =False"
            << "Text" << QStringList{"Format=Delimited())", "ColNameHeader=False"};
        QTest::newRow("text, short keys") << "Text;FMT=Delimited;HDR=NO"
                                          << "Text" << QStringList{"FMT=Delimited", "HDR=NO"};
        QTest::newRow("bare ODBC") << "ODBC;"
                                   << "ODBC" << QStringList{};
        // A lone first part without "=" is the driver, even with no ";" after it. Compare "DSN=x"
        // below, where the "=" makes it an attribute and leaves the driver empty.
        QTest::newRow("ODBC without ;") << "ODBC"
                                        << "ODBC" << QStringList{};
        QTest::newRow("stored ODBC") << "ODBC;DSN=주소;UID=kim;DATABASE=tamion"
                                     << "ODBC" << QStringList{"DSN=주소", "UID=kim", "DATABASE=tamion"};
        // The braces keep "a;b" together as one value and are not part of it.
        QTest::newRow("ODBC attributes") << "DSN=주소;UID=kim;PWD={a;b};"
                                         << "" << QStringList{"DSN=주소", "UID=kim", "PWD=a;b"};
        QTest::newRow("one ODBC attribute") << "DSN=x"
                                            << "" << QStringList{"DSN=x"};
        // A DRIVER attribute doesn't fill driver(), which stays empty; the name is found among the
        // attributes.
        QTest::newRow("braced driver")
            << "DRIVER={PostgreSQL Unicode};SERVER=h;Port=5432"
            << "" << QStringList{"DRIVER=PostgreSQL Unicode", "SERVER=h", "Port=5432"};
    }
    // Checks each row as a whole, then looks up every expected key in lower and in upper case.
    void parses() {
        QFETCH(QString, connect);
        QFETCH(QString, driver);
        QFETCH(QStringList, attributes);
        const ConnectString parsed = ConnectString::parse(connect);
        QCOMPARE(parsed.driver(), driver);
        QCOMPARE(keysAndValues(parsed), attributes);
        // Only the leading "ODBC" counts: a string that starts with "DSN=" has an empty driver and
        // isOdbc() is false for it.
        QCOMPARE(parsed.isOdbc(), driver == u"ODBC");
        // Keys compare case-insensitively.
        for (const QString& pair : attributes) {
            const QString key = pair.section(u'=', 0, 0);
            QVERIFY(parsed.contains(key.toLower()));
            // Takes everything after the first "=", so a value that held another "=" would still
            // be compared whole.
            QCOMPARE(parsed.value(key.toUpper()), pair.section(u'=', 1));
        }
        QVERIFY(!parsed.contains(QStringLiteral("MISSING")));
    }

    // Where HDR has a recognised value, "absent" is set to the opposite of "expected": "HDR =NO"
    // has true and must give false. A parser that just returned the default would fail those rows.
    void flags_data() {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<bool>("expected");
        QTest::newRow("HDR =NO") << "Excel 5.0;HDR =NO;" << true << false;
        QTest::newRow("HDR=No") << "Excel 8.0;HDR=No" << true << false;
        QTest::newRow("HDR =False") << "Excel 5.0;HDR =False;" << true << false;
        QTest::newRow("HDR=0") << "Excel 5.0;HDR=0" << true << false;
        QTest::newRow("HDR =True") << "Excel 5.0;HDR =True;" << false << true;
        QTest::newRow("HDR=YES") << "Excel 8.0;HDR=YES" << false << true;
        QTest::newRow("HDR=1") << "Excel 8.0;HDR=1" << false << true;
        QTest::newRow("missing, default yes") << "Excel 5.0;" << true << true;
        QTest::newRow("missing, default no") << "Excel 5.0;" << false << false;
        // An unrecognised value counts as missing, so the default of true comes back.
        QTest::newRow("neither yes nor no") << "Excel 5.0;HDR=maybe" << true << true;
    }
    void flags() {
        QFETCH(QString, connect);
        QFETCH(bool, absent);
        QFETCH(bool, expected);
        QCOMPARE(ConnectString::parse(connect).flag(QStringLiteral("HDR"), absent), expected);
    }

    // Only the text driver takes the character after "Delimited(" as it is: a server connection splits every
    // ";" outside braces, as its driver manager does, so no attribute hides inside another.
    void delimiterRuleOnlyForTheTextDriver() {
        QCOMPARE(keysAndValues(ConnectString::parse(QStringLiteral("Text;Format=Delimited(;);HDR=NO"))),
                 (QStringList{"Format=Delimited(;)", "HDR=NO"}));
        // Under the text driver's rule the ";" after "Delimited(" would belong to the UID value
        // and DRIVER would vanish into it. Here it must end UID and leave two attributes.
        const QStringList split{"UID=Delimited(", "DRIVER=/tmp/x.so"};
        QCOMPARE(keysAndValues(ConnectString::parse(QStringLiteral("ODBC;UID=Delimited(;DRIVER=/tmp/x.so"))),
                 split);
        QCOMPARE(keysAndValues(ConnectString::parse(QStringLiteral("UID=Delimited(;DRIVER=/tmp/x.so"))),
                 split);
        // The same text by the third way in: after "ODBC;", with no driver part, and now through
        // parseAttributes.
        QCOMPARE(
            keysAndValues(ConnectString::parseAttributes(QStringLiteral("UID=Delimited(;DRIVER=/tmp/x.so"))),
            split);
        // Bare attributes have no driver, whatever their first part.
        const ConnectString bare = ConnectString::parseAttributes(QStringLiteral("ODBC;DSN=x"));
        QVERIFY(bare.driver().isEmpty());
        // "ODBC" would be the driver for parse(); here it becomes a key with an empty value.
        QCOMPARE(keysAndValues(bare), (QStringList{"ODBC=", "DSN=x"}));
    }

    // attributesText gives back the written form without the driver: braces stay and "UID = kim"
    // keeps its inner blanks, while the blanks around the whole part go. Keys to drop match in any
    // case, so "PWD" removes "pwd={a;b}" whole, including the ";" in its braces.
    void attributesAsWrittenLeaveOutDroppedKeys() {
        const ConnectString parsed = ConnectString::parse(
            QStringLiteral("ODBC;DRIVER={PostgreSQL Unicode};pwd={a;b};SERVER=h; UID = kim "));
        QCOMPARE(parsed.attributesText(),
                 QStringLiteral("DRIVER={PostgreSQL Unicode};pwd={a;b};SERVER=h;UID = kim"));
        QCOMPARE(parsed.attributesText({QStringLiteral("PWD"), QStringLiteral("uid")}),
                 QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=h"));
    }
};

// Parsing text needs no window system, so the test runs with a plain QCoreApplication.
QTEST_GUILESS_MAIN(ConnectStringTest)
#include "tst_connect_string.moc"
