/*
 * Prints a saved design whose data link names an ODBC source and checks that the PDF holds one
 * label for each record the link's filter lets through. The design goes to disk, is loaded into a
 * fresh session that already has its list link plugged in, and is then run against a PDF device.
 * The scripted prompter and chooser take the user's place, so a question asked while loading shows
 * up in what they recorded.
 */
#include "../lists/ScriptedListChooser.h"
#include "OdbcFixture.h"
#include "PrintFixtures.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "document/session/DesignCommands.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace printfixtures;
using tamion::ScriptedPrompter;

// A design linked to a table of a PostgreSQL server: saved, reopened without asking, printed from the
// server's records.
class TestOdbcPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Settings are looked up under the temporary directory, so the user's own configuration
        // neither affects the run nor is changed by it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        tamion::print::installKoreanFontAliases();
    }
    void init() { USE_ODBC_FIXTURE(); }

    void printsOneLabelPerSelectedServerRecord() {
        const QString designPath = dir_.filePath(QStringLiteral("회원.ald"));
        DesignDocument design;
        design.stock = addressStock();
        design.link = DataLink{true,
                               {},
                               QStringLiteral("ODBC;DSN=TamionPG"),
                               QStringLiteral("주소록"),
                               QStringLiteral("[회원] = TRUE"),
                               dbOdbc};
        design.Objects << textObject(QStringLiteral("{#이름}")) << textObject(QStringLiteral("{#주소}"), 500);
        QVERIFY(writeDesignFile(designPath, design));

        AppState state;
        ScriptedPrompter prompter;
        ScriptedListChooser chooser;
        ListLink list(state.doc.link, prompter, chooser);
        // Plugged in before the load, so that loading finds the live link in place.
        plugListIntoDesign(state, list);
        QVERIFY(wlLoadDesign(state, prompter, designPath, false));
        QCOMPARE(chooser.dataSourceAsked, 0);
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));

        PrintJob job;
        job.Copies = 1;
        const QString pdf = dir_.filePath(QStringLiteral("server.pdf"));
        PrintRunResult result;
        {
            // The inner scope destroys the device before pdfWords opens the file it was writing.
            tamion::print::PdfDevice device(pdf);
            PrintRunContext context = printRunContext(state, &list, prompter);
            result = wlPrintRun(context, job, device);
        }
        QCOMPARE(result.labels, 3);
        const QStringList words = pdfWords(pdf, 1);
        for (const QString& member :
             {QStringLiteral("김철수"), QStringLiteral("박민수"), QStringLiteral("최지은")})
            QVERIFY2(words.contains(member), qPrintable(words.join(u' ')));
        // These two names fail the filter. Their absence shows that the condition chose the
        // records, which the count of 3 alone would not.
        QVERIFY(!words.contains(QStringLiteral("이영희")));
        QVERIFY(!words.contains(QStringLiteral("강다현")));
        QVERIFY2(words.join(u' ').contains(QStringLiteral("세종대로")), qPrintable(words.join(u' ')));
        QCOMPARE(list.ListRecordset()->absolutePosition(), 0);
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestOdbcPrint)
#include "tst_odbc_print.moc"
