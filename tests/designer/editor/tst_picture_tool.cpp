// The picture chooser: a file, a list field holding the picture or a path, the fit modes and the design-only
// flag, bad files, and a scan from SANE's test device that reaches the printed page.

#include "../print/PdfRaster.h"
#include "DialogDriving.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "document/session/ProgramSettings.h"
#include "editor/PictureAssign.h"
#include "editor/SaneScanner.h"
#include "editor/frmImageTool.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"
#include "render/PictureDraw.h"
#include "render/PictureImage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <functional>

using namespace drenvik;
using namespace drenvik::test;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

namespace {

// Finds the OK button by its object name, which works for any dialog without a cast.
QPushButton* okButton(QWidget* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"));
}

// A picture object 1500 by 1200 twips in size, with no file or data yet. The printing test works
// out its box on the page from these numbers.
DesignObject pictureObject() {
    DesignObject object;
    object.Type = otPicture;
    object.Left = 300;
    object.Top = 300;
    object.Width = 1500;
    object.Height = 1200;
    return object;
}

// Writes PNG data whatever the extension of the path, and returns the path so that a call can
// stand where a file name is needed.
QString writePng(const QString& path, QColor colour, QSize size = QSize(40, 30)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

} // namespace

// Drives the picture chooser through wlAssignPicture, which changes an object, and through
// OpenPic, which only fills in a choice. Handlers for the modal dialog are set up first and run
// while the call is waiting. Scripted prompters answer the file requests and record the messages.
class TestPictureTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileIsChosenPreviewedAndLoaded();
    void fitModeAndDesignOnlyRoundTrip_data();
    void fitModeAndDesignOnlyRoundTrip();
    void badFilesKeepTheOldPicture_data();
    void badFilesKeepTheOldPicture();
    void okWithoutAPictureIsRefused();
    void listFieldsHoldingBytesOrPaths();
    void scanFromTheTestDeviceReachesThePrintedPage();
    void scanWithoutADeviceSaysSo();

private:
    // SANE reads its configuration folder once a process: a case with a folder of its own runs alone (its own
    // CTest entry) and is skipped after another case has used SANE.
    bool useSane(const QString& folder);
    // Holds the test pictures, the configuration and the printed page, and is removed with the
    // test object.
    QTemporaryDir dir_;
    // The folder that sets up SANE with its test backend alone.
    QString saneConfig_;
    // Empty until a case has used SANE; after that, the one folder this process can still work
    // with.
    QString saneInUse_;
};

// Claims a configuration folder for this process. The first caller wins, the same folder may be
// asked for again, and a different one gets false so the case can skip itself.
bool TestPictureTool::useSane(const QString& folder) {
    if (!saneInUse_.isEmpty() && saneInUse_ != folder) return false;
    saneInUse_ = folder;
    // Has to be set before SANE starts for the first time, as later changes would not be read.
    qputenv("SANE_CONFIG_DIR", folder.toUtf8());
    return true;
}

void TestPictureTool::initTestCase() {
    QVERIFY(dir_.isValid());
    // Points settings at the temporary folder, so a remembered picture path does not end up in the
    // user's own configuration.
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
    tamion::print::installKoreanFontAliases();
    // SANE with the test backend alone: a private configuration folder.
    saneConfig_ = dir_.filePath(QStringLiteral("sane"));
    QVERIFY(QDir().mkpath(saneConfig_));
    QFile dll(saneConfig_ + QStringLiteral("/dll.conf"));
    QVERIFY(dll.open(QIODevice::WriteOnly));
    // SANE loads the backends named in this file, one to a line, so a real scanner on the machine
    // is not found.
    dll.write("test\n");
    // Closing flushes the line to disk before SANE reads it.
    dll.close();
    // Needs the test backend's configuration from an installed SANE; QFile::copy fails if the
    // source is absent or the target exists.
    QVERIFY(QFile::copy(QStringLiteral("/etc/sane.d/test.conf"), saneConfig_ + QStringLiteral("/test.conf")));
    // The test backend cancels its reader thread wherever it stands, at times before the thread frees the
    // scan's buffer. Kept loaded after SANE closes it, the module is there for a leak report to name it
    // (scripts/sanitizer/lsan.supp).
    QVERIFY2(dlopen(SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE), dlerror());
}

