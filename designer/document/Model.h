#pragma once

// The one open label design: stock geometry in millimetres, objects in twips from the cell's top-left corner.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace drenvik {

using Rgb = std::uint32_t; // Windows COLORREF layout 0x00BBGGRR

// The label stock (a LabelSetting row; the catalogue's LabelPset row has the same geometry).
struct LabelStock {
    QString Name;            // 이름
    bool Landscape = false;  // 방향: true asks the printer for landscape
    qint16 FormType = 0;     // 형식: 0 sheet, otherwise continuous
    float PageWidth = 0, PageHeight = 0;
    float LeftMargin = 0, TopMargin = 0;
    qint16 Cols = 1, Rows = 1;
    float Width = 0, Height = 0;
    float HPitch = 0, VPitch = 0;
    qint16 Shape = 0;        // 0 rectangle, 1 rounded rectangle, 2 circle
    float EWidth = 0, EHeight = 0; // carried unchanged
    qint16 StartPos = 1;     // run-time only: first cell to use on the first sheet, 1-based
    friend bool operator==(const LabelStock&, const LabelStock&) = default;
};

enum ObjectKind : qint16 {
    otText = 1,
    otPicture = 2,
    otBarcode = 3, // symbology, options and value in Tag, Tag2, Tag3, Cont (render/BarcodeSymbology.h)
    otRectangle = 4,
    otRoundRect = 5,
    otOval = 6,
    otLine = 7,
    otPostalBarcode = 8,
};

// A picture as the complete bytes of a picture file (BMP, GIF, JPEG, PNG, ICO, WMF, EMF); empty = none.
struct Picture {
    QByteArray bytes;
    bool isNull() const { return bytes.isEmpty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

struct DesignObject {
    qint16 Type = otText;
    float Top = 0, Left = 0, Width = 0, Height = 0; // twips
    Rgb ColorB = 0xFFFFFF; // fill
    Rgb ColorF = 0;        // line
    QString Cont;          // markup, picture source, corner percent or postal code by kind
    Picture Pic;
    qint16 Tag = 0;
    float Tag2 = 0, Tag3 = 0;
    bool Selected = false; // editor selection, never stored

    bool isDeleted() const { return Width + Height == 0; }
    friend bool operator==(const DesignObject&, const DesignObject&) = default;
};

// The design's link to a list of records; the live database and recordset belong to the lists layer.
struct DataLink {
    bool DataUsed = false;
    QString DataDBPath;
    QString DBConnectStr;
    QString DataTblName;
    QString DataFilter;
    qint16 DBType = 0;
    friend bool operator==(const DataLink&, const DataLink&) = default;
};

struct DesignDocument {
    LabelStock stock;
    DataLink link;
    QList<DesignObject> Objects; // drawing order: index 0 at the back
    Picture background;          // BGPic: read and written with the file, never drawn
};

inline constexpr int MaxObjects = 32767;

} // namespace drenvik
