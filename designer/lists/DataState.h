#pragma once

// What the design window shows of the link whenever its data state is refreshed.

#include "document/Model.h"

namespace drenvik {

// The status panel "keyDBName": the file name part of DataDBPath (DataTblName, the file, for kinds whose
// files are tables; DataTblName without a path), or "데이타 연동 안함".
QString linkStatusText(const DataLink& link);
// "데이타 보기", "목록 닫기(&C)", "목록 관리(&l)...", "필드 결합(&C)...", keyManage and keyLink.
inline bool linkCommandsEnabled(const DataLink& link) {
    return link.DataUsed;
}
// "데이타 목록 보기": list files only.
inline bool dataListViewEnabled(const DataLink& link) {
    return link.DataUsed && link.DBType == 0;
}

} // namespace drenvik