// The plain way through: browse, preview, choose a fit and confirm, then check what reached the
// object and the settings.
void TestPictureTool::fileIsChosenPreviewedAndLoaded() {
    ScriptedPrompter prompter;
    const QString logo = writePng(dir_.filePath(QStringLiteral("logo.png")), Qt::red, QSize(400, 300));
    prompter.queueFile(logo);
    DesignObject object = pictureObject();
    // The empty second member means no list is linked, which is why the field option is disabled.
    const PictureToolContext context{prompter, {}, dir_.path()};
    whenModalOpens([&](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        QVERIFY(tool);
        QVERIFY(tool->optFit(0)->isChecked());
        QVERIFY(!tool->optField()->isEnabled()); // no list linked
        click(tool->cmdBrowse());
        QCOMPARE(tool->previewFile(), logo);
        // A larger picture is scaled down into the preview area.
        QVERIFY(!tool->picPreview()->pixmap().isNull());
        QVERIFY(tool->picPreview()->pixmap().width() <= tool->picPreview()->width());
        click(tool->optFit(2));
        click(okButton(tool));
    });
    // The false asks for a new picture; the tests that reopen an existing object pass true.
    QVERIFY(wlAssignPicture(object, false, context, nullptr));
    QCOMPARE(object.Cont, logo);
    // The chosen fit mode goes into Tag as it is, since design-only was not ticked.
    QCOMPARE(object.Tag, qint16(2));
    // Tag2 tells where the picture comes from: 0 a file, 1 a field that holds the picture, 2 a
    // field that holds a path.
    QCOMPARE(object.Tag2, 0.0f);
    QCOMPARE(pictureImage(object.Pic).size(), QSize(400, 300));
    // Browse has to start in the folder given by the context.
    QCOMPARE(prompter.fileRequests().first().folder, dir_.path());
    // The path is remembered for the next new picture.
    QCOMPARE(programSetting(settings::PicturePath, QStringLiteral("Path")), logo);
    QVERIFY(prompter.shown().isEmpty());
}

// Tag combines two settings: the fit mode, plus 100 when the picture is design-only. The rows keep
// the mark, remove it and add it.
void TestPictureTool::fitModeAndDesignOnlyRoundTrip_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("fitShown");
    QTest::addColumn<bool>("designOnlyShown");
    QTest::addColumn<bool>("toggleDesignOnly");
    QTest::addColumn<int>("tagAfter");
    QTest::newRow("101 kept") << 101 << 1 << true << false << 101;
    QTest::newRow("101 printed again") << 101 << 1 << true << true << 1;
    // Fit 2 with the mark added gives 2 + 100 = 102.
    QTest::newRow("2 made design-only") << 2 << 2 << false << true << 102;
}

// Reopens an object with a given Tag, checks that the dialog splits it into fit and mark, and
// confirms to see them joined again.
void TestPictureTool::fitModeAndDesignOnlyRoundTrip() {
    QFETCH(int, tag);
    QFETCH(int, fitShown);
    QFETCH(bool, designOnlyShown);
    QFETCH(bool, toggleDesignOnly);
    QFETCH(int, tagAfter);
    ScriptedPrompter prompter;
    const QString logo = writePng(dir_.filePath(QStringLiteral("fit.png")), Qt::blue);
    DesignObject object = pictureObject();
    object.Tag = qint16(tag);
    object.Cont = logo;
    whenModalOpens([&](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        QVERIFY(tool->optFit(fitShown)->isChecked());
        QCOMPARE(tool->chkDesignOnly()->isChecked(), designOnlyShown);
        QCOMPARE(tool->previewFile(), logo); // edit mode shows the object's file
        // One click flips whatever state the dialog showed, so the same line serves to set and to
        // clear the mark.
        if (toggleDesignOnly) click(tool->chkDesignOnly());
        click(okButton(tool));
    });
    QVERIFY(wlAssignPicture(object, true, {prompter, {}, dir_.path()}, nullptr));
    QCOMPARE(int(object.Tag), tagAfter);
}

void TestPictureTool::badFilesKeepTheOldPicture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is missing
    QTest::newRow("not an image") << "notes.png" << QByteArray("plain text, not a picture");
    // The length is given because the data contains zero bytes, where a plain C string would end:
    // 6 bytes, then 7 letters, then the closing zero make 14.
    QTest::newRow("damaged") << "broken.bmp" << QByteArray("BM\x10\x00\x00\x00garbage", 14);
    QTest::newRow("missing") << "gone.png" << QByteArray();
}

