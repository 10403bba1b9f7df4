/*
 * Finds the help text for a kind and value and passes it on through the session's helpTextChanged
 * signal. The lookup is apart from the signal, so a text can be had without being shown.
 */
#include "document/session/StatusText.h"

#include <QHash>

namespace drenvik {

QString stringResource(int number) {
    // Built once, on the first call. For the tool texts the key is 402 plus the tool: tool 3 gives
    // 405, the barcode text.
    static const QHash<int, QString> strings{
        {302, QStringLiteral("데이타베이스를 만들 수 없습니다.")},
        // 402 + the design window's current tool
        {402, QStringLiteral(
                  "포인터를 선택했습니다. 그린 객체를 선택하거나 위치/크기를 바꿉니다. 또는 앞이나 뒤로 "
                  "보낼 수 있습니다.")},
        {403, QStringLiteral("다양한 형식의 문자를 입력합니다.")},
        {404, QStringLiteral("그림을 입력합니다. 그림은 외부 파일에서 불러옵니다.")},
        {405,
         QStringLiteral("바코드를 입력합니다. 일련번호를 입력하거나, 데이터 필드와 연결할 수 있습니다.")},
        {406, QStringLiteral("사각형을 그립니다. 정사각형으로 만들거나 속을 채울 수도 있습니다.")},
        {407, QStringLiteral("둥근 사각형을 그립니다. 정사각형으로 만들거나 속을 채울 수도 있습니다.")},
        {408, QStringLiteral("원을 그립니다. 정원을 그리거나 속을 채울 수도 있습니다.")},
        {409, QStringLiteral("선을 그립니다. 수직선, 수평선으로 그리거나 굵기를 조절할 수도 있습니다.")},
        {410, QStringLiteral("우편번호바코드를 그립니다. 값을 입력하거나 데이터 필드와 연결할 수 있습니다.")},
        {602, QStringLiteral("반복 인쇄 매수가 1 이상으로 설정되어 있어야 인쇄를 할 수 있습니다.")},
    };
    return strings.value(number);
}

QString statusTextFor(int kind, const QVariant& value) {
    switch (kind) {
    case 0:
        // A value that does not convert to a number becomes 0, which has no entry and so gives an
        // empty text.
        return stringResource(value.toInt());
    case 1:
        return value.toString();
    default:
        return {};
    }
}

void wlStatusText(AppState& state, int kind, const QVariant& value) {
    emit state.session().helpTextChanged(statusTextFor(kind, value));
}

} // namespace drenvik
