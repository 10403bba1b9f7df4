// The walk freexl 1.0.6 makes through a .xls file, with every read it makes checked against what the file
// holds. Where freexl would leave a sector, a stream or a record, the file is refused before freexl sees it.
// freexl's own slips are followed as it makes them (where it looks for a sector, how it carries a string's
// formatting runs into the next record), since they decide where it reads.

#include "sources/ExcelCheck.h"

#include "sources/SourceSupport.h"

#include <QFile>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tamion::sources {

namespace {

constexpr quint32 EndOfChain = 0xfffffffe;
constexpr quint32 FreeSector = 0xffffffff;
constexpr qint64 LongestRecord = 8224; // freexl's record buffer; BIFF 8 allows no longer record
constexpr int MostCellFormats = 8192;  // freexl's table of XF records
constexpr char lateDate[] = "a date lies past the year 9999";

// A run of bytes read little-endian; has() says whether a read stays inside.
struct Bytes {
    const uchar* data = nullptr;
    qint64 size = 0;

    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= size - count; }
    quint8 u8(qint64 at) const { return data[at]; }
    quint16 u16(qint64 at) const { return qFromLittleEndian<quint16>(data + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(data + at); }
    Bytes mid(qint64 at, qint64 count) const { return {data + at, count}; }
};

struct Record {
    quint16 type = 0;
    Bytes body;
};

// The shared string table (SST) and the CONTINUE records after it, walked as freexl walks them: a string
// cut at the end of a record goes on after a flags byte of its own; the formatting runs and phonetic bytes
// after a string are skipped, and those past the end of a record are skipped at the start of the next.
class StringTable {
public:
    // False where freexl would read outside the record.
    bool read(Bytes r) {
        if (gaveUp_) return true;
        qint64 at = 0;
        if (!started_) {
            if (!r.has(4, 4)) return false;
            count_ = r.u32(4);
            // freexl refuses a table of more strings and reads no further.
            if (count_ > 1024 * 1024) {
                gaveUp_ = true;
                return true;
            }
            started_ = true;
            at = 8;
        } else if (cutChars_ > 0) {
            if (!r.has(0, 1)) return false;
            const qint64 rest = qint64(cutChars_ - cutDone_) * ((r.u8(0) & 1) ? 2 : 1);
            if (!r.has(1, rest)) return false;
            at = 1 + rest + cutExtra_;
            cutChars_ = 0;
            carry_ = 0; // freexl loses the runs of a cut string past this record
            ++index_;
        }
        for (; index_ < count_; ++index_) {
            // freexl compares the offset cut to 32 bits.
            if (quint32(at) >= r.size) return true;
            at += carry_;
            if (!r.has(at, 3)) return false;
            const quint16 chars = r.u16(at);
            const quint8 flags = r.u8(at + 2);
            at += 3;
            quint32 extra = 0;
            if (flags & 0x08) {
                if (!r.has(at, 2)) return false;
                extra += 4u * r.u16(at);
                at += 2;
            }
            if (flags & 0x04) {
                if (!r.has(at, 4)) return false;
                extra += r.u32(at);
                at += 4;
            }
            const qint64 bytes = qint64(chars) * ((flags & 1) ? 2 : 1);
            const qint64 available = r.size - at;
            if (bytes > available) {
                cutChars_ = chars;
                cutDone_ = quint32((flags & 1) ? available / 2 : available);
                cutExtra_ = extra;
                return true;
            }
            at += bytes + extra;
            carry_ = at > r.size ? quint32(at - r.size) : 0;
        }
        return true;
    }

private:
    bool started_ = false;
    bool gaveUp_ = false;
    quint32 count_ = 0;
    quint32 index_ = 0;
    quint32 cutChars_ = 0; // characters of the string cut at the end of the last record; 0 when none
    quint32 cutDone_ = 0;  // how many of them that record held
    quint32 cutExtra_ = 0; // its formatting runs and phonetic bytes
    quint32 carry_ = 0;    // bytes of the last string's runs past the end of the last record
};

// A string of BIFF 8 with its flags byte at `at` and `chars` characters: inside the record?
bool unicodeStringFits(Bytes r, qint64 at, quint16 chars) {
    if (!r.has(at, 1)) return false;
    const quint8 flags = r.u8(at);
    const qint64 header = 1 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
    return r.has(at + header, qint64(chars) * ((flags & 1) ? 2 : 1));
}

// The cell formats of a workbook as freexl learns them, to tell which numbers it turns into dates. freexl
// counts a date's days one by one from 1900 (some 5 s for a number near the largest int), so a date past the
// last day of the year 9999 is refused before freexl counts to it.
class DateCells {
public:
    // A number format of `text`: freexl takes it for a date when it has y and m, or m and d (in any case).
    // Letters are counted in the raw text, which may count a byte of another character too: never fewer.
    void format(quint16 index, QByteArrayView text) {
        int y = 0, m = 0, d = 0;
        for (const char c : text) {
            const char lower = char(c | 0x20);
            y += lower == 'y';
            m += lower == 'm';
            d += lower == 'd';
        }
        if ((y && m) || (m && d)) dateFormats_.insert(index);
    }
    void cellFormat(quint16 format) { cellFormats_ << format; }
    // Whether freexl would count out `value` of cell format `xf` as a date past the year 9999. `builtIn`:
    // BIFF 5 and 8 know formats 14 to 17 and 22 as dates without a FORMAT record.
    bool tooLate(quint16 xf, double value, bool builtIn) const {
        if (xf >= cellFormats_.size() || !(value > LastDay)) return false;
        const quint16 format = cellFormats_[xf];
        return (builtIn && ((format >= 14 && format <= 17) || format == 22)) || dateFormats_.contains(format);
    }

private:
    static constexpr double LastDay = 2958465; // 9999-12-31
    QSet<quint16> dateFormats_;
    QList<quint16> cellFormats_;
};

// A number stored as RK: 30 bits of an integer or the high bits of a double, perhaps divided by 100.
double rkValue(quint32 rk) {
    double value = 0;
    if (rk & 0x02)
        value = qint32(rk) >> 2;
    else
        value = std::bit_cast<double>(quint64(rk & 0xfffffffc) << 32);
    return (rk & 0x01) ? value / 100 : value;
}

double doubleAt(Bytes r, qint64 at) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(r.data + at));
}

