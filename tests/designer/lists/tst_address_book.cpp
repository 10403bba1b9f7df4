// A user's whole walk with a new address book: the list made from the design window, records typed in the
// list manager with F3 filling the road-name address and five-digit code from the imported sample directory,
// print choices and copies set, then the preview, the print dialog's count and the labels in a real PDF.
#include "../editor/DialogDriving.h"
#include "../editor/EditorFixture.h"
#include "../print/PrintFixtures.h"
#include "ScriptedListChooser.h"
#include "ScriptedListPicker.h"
#include "lists/ListLink.h"
#include "lists/ui/ListWindows.h"
#include "lists/ui/RecordForm.h"
#include "postal/PostalChoice.h"
#include "postal/PostalSearch.h"
#include "postal/RoadDirectory.h"
#include "postal/RoadSource.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "print/ui/frmPreView.h"
#include "print/ui/frmPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace drenvik;
using namespace drenvik::test;
using namespace printfixtures;

namespace {

const QString Name = QStringLiteral("이름");
const QString Address = QStringLiteral("주소");
const QString Code = QStringLiteral("우편번호");


// The address label: name, address and code as text, and the postal barcode of the code.
DesignDocument addressLabel() {
    DesignDocument design = sampleDesign();
    DesignObject postal = makeObject(otPostalBarcode, 300, 2100, 2200, 350);
    postal.Cont = QStringLiteral("{#우편번호");
    design.Objects = {textObject(QStringLiteral("{#이름} 귀하"), 150),
                      textObject(QStringLiteral("{#주소}"), 650),
                      textObject(QStringLiteral("{#우편번호}"), 1150), postal};
    return design;
}

} // namespace

class TestAddressBook : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHome> home_;

private slots:
    void initTestCase() {
        home_ = std::make_unique<EditorHome>();
        tamion::print::installKoreanFontAliases();
    }

    void newListTypedPreviewedAndPrinted();
};