// Picks an unreadable file for an object that already has a picture. The chooser reports it, OK is
// refused for want of a picture, and the object has to come out unchanged.
void TestPictureTool::badFilesKeepTheOldPicture() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    const QString path = dir_.filePath(file);
    // Makes sure the missing file really is missing, whatever an earlier row left.
    QFile::remove(path);
    if (!bytes.isEmpty()) {
        // Goes out of scope with the block, so the bytes are on disk before the chooser reads the
        // file.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    ScriptedPrompter prompter;
    prompter.queueFile(path);
    DesignObject object = pictureObject();
    object.Cont = writePng(dir_.filePath(QStringLiteral("old.png")), Qt::green);
    QFile old(object.Cont);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Gives the object real picture data as well as a path, so losing either would show in the
    // comparison.
    object.Pic = Picture{old.readAll()};
    const DesignObject before = object;
    whenModalOpens([&](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        click(tool->cmdBrowse());
        // The chooser says the file cannot be read and keeps no preview of it.
        QVERIFY(tool->previewFile().isEmpty());
        click(okButton(tool));
        QVERIFY(tool->isVisible());
        QCOMPARE(prompter.shownTexts().last(), QStringLiteral("선택된 그림이 없습니다."));
    });
    QVERIFY(!wlAssignPicture(object, true, {prompter, {}, dir_.path()}, nullptr));
    // Compares the whole object, so a change to the path, the data or the Tag would be noticed.
    QCOMPARE(object, before);
    QVERIFY(prompter.shownTexts().first().startsWith(QStringLiteral("그림 파일을 읽을 수 없습니다.")));
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Error);
}

// OK without a picture leaves the dialog open with a message; Escape then closes it and the call
// reports a cancel.
void TestPictureTool::okWithoutAPictureIsRefused() {
    ScriptedPrompter prompter;
    PictureChoice choice;
    whenModalOpens([&](QWidget* dialog) {
        click(okButton(dialog));
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(OpenPic(choice, false, {prompter, {}, dir_.path()}), PicturePick::Cancelled);
    // Exactly one message: cancelling adds none of its own.
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("선택된 그림이 없습니다.")});
}

