/*
 * Builds the data the stock window tests run on: catalogue rows with computed margins, a catalogue
 * file in a given program folder, and template design files. The rows come from one helper that
 * centres the labels on a 210 x 297 page, so the tests can work out expected figures by hand.
 * Callers pass the rows to the catalogue writer, or take the stored stock of a single row as a
 * design's stock or a template's.
 */
#pragma once

// A small catalogue and template designs written into a temporary program folder.

#include "CatalogueWriter.h"
#include "document/DesignFile.h"

#include <QDir>
#include <QString>

namespace fixtures {

inline drenvik::CatalogueRow row(qint32 code, const QString& category, const QString& name,
                                 const QString& description, qint16 cols, qint16 rows, float width,
                                 float height, qint16 shape = 0, bool landscape = false,
                                 qint16 formType = 0) {
    // The stock starts out empty and is filled through the reference below, so fields not named
    // here keep their defaults.
    drenvik::CatalogueRow r{code, category, name, description, {}};
    drenvik::LabelStock& s = r.stored;
    s.Name = name;
    s.Landscape = landscape;
    s.FormType = formType;
    s.PageWidth = 210;
    s.PageHeight = 297;
    s.Cols = cols;
    s.Rows = rows;
    s.Width = width;
    s.Height = height;
    // The pitch is the gap between neighbouring labels, not the distance from one start to the
    // next, so a single column or row has none.
    s.HPitch = cols > 1 ? 2.5f : 0;
    s.VPitch = rows > 1 ? 1.5f : 0;
    // Half of what labels and gaps leave over goes to each side. For 3 columns of 63.5 with gaps
    // of 2.5 that is (210 - 190.5 - 5) / 2 = 7.25. Labels too large for the page would give a
    // negative margin.
    s.LeftMargin = (210 - cols * width - (cols - 1) * s.HPitch) / 2;
    s.TopMargin = (297 - rows * height - (rows - 1) * s.VPitch) / 2;
    s.Shape = shape;
    return r;
}

inline const QString General = QStringLiteral("레이져/잉크젯프린터용-일반");
inline const QString Special = QStringLiteral("레이져/잉크젯프린터용-특수");
inline const QString Other = QStringLiteral("기타");
inline const QString User = QStringLiteral("사용자정의");

// Category indexes in the combo: 0 all, 1 케스탈 (empty here), 2 일반, 3 특수, 4 기타.
inline QList<drenvik::CatalogueRow> smallCatalogue() {
    // Tests pick rows by position, for instance 0, 2 and 5, and expect nine in all, so reordering
    // or adding rows changes their results.
    return {
        row(101, General, QStringLiteral("L7160"), QStringLiteral("주소 21칸 63.5x38.1"), 3, 7, 63.5f, 38.1f,
            1),
        row(102, General, QStringLiteral("24칸 64x33.9"), QStringLiteral("주소 24칸"), 3, 8, 64, 33.9f),
        row(103, General, QStringLiteral("60x30"), QStringLiteral("시험 60x30"), 3, 9, 60, 30),
        row(104, General, QStringLiteral("90x30"), QStringLiteral("시험 90x30"), 2, 9, 90, 30),
        row(201, Other, QStringLiteral("연속 1열"), QStringLiteral("연속 89x24"), 1, 11, 88.9f, 23.8f, 1,
            false, 1),
        row(202, Other, QStringLiteral("엽서 4칸"), QStringLiteral("엽서 105x148"), 2, 2, 100, 140, 0, true),
        row(301, Special, QStringLiteral("CD Ø117"), QStringLiteral("CD/DVD 2칸"), 1, 2, 117, 117, 2),
        row(302, Special, QStringLiteral("명찰 80x50"), QStringLiteral("명찰 10칸"), 2, 5, 80, 50, 1),
        row(901, User, QStringLiteral("우리회사 주소라벨"), QString(), 3, 8, 64, 33.9f)};
}

// Makes AppFolder/System/WL.MDB holding `rows`.
inline QString writeCatalogueInto(const QString& appFolder, const QList<drenvik::CatalogueRow>& rows) {
    // The folder is made before the file is written into it; one that already exists is fine.
    QDir(appFolder).mkpath(QStringLiteral("System"));
    const QString path = appFolder + QStringLiteral("/System/WL.MDB");
    drenvik::writeCatalogue(rows, path);
    return path;
}

// A template design: the stock and one text object.
inline void writeTemplate(const QString& path, const drenvik::LabelStock& stock) {
    // The folder in the path must already exist, as it is not created here.
    drenvik::DesignDocument doc;
    doc.stock = stock;
    drenvik::DesignObject text;
    text.Width = 1000;
    text.Height = 300;
    text.Cont = QStringLiteral("0{&굴림체,10,bius,0}{#이름}");
    doc.Objects = {text};
    drenvik::writeDesignFile(path, doc);
}

} // namespace fixtures