class Check {
public:
    Check(const QString& path, Bytes file) : path_(path), file_(file) {}

    void run() {
        static const uchar signature[] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
        if (file_.has(0, 8) && std::equal(signature, signature + 8, file_.data))
            compoundFile();
        else
            legacyWorkbook();
    }

private:
    const QString path_;
    const Bytes file_;
    qint64 sectorSize_ = 512;
    std::vector<quint32> fat_;

    [[noreturn]] void refuse(const char* why) const {
        throw notInExpectedFormat(path_, QString::fromLatin1(why));
    }

    // Sector k, where freexl looks for it: at (k + 1) sectors, a product of 32 bits.
    Bytes sector(quint32 k) const {
        const qint64 at = (qint64(k) + 1) * sectorSize_;
        if (at > 0xffffffff || !file_.has(at, sectorSize_)) refuse("a sector lies outside the file");
        return file_.mid(at, sectorSize_);
    }

    void compoundFile() {
        if (!file_.has(0, 512)) refuse("the compound file header is cut short");
        const quint16 shift = file_.u16(0x1e);
        if (shift != 9 && shift != 12) refuse("the compound file's sector size is not 512 or 4096");
        sectorSize_ = qint64(1) << shift;
        allocationTable();

        // freexl looks for the workbook among the entries of the first directory sector only.
        const Bytes directory = sector(file_.u32(0x30));
        quint32 rootStart = 0;
        quint32 rootSize = 0;
        for (qint64 at = 0; directory.has(at, 128); at += 128) {
            const quint16 nameSize = directory.u16(at + 64);
            if (nameSize > 64) refuse("a directory entry's name is longer than the entry");
            QString name;
            for (qint64 c = 0; c + 1 < nameSize && directory.u16(at + c) != 0; c += 2)
                name += QChar(directory.u16(at + c));
            const quint32 start = directory.u32(at + 116);
            const quint32 size = directory.u32(at + 120);
            if (name == u"Root Entry") {
                rootStart = start;
                rootSize = size;
            }
            if (name == u"Workbook" || name == u"Book") {
                workbookStream(start, size, rootStart, rootSize);
                return;
            }
        }
    }