// Binds a picture to a list field, once to a field that holds the picture's bytes and once to a
// field that holds a path. Both must load the same data and differ in Tag2.
void TestPictureTool::listFieldsHoldingBytesOrPaths() {
    using namespace tamion::db;
    const QString file = dir_.filePath(QStringLiteral("pictures.db"));
    const QString photo = writePng(dir_.filePath(QStringLiteral("photo.png")), Qt::darkCyan);
    auto database = Database::create(file, QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0"));
    // One text column, one binary column for the picture and one text column for its path.
    TableDef table{QStringLiteral("DATA1"),
                   {FieldDef{QStringLiteral("이름"), FieldType::Text, 20},
                    FieldDef{QStringLiteral("사진"), FieldType::LongBinary},
                    FieldDef{QStringLiteral("사진파일"), FieldType::Text, 255}},
                   {}};
    database->createTable(table);
    auto records = database->openRecordset(QStringLiteral("SELECT * FROM [DATA1]"));
    QFile photoFile(photo);
    QVERIFY(photoFile.open(QIODevice::ReadOnly));
    const QByteArray photoBytes = photoFile.readAll();
    records->addNew();
    records->setValue(QStringLiteral("이름"), QStringLiteral("홍길동"));
    records->setValue(QStringLiteral("사진"), photoBytes);
    records->setValue(QStringLiteral("사진파일"), photo);
    records->update();
    // Stands on the new row, since the picture is read from the record set's current record.
    records->moveFirst();

    const QStringList fields{QStringLiteral("이름"), QStringLiteral("사진"), QStringLiteral("사진파일")};
    // Runs the chooser for one field. A failed check inside leaves this lambda alone, and the
    // comparisons after the call still run.
    const auto bind = [&](const QString& field, DesignObject& object) {
        ScriptedPrompter prompter;
        whenModalOpens([&](QWidget* dialog) {
            auto* tool = qobject_cast<frmImageTool*>(dialog);
            QVERIFY(tool->optField()->isEnabled());
            // The field list stays disabled until the field option is chosen.
            QVERIFY(!tool->cboTextField()->isEnabled());
            click(tool->optField());
            QVERIFY(tool->cboTextField()->isEnabled());
            tool->cboTextField()->setCurrentText(field);
            click(okButton(tool));
        });
        const bool done = wlAssignPicture(object, false, {prompter, fields, dir_.path()}, records.get());
        // Checked before the result, so a failure prints the messages that explain it.
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
        QVERIFY(done);
    };
    DesignObject bytes = pictureObject();
    bind(QStringLiteral("사진"), bytes);
    QCOMPARE(bytes.Tag2, 1.0f);
    // With a field as the source, Cont holds the field's name and not a path.
    QCOMPARE(bytes.Cont, QStringLiteral("사진"));
    QCOMPARE(bytes.Pic.bytes, photoBytes);
    DesignObject path = pictureObject();
    bind(QStringLiteral("사진파일"), path);
    QCOMPARE(path.Tag2, 2.0f);
    // The bytes come from the file named in the field, and they are the same as those stored in
    // the binary column.
    QCOMPARE(path.Pic.bytes, photoBytes);

    // A field reopened in edit mode shows the field option with that field.
    whenModalOpens([](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        QVERIFY(tool->optField()->isChecked());
        QCOMPARE(tool->cboTextField()->currentText(), QStringLiteral("사진파일"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // A choice as an earlier run would have left it: fit 0, the field's name, and the flag for a
    // field source.
    PictureChoice choice{0, QStringLiteral("사진파일"), true};
    ScriptedPrompter prompter;
    QCOMPARE(OpenPic(choice, true, {prompter, fields, dir_.path()}), PicturePick::Cancelled);
}

// Scans into a file, assigns it, prints it to a PDF and looks for the ink where the object lies.
void TestPictureTool::scanFromTheTestDeviceReachesThePrintedPage() {
    QVERIFY(useSane(saneConfig_));
    // A folder of its own, so the number of the next scan file is known.
    QTemporaryDir scans;
    const QString first = scans.filePath(QStringLiteral("Scaned000.bmp"));
    writePng(first, Qt::white); // taken: the scan goes to the next free name
    ScriptedPrompter prompter;
    DesignObject object = pictureObject();
    whenModalOpens([&](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        click(tool->cmdScan()); // runs the scan behind its progress dialog until it ends
        // Name 000 is taken by the file written above, so the scan must get 001 and leave that
        // file alone.
        QCOMPARE(tool->previewFile(), scans.filePath(QStringLiteral("Scaned001.bmp")));
        click(okButton(tool));
    });
    QVERIFY(wlAssignPicture(object, false, {prompter, {}, scans.path()}, nullptr));
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    QCOMPARE(object.Cont, scans.filePath(QStringLiteral("Scaned001.bmp")));
    const QImage scanned = pictureImage(object.Pic);
    QVERIFY(!scanned.isNull());

    // Printed on a one-label page: the test device's black picture inside the object's box.
    AppState state;
    state.doc.stock.Name = QStringLiteral("시험");
    // Page and label have the same size, so one label fills the page and the object's position on
    // the label is its position on the page.
    state.doc.stock.PageWidth = state.doc.stock.Width = 60;
    state.doc.stock.PageHeight = state.doc.stock.Height = 40;
    state.doc.Objects = {object};
    PrintJob job;
    const QString pdf = dir_.filePath(QStringLiteral("scan.pdf"));
    tamion::print::PdfDevice device(pdf);
    PrintRunContext context = printRunContext(state, nullptr, prompter);
    QVERIFY(wlPrintRun(context, job, device).printed());
    // Rendered at 100 dots per inch, the same figure the conversion below uses.
    const QList<QImage> pages = printfixtures::pdfPages(pdf, 100);
    QCOMPARE(pages.size(), 1);
    // There are 1440 twips to an inch, so left 300 falls at 20.8 pixels and the width of 1500
    // covers 104.2. The box runs from about 20 to 125 across and from 20 to 105 down.
    const double pixelsPerTwip = 100.0 / 1440;
    const QRect box = QRectF(object.Left * pixelsPerTwip, object.Top * pixelsPerTwip,
                             object.Width * pixelsPerTwip, object.Height * pixelsPerTwip)
                          .toAlignedRect();
    const QRect ink = printfixtures::inkBox(pages.first());
    QVERIFY(!ink.isEmpty());
    // Two pixels of slack on each side allow for rounding and soft edges.
    QVERIFY2(box.adjusted(-2, -2, 2, 2).contains(ink), "ink outside the picture's box");
    // A few stray dots inside the box would pass the check above; ink wider than half the box
    // shows that a picture was printed.
    QVERIFY(ink.width() > box.width() / 2);
}

// Needs a SANE without backends, so after the scanning case has run in the same process it is
// skipped.
void TestPictureTool::scanWithoutADeviceSaysSo() {
    // A SANE with no backends: the command says so, and no file is left behind.
    QTemporaryDir empty;
    QFile dll(empty.filePath(QStringLiteral("dll.conf")));
    // Opening for writing creates the file; left empty, it names no backend.
    QVERIFY(dll.open(QIODevice::WriteOnly));
    dll.close();
    if (!useSane(empty.path()))
        QSKIP("SANE keeps the configuration folder of its first use; this case runs in a process of its own");
    QTemporaryDir scans;
    ScriptedPrompter prompter;
    PictureChoice choice;
    whenModalOpens([&](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        click(tool->cmdScan());
        // Scanning and choosing a source both look for a device, so the same message is expected
        // twice.
        click(tool->cmdSelectSource());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(OpenPic(choice, false, {prompter, {}, scans.path()}), PicturePick::Cancelled);
    const QString none = QStringLiteral("스캐너/디지털카메라를 찾을 수 없습니다.");
    // The extra parentheses keep the comma between the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(prompter.shownTexts(), (QStringList{none, none}));
    // A failed scan must not leave an empty or partial file behind, which would also use up a
    // number.
    QVERIFY(QDir(scans.path()).isEmpty());
}

QTEST_MAIN(TestPictureTool)
#include "tst_picture_tool.moc"
