// A host's view of the control: only the public header and libkestal.so. Creates the control in a window
// and calls every public method; dialogs it opens are dismissed as a user would.

#include "kestal/uciKestal.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class KestalLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("KESTAL_HOME", home_.filePath(QStringLiteral("kestal")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    }

    void hostCallsEveryPublicMethod() {
        QWidget page;
        uciKestal* control = new uciKestal(&page);
        page.resize(control->minimumSizeHint().expandedTo(QSize(800, 460)));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(control->isVisible());
        QVERIFY(control->width() >= 700);

        QCOMPARE(control->GetOptionValue(QStringLiteral("a=1&posi=12"), QStringLiteral("posi")),
                 QStringLiteral("12"));
        QCOMPARE(control->PutOptionValue(QStringLiteral("p?a=1&posi=3"), QStringLiteral("posi"),
                                         QStringLiteral("11")),
                 QStringLiteral("p?a=1&posi=11"));
        QCOMPARE(control->OffTag(QStringLiteral("<b>A&nbsp;B</b> C")), QStringLiteral("ABC"));
        QCOMPARE(control->lblGetField(1, 0), QString());                // an empty data list
        QCOMPARE(control->lblGetField(200, 0), QStringLiteral("귀하")); // the first stock's text item
        control->SetlblPrint();

        // Each dialog opens and is cancelled by the "user".
        int dismissed = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                ++dismissed;
            }
        });
        closer.start(50);
        int kind = -1;
        QCOMPARE(control->wlOpenDataDlg(kind), QString());
        QCOMPARE(kind, -1);
        QCOMPARE(control->wlNewDataDlg(), QString());
        control->wlPrinterSetup(); // the printer's page setup, or the message that there is no printer
        QCOMPARE(dismissed, 3);
        QCOMPARE(control->loadDataFile(home_.filePath(QStringLiteral("none.kdb"))),
                 0); // reported, then dismissed
        QCOMPARE(dismissed, 4);
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(KestalLibraryTest)
#include "tst_kestal_library.moc"