    // The sectors of the allocation table as freexl collects them: those the header lists that are not
    // free, then those of the chain of further lists.
    void allocationTable() {
        const qint64 perSector = sectorSize_ / 4;
        QList<quint32> tableSectors;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = file_.u32(0x4c + 4 * i);
            if (s != FreeSector) tableSectors << s;
        }
        const quint32 lists = file_.u32(0x48);
        if (lists > 0) {
            QSet<quint32> seen;
            quint32 next = file_.u32(0x44);
            quint32 read = 0;
            for (bool end = false; !end && read < lists; ++read) {
                if (seen.contains(next)) refuse("the compound file's sector lists loop");
                seen.insert(next);
                const Bytes list = sector(next);
                for (qint64 i = 0; i < perSector; ++i) {
                    const quint32 s = list.u32(4 * i);
                    if (s == EndOfChain) {
                        end = true;
                        break;
                    }
                    if (i == perSector - 1)
                        next = s;
                    else if (s != FreeSector)
                        tableSectors << s;
                }
            }
            if (read != lists) refuse("the compound file's sector lists end early");
        }
        if (tableSectors.size() > file_.size / sectorSize_)
            refuse("the compound file lists more table sectors than it has");
        fat_.reserve(size_t(tableSectors.size() * perSector));
        for (const quint32 s : tableSectors) {
            const Bytes table = sector(s);
            for (qint64 i = 0; i < perSector; ++i)
                fat_.push_back(table.u32(4 * i));
        }
    }

    // The bytes of a stream of `size` from sector `first`: its chain must hold it and end there.
    QByteArray chain(quint32 first, quint32 size, const char* why) const {
        if (size > file_.size) refuse(why);
        QByteArray bytes;
        quint32 s = first;
        for (qint64 done = 0; done < size; done += sectorSize_) {
            if (s >= fat_.size()) refuse(why);
            const Bytes part = sector(s);
            bytes.append(reinterpret_cast<const char*>(part.data), part.size);
            s = fat_[s];
        }
        if (s != EndOfChain) refuse(why);
        bytes.truncate(size);
        return bytes;
    }

    void workbookStream(quint32 start, quint32 size, quint32 rootStart, quint32 rootSize) {
        // freexl reads a workbook no larger than the cut-off from the start of the mini stream, which the
        // root entry holds, and stops at its size; a larger one through its own chain, to the chain's end.
        const quint32 cutOff = file_.u32(0x40) > 0 ? file_.u32(0x38) : 0;
        if (size > cutOff) {
            const QByteArray stream =
                chain(start, size, "the workbook stream does not fill its sector chain");
            workbookRecords({reinterpret_cast<const uchar*>(stream.constData()), stream.size()}, true);
            return;
        }
        if (rootSize == 0) return; // no mini stream: freexl refuses the file itself
        const QByteArray mini = chain(rootStart, rootSize, "the mini stream does not fill its sector chain");
        if (size > rootSize) refuse("the workbook stream is larger than the mini stream holding it");
        workbookRecords({reinterpret_cast<const uchar*>(mini.constData()), size}, false);
    }

    // The next record of `stream` at `at`, which moves past it; false at the end.
    bool nextRecord(Bytes stream, qint64& at, Record& record) const {
        if (!stream.has(at, 4)) return false;
        record.type = stream.u16(at);
        const quint16 length = stream.u16(at + 2);
        if (length > LongestRecord) refuse("a record is longer than BIFF allows");
        if (!stream.has(at + 4, length)) refuse("a record runs past the end of the workbook");
        record.body = stream.mid(at + 4, length);
        at += 4 + length;
        return true;
    }

    void need(const Record& record, qint64 length) const {
        if (record.body.size < length) refuse("a record is shorter than its fields");
    }

    // BIFF 5 and 8. `endsAtEmptyRecord`: freexl ends a stream read by sectors at a record of type and
    // length 0.
    void workbookRecords(Bytes stream, bool endsAtEmptyRecord) {
        int version = 0;
        int state = -1; // freexl's: -1 before the first BOF, 1 inside a part of the workbook, 0 after its EOF
        int dimensions = 0;
        int cellFormats = 0;
        quint16 previous = 0; // the last record that is not a CONTINUE
        StringTable strings;
        DateCells dates;
        // freexl's record buffer, where a short record leaves the bytes of a longer one before it.
        std::vector<uchar> buffer(LongestRecord);
        const Bytes buffered{buffer.data(), LongestRecord};
        qint64 at = 0;
        for (Record record; nextRecord(stream, at, record);) {
            const Bytes r = record.body;
            std::memcpy(buffer.data(), r.data, size_t(r.size));
            if (endsAtEmptyRecord && record.type == 0 && r.size == 0) return;
            if (record.type == 0x003c) { // CONTINUE
                if (previous == 0x00fc && !strings.read(r))
                    refuse("the shared string table runs past its record");
                continue;
            }
            previous = record.type;
            if (state != 1) {
                if (record.type != 0x0809) return; // freexl refuses a part without its BOF
                need(record, 4);
                if (state == -1) {
                    version = r.u16(0) == 0x0500 ? 5 : r.u16(0) == 0x0600 ? 8 : 0;
                    if (version == 0) return;
                }
                state = 1;
                dimensions = 0;
                continue;
            }
            switch (record.type) {
            case 0x000a: // EOF
                state = 0;
                break;
            case 0x00fc: // SST
                if (!strings.read(r)) refuse("the shared string table runs past its record");
                break;
            case 0x0022: // DATEMODE
            case 0x0042: // CODEPAGE
                need(record, 2);
                break;
            case 0x0085: // BOUNDSHEET: the sheet's name
                need(record, version == 8 ? 8 : 7);
                if (!r.has(version == 8 ? 8 : 7, qint64(r.u8(6)) * (version == 8 && r.u8(7) ? 2 : 1)))
                    refuse("a sheet name runs past its record");
                break;
            case 0x0200: // DIMENSION: a second one leaves freexl's cells apart from the size it frees them by
                need(record, version == 8 ? 12 : 8);
                if (++dimensions > 1) refuse("a worksheet has two DIMENSION records");
                break;
            case 0x041e: // FORMAT
                if (version == 8) {
                    need(record, 5);
                    if (!unicodeStringFits(r, 4, r.u16(2))) refuse("a number format runs past its record");
                    const quint8 flags = r.u8(4);
                    const qint64 text = 5 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
                    dates.format(r.u16(0), {r.data + text, r.u16(2) * ((flags & 1) ? 2 : 1)});
                } else {
                    // freexl reads BIFF 5's text one byte off, inside its record buffer.
                    dates.format(buffered.u16(0), {buffered.data + 3, buffered.u8(3)});
                }
                break;
            case 0x00e0: // XF
                need(record, 4);
                if (++cellFormats > MostCellFormats) refuse("more cell formats than freexl holds");
                dates.cellFormat(r.u16(2));
                break;
            case 0x0203: // NUMBER
                need(record, 14);
                if (dates.tooLate(r.u16(4), doubleAt(r, 6), true)) refuse(lateDate);
                break;
            case 0x0205: // BOOLERR
                need(record, 7);
                break;
            case 0x027e: // RK
                need(record, 10);
                if (dates.tooLate(r.u16(4), rkValue(r.u32(6)), true)) refuse(lateDate);
                break;
            case 0x00fd: // LABELSST
                need(record, 10);
                break;
            case 0x00bd: // MULRK
                need(record, 4);
                for (qint64 cell = 4; cell + 6 < r.size; cell += 6)
                    if (dates.tooLate(r.u16(cell), rkValue(r.u32(cell + 2)), true)) refuse(lateDate);
                break;
            case 0x0204: // LABEL
                need(record, version == 8 ? 9 : 8);
                if (version == 8 ? !unicodeStringFits(r, 8, r.u16(6)) : !r.has(8, r.u16(6)))
                    refuse("a cell's text runs past its record");
                break;
            default:
                break;
            }
        }
    }

    // BIFF 2 to 4: one worksheet, its records straight from the file.
    void legacyWorkbook() {
        if (!file_.has(0, 4)) return;
        const quint16 bof = file_.u16(0);
        const int version = bof == 0x0009 ? 2 : bof == 0x0209 ? 3 : bof == 0x0409 ? 4 : 0;
        if (version == 0) return; // freexl refuses it itself
        int dimensions = 0;
        int cellFormats = 0;
        quint16 formats = 0;
        DateCells dates;
        bool cells = false;
        qint64 at = 4 + file_.u16(2);
        for (Record record; nextRecord(file_, at, record);) {
            const Bytes r = record.body;
            const quint16 type = record.type;
            if (type == 0x000a || type == 0x008e) return; // EOF; a BIFF 4 workbook, which freexl refuses
            if (type == 0x0022 || type == 0x0042) {       // DATEMODE, CODEPAGE
                need(record, 2);
            } else if ((type == 0x001e && version < 4) || (type == 0x041e && version == 4)) { // FORMAT
                const qint64 text = version < 4 ? 1 : 3;
                need(record, text);
                if (!r.has(text, r.u8(text - 1))) refuse("a number format runs past its record");
                dates.format(formats++, {r.data + text, r.u8(text - 1)});
            } else if ((type == 0x0043 && version == 2) || (type == 0x0243 && version == 3) ||
                       (type == 0x0443 && version == 4)) { // XF
                need(record, version == 2 ? 3 : 2);
                if (++cellFormats > MostCellFormats) refuse("more cell formats than freexl holds");
                dates.cellFormat(version == 2 ? r.u8(2) & 0x3f : r.u8(1));
            } else if ((type == 0x0000 && version == 2) || (type == 0x0200 && version > 2)) { // DIMENSION
                need(record, 8);
                // After cells freexl has sized the sheet already; sized again, its cells and size part.
                if (cells || ++dimensions > 1) refuse("the worksheet's DIMENSION record comes twice or late");
            } else if (version == 2 && type >= 0x0002 && type <= 0x0005) { // INTEGER, NUMBER, LABEL, BOOLERR
                cells = true;
                static const qint64 lengths[] = {9, 15, 8, 8};
                need(record, lengths[type - 2]);
                if (type == 0x0004 && !r.has(8, r.u8(7))) refuse("a cell's text runs past its record");
                if (type == 0x0003 && dates.tooLate(r.u8(4) & 0x3f, doubleAt(r, 7), false)) refuse(lateDate);
            } else if (version > 2 &&
                       (type == 0x0203 || type == 0x0204 || type == 0x0205 || type == 0x027e)) {
                cells = true; // NUMBER, LABEL, BOOLERR, RK
                need(record, type == 0x0203 ? 14 : type == 0x0205 ? 7 : type == 0x027e ? 10 : 8);
                if (type == 0x0204 && !r.has(8, r.u16(6))) refuse("a cell's text runs past its record");
                if ((type == 0x0203 && dates.tooLate(r.u16(4), doubleAt(r, 6), false)) ||
                    (type == 0x027e && dates.tooLate(r.u16(4), rkValue(r.u32(6)), false)))
                    refuse(lateDate);
            }
        }
    }
};

} // namespace

void checkExcelFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    if (file.size() == 0) return;
    const uchar* data = file.map(0, file.size());
    if (!data) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    Check(path, {data, file.size()}).run();
}

} // namespace tamion::sources
