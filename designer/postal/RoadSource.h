#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// The road-name address files the national address service publishes ("도로명주소 한글"): one pair of files
// per province, pipe-separated, code page 949, no header line.
//   rnaddrkor_<province>.txt        one building address per line (24 fields)
//   jibun_rnaddrkor_<province>.txt  the further lots that belong to an address (13 or 14 fields)
namespace drenvik {

// A lot number (지번): mountain lots carry "산" before their main number.
struct LotNumber {
    bool mountain = false;
    int main = 0;
    int sub = 0;
};

// One line of an address file.
struct RoadAddress {
    QString id;       // 도로명주소관리번호: joins the related lots
    QString province; // 시도명, the full official name ("서울특별시")
    QString district; // 시군구명; a city with districts holds both ("성남시 분당구"); empty in 세종
    QString town;     // 법정읍면동명
    QString village; // 법정리명 (only under 읍 and 면)
    LotNumber lot;   // the representative lot
    QString road;    // 도로명
    bool underground = false;
    int main = 0; // 건물본번
    int sub = 0;  // 건물부번
    QString code; // 기초구역번호: the five-digit postal code
    bool apartment = false;
    QString building; // the district's building name, else the register's
};

// One line of a related-lot file.
struct RelatedLot {
    QString id;
    QString town;
    QString village;
    LotNumber lot;
};

class RoadSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RoadFileKind { Addresses, RelatedLots };

// The kind of a line by its number of fields; throws RoadSourceError for any other layout.
RoadFileKind roadLineKind(const QStringList& fields);

// The fields of one line, split at "|" and trimmed.
QStringList roadLineFields(const QString& line);

// Reads one line of each file kind; throws RoadSourceError when a field breaks the layout.
RoadAddress roadAddressFrom(const QStringList& fields);
RelatedLot relatedLotFrom(const QStringList& fields);

// The address files of a folder as the service unpacks them: every rnaddrkor_*.txt and jibun_rnaddrkor_*.txt,
// in name order.
QStringList roadFilesIn(const QString& folder);

} // namespace drenvik
