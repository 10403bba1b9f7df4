/*
 * Holds the fixed province tables behind address searches and province lists. Two of them are
 * parallel, row for row, and the third has an order of its own, so an index may be carried between
 * the first two only. Each table is built on the first call and shared by reference afterwards.
 */
#include "postal/Provinces.h"

namespace drenvik {

const QList<QStringList>& provinceNames() {
    // Every row has four columns; a province with fewer spellings repeats one to fill them, as 서울
    // does in columns 2 and 3.
    static const QList<QStringList> rows = {
        {u"서울시"_qs, u"서울특별시"_qs, u"서울"_qs, u"서울"_qs},
        {u"인천시"_qs, u"인천광역시"_qs, u"인천"_qs, u"인천직할시"_qs},
        {u"부산시"_qs, u"부산광역시"_qs, u"부산"_qs, u"부산직할시"_qs},
        {u"대구시"_qs, u"대구광역시"_qs, u"대구"_qs, u"대구직할시"_qs},
        {u"광주시"_qs, u"광주광역시"_qs, u"광주"_qs, u"광주직할시"_qs},
        {u"대전시"_qs, u"대전광역시"_qs, u"대전"_qs, u"대전직할시"_qs},
        {u"강원도"_qs, u"강원"_qs, u"강원도"_qs, u"강원도"_qs},
        {u"경기도"_qs, u"경기"_qs, u"경기도"_qs, u"경기도"_qs},
        {u"경남"_qs, u"경상남도"_qs, u"경남도"_qs, u"경남도"_qs},
        {u"경북"_qs, u"경상북도"_qs, u"경북도"_qs, u"경북도"_qs},
        {u"전남"_qs, u"전라남도"_qs, u"전남도"_qs, u"전남도"_qs},
        {u"전북"_qs, u"전라북도"_qs, u"전북도"_qs, u"전북도"_qs},
        {u"제주도"_qs, u"제주"_qs, u"제주도"_qs, u"제주도"_qs},
        {u"충남"_qs, u"충청남도"_qs, u"충남도"_qs, u"충남도"_qs},
        {u"충북"_qs, u"충청북도"_qs, u"충북도"_qs, u"충북도"_qs},
        {u"울산시"_qs, u"울산광역시"_qs, u"울산"_qs, u"울산직할시"_qs},
        {u"세종시"_qs, u"세종특별자치시"_qs, u"세종"_qs, u"세종"_qs},
    };
    return rows;
}

const QStringList& provinceShortNames() {
    // Must keep the row order of provinceNames(): 울산 is at index 15 in both.
    static const QStringList names = {u"서울"_qs, u"인천"_qs, u"부산"_qs, u"대구"_qs, u"광주"_qs, u"대전"_qs,
                                      u"강원"_qs, u"경기"_qs, u"경남"_qs, u"경북"_qs, u"전남"_qs, u"전북"_qs,
                                      u"제주"_qs, u"충남"_qs, u"충북"_qs, u"울산"_qs, u"세종"_qs};
    return names;
}

const QStringList& directoryProvinces() {
    // Display order: 울산 follows the other large cities at index 6, not 15 as above. Look a
    // province up by name here, not by a row number from provinceNames().
    static const QStringList names = {u"서울"_qs, u"인천"_qs, u"부산"_qs, u"대구"_qs, u"광주"_qs, u"대전"_qs,
                                      u"울산"_qs, u"강원"_qs, u"경기"_qs, u"경남"_qs, u"경북"_qs, u"전남"_qs,
                                      u"전북"_qs, u"제주"_qs, u"충남"_qs, u"충북"_qs, u"세종"_qs};
    return names;
}

} // namespace drenvik
