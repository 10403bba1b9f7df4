// seed_corpora FOLDER: writes the seed files of the binary fuzzing targets into FOLDER/<target>/, made with
// the same tools as the test fixtures (and the shared Access files, when there).

#include "SourceFixtures.h"
#include "document/DesignFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace drenvik;
namespace fixtures = tamion::sources::fixtures;

namespace {

// mkpath also makes missing parents and succeeds when the folder is already there, so the tool can
// run again over an existing FOLDER.
QString folderFor(const QString& root, const char* target) {
    const QString folder = QDir(root).filePath(QString::fromLatin1(target));
    QDir().mkpath(folder);
    return folder;
}

// The grid fits its page: 2 columns of 99 take 198 of the 210 width, and 8 rows of 34 take 272 of
// the 297 height.
DesignDocument sampleDesign() {
    DesignDocument design;
    design.stock.Name = QStringLiteral("주소 라벨");
    design.stock.PageWidth = 210;
    design.stock.PageHeight = 297;
    design.stock.Cols = 2;
    design.stock.Rows = 8;
    design.stock.Width = 99;
    design.stock.Height = 34;
    design.link = DataLink{true,
                           QStringLiteral("주소록.adb"),
                           QStringLiteral(";"),
                           QStringLiteral("DATA1"),
                           QStringLiteral("[이름] LIKE '김*'"),
                           0};
    // All five kinds get the same size and content, so the font, field and serial codes are stored
    // with each kind, not just with text.
    for (const ObjectKind kind : {otText, otRectangle, otLine, otBarcode, otPostalBarcode}) {
        DesignObject object;
        object.Type = kind;
        object.Width = 1000;
        object.Height = 300;
        object.Cont = QStringLiteral("{&굴림,10,B,0}{#이름} 님 {$0,,1,,1,3}");
        design.Objects << object;
    }
    return design;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString design = QDir(folderFor(root, "design_file")).filePath(QStringLiteral("sample.ald"));
    // Clears the sample of an earlier run, so the design is written to a path that holds no file.
    QFile::remove(design);
    writeDesignFile(design, sampleDesign());
    fixtures::writeAddressWorkbook(QDir(folderFor(root, "xls")).filePath(QStringLiteral("addresses.xls")),
                                   QStringLiteral("주소"));
    fixtures::writeAddressDbf(QDir(folderFor(root, "dbf")).filePath(QStringLiteral("addresses.dbf")));
    fixtures::writeAddressParadox(QDir(folderFor(root, "paradox")).filePath(QStringLiteral("ADDR.DB")));
    // The two records differ in both flag and number of values (true with two, false with one), so
    // the seed isn't uniform.
    fixtures::writeAvery(
        QDir(folderFor(root, "avery")).filePath(QStringLiteral("labels.avd")),
        {{true, {QStringLiteral("김철수"), QStringLiteral("서울")}}, {false, {QStringLiteral("이영희")}}});
    // The environment variable wins at run time; the path compiled in under the same name serves
    // only when the variable is unset.
    const QString shared = qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR));
    const QString jet = folderFor(root, "mdb");
    // A missing folder gives an empty list, so the loop copies nothing and the mdb folder is left
    // as it was.
    for (const QFileInfo& file : QDir(shared + QStringLiteral("/fixtures/jet")).entryInfoList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so a copy from an earlier run has to go first.
        QFile::remove(QDir(jet).filePath(file.fileName()));
        QFile::copy(file.filePath(), QDir(jet).filePath(file.fileName()));
    }
    return 0;
}