void TestAddressBook::newListTypedPreviewedAndPrinted() {
    // The road-name sample imported into the System folder, as the postal code manager does.
    const QString zipPath = home_->path(QStringLiteral("app/System/ZIP.MDB"));
    QVERIFY(QDir().mkpath(home_->path(QStringLiteral("app/System"))));
    importRoadFiles(roadFilesIn(QStringLiteral(TAMION_SOURCE_DIR "/data/postal/road")),
                    roadDirectoryBeside(zipPath));
    choosePostalDirectory(PostalDirectory::Road);

    DesignWindowFixture window(home_->writeDesign(QStringLiteral("거래처 라벨.ald"), addressLabel()));
    ScriptedListChooser chooser;
    ScriptedListPicker picker;
    ListLink list(window.state.doc.link, window.prompter, chooser);
    std::unique_ptr<PostalSearch> postal;
    DataInputActions actions;
    actions.postalService = [&]() -> PostalService* {
        if (!postal) postal = std::make_unique<PostalSearch>(window.prompter, zipPath);
        return postal->service();
    };
    ListWindows windows(window.state, list, picker, actions);
    window.window->followLink(list);

    // 새 목록: 거래처 with 이름, 주소, 우편번호; it becomes the design's list and opens in the form.
    const QString listPath = home_->path(QStringLiteral("app/Data/거래처.adb"));
    window.prompter.queueFile(listPath);
    picker.newFields = [](const QString&) { return QStringList{Name, Address, Code}; };
    window.window->command(QStringLiteral("keyDBNew"))->trigger();
    QPointer<frmDataInput> manager = windows.manager();
    QVERIFY(manager);
    QVERIFY(!manager->isBrowseMode());
    manager->activateWindow(); // the user's keys go to the manager
    QVERIFY(QTest::qWaitForWindowActive(manager));
    const auto box = [&](const QString& field) {
        return manager->inputForm()->box(manager->records()->fieldIndex(field));
    };
    auto* print = manager->findChild<QCheckBox*>(QStringLiteral("chkPrint"));
    auto* copies = manager->findChild<QSpinBox*>(QStringLiteral("txtCopies"));
    QVERIFY(print && copies);

    // Three records; F3 in the address fills the road-name address and the five-digit code.
    const QStringList names{QStringLiteral("김민수"), QStringLiteral("이영희"), QStringLiteral("박지성")};
    const QStringList typed{QStringLiteral("테헤란로 152"), QStringLiteral("판교역로 235"),
                            QStringLiteral("부산 해운대구 우동 1")};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) manager->findChild<QPushButton*>(QStringLiteral("cmdNewRecord"))->click();
        box(Name)->setFocus();
        typeText(box(Name), names[i]);
        box(Address)->setFocus();
        typeText(box(Address), typed[i]);
        if (i < 2) QTest::keyClick(box(Address), Qt::Key_F3);
    }
    QCOMPARE(box(Address)->text(), typed[2]); // typed by hand, no code
    QCOMPARE(manager->positionText(), QStringLiteral("NEW/3"));
    print->click(); // the third is not to be printed
    QVERIFY(!print->isChecked());
    QTest::keyClick(manager, Qt::Key_PageUp); // moving saves the new record
    QTest::keyClick(manager, Qt::Key_PageUp);
    QCOMPARE(manager->positionText(), QStringLiteral("1/3"));
    QCOMPARE(box(Address)->text(),
             QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터) "));
    QCOMPARE(box(Code)->text(), QStringLiteral("０６２３６"));
    QVERIFY(print->isChecked());
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(copies, QStringLiteral("3"));
    QTest::keyClick(manager, Qt::Key_PageDown);
    QCOMPARE(manager->positionText(), QStringLiteral("2/3"));
    QCOMPARE(box(Code)->text(), QStringLiteral("１３４９４"));
    manager->close();
    QTRY_VERIFY(!manager);
    QVERIFY2(window.prompter.shown().isEmpty(), qPrintable(window.prompter.shownTexts().join(u'|')));

    // The quick preview prints each ticked record once; the third was not ticked.
    QCOMPARE(previewedLabels(*window.window), 2);

    // The print dialog with "인쇄매수 이용": three labels of the first record, one of the second, in its
    // count and its preview.
    int previewLabels = -1;
    QStringList summaries;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        summaries << dialog->summaryText();
        dialog->findChild<QRadioButton*>(QStringLiteral("optRecordCount"))->click();
        summaries << dialog->summaryText();
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<frmPreView*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            previewLabels = preview->labelsOnPage();
            preview->reject();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        dialog->reject();
    });
    window.window->command(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(summaries,
             (QStringList{QStringLiteral("2 개 / 2 매 (1 장)"), QStringLiteral("4 개 / 4 매 (1 장)")}));
    QCOMPARE(previewLabels, 4);

    // Printed to a PDF: the code and road-name address on the labels, the postal barcode left out once.
    const QString pdf = home_->path(QStringLiteral("거래처.pdf"));
    PrintJob job;
    PrintRunContext context = printRunContext(window.state, &list, window.prompter);
    job.UseRecordCount = true;
    tamion::print::PdfDevice device(pdf);
    QCOMPARE(wlPrintRun(context, job, device).labels, 4);
    QCOMPARE(window.prompter.shownTexts(), QStringList{FiveDigitBarcodeMessage});
    // The PDF's text map gives the space glyph of the Korean face the first code the face maps to it
    // (U+0001); read it as the space it is.
    const QString text = pdfWords(pdf, 1).join(u' ').replace(QChar(1), u' ');
    QCOMPARE(text.count(QStringLiteral("김민수 귀하")), 3);
    QCOMPARE(text.count(QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)")), 3);
    QCOMPARE(text.count(QStringLiteral("０６２３６")), 3);
    QCOMPARE(text.count(QStringLiteral("이영희 귀하")), 1);
    QCOMPARE(text.count(QStringLiteral("１３４９４")), 1);
    QVERIFY(!text.contains(QStringLiteral("박지성")));
}

QTEST_MAIN(TestAddressBook)
#include "tst_address_book.moc"
