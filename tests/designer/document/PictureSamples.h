#pragma once

// Small picture files of each kind the designer stores, made in memory.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace samples {

inline QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

inline QImage filled(QColor colour, int w = 8, int h = 6) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 1 x 1 GIF whose one pixel is palette entry 0, red.
inline QByteArray redGif() {
    static const unsigned char gif[] = {'G',  'I', 'F', '8',  '9', 'a', 1, 0, 1, 0,
                                        0x80, 0,   0,   0xFF, 0,   0,   0, 0, 0,    // palette: red, black
                                        ',',  0,   0,   0,    0,   1,   0, 1, 0, 0, // image descriptor
                                        2,    2,   'D', 1,    0,   ';'};
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

class WordWriter {
public:
    void u16(int v) { put<quint16>(quint16(v)); }
    void u32(quint32 v) { put<quint32>(v); }
    QByteArray bytes;

private:
    template <typename T> void put(T v) {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        bytes.append(raw, sizeof(T));
    }
};

// A placeable Windows metafile one inch square holding one rectangle filled with `colorref` (0x00BBGGRR).
inline QByteArray filledRectangleWmf(quint32 colorref) {
    WordWriter placeable;
    placeable.u32(0x9AC6CDD7u);
    placeable.u16(0);
    for (int v : {0, 0, 1000, 1000}) // bounding box
        placeable.u16(v);
    placeable.u16(1000); // units per inch
    placeable.u32(0);
    quint16 checksum = 0;
    for (int i = 0; i < placeable.bytes.size(); i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes.constData() + i);
    placeable.u16(checksum);

    WordWriter records;
    auto record = [&](int function, std::initializer_list<int> params) {
        records.u32(quint32(3 + params.size()));
        records.u16(function);
        for (int p : params)
            records.u16(p);
    };
    record(0x020B, {0, 0});       // SetWindowOrg
    record(0x020C, {1000, 1000}); // SetWindowExt
    records.u32(7);               // CreateBrushIndirect: solid, colour, no hatch
    records.u16(0x02FC);
    records.u16(0);
    records.u32(colorref);
    records.u16(0);
    record(0x012D, {0});                // SelectObject
    record(0x041B, {1000, 1000, 0, 0}); // Rectangle: bottom, right, top, left
    record(0x0000, {});                 // end

    WordWriter header;
    header.u16(1);
    header.u16(9);
    header.u16(0x0300);
    header.u32(quint32(9 + records.bytes.size() / 2));
    header.u16(1);
    header.u32(7);
    header.u16(0);
    return placeable.bytes + header.bytes + records.bytes;
}

// The header record of an enhanced metafile: recognised, but nothing here draws it.
inline QByteArray emfHeaderOnly() {
    WordWriter w;
    w.u32(1);   // EMR_HEADER
    w.u32(108); // record size
    for (int i = 0; i < 8; ++i)
        w.u32(0);       // bounds and frame
    w.u32(0x464D4520u); // " EMF"
    w.u32(0x10000);
    w.u32(108);
    w.u32(1);
    w.u16(1);
    w.u16(0);
    while (w.bytes.size() < 108)
        w.u16(0);
    return w.bytes;
}

} // namespace samples
