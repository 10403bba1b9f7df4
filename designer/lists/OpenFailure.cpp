/*
 * Turns an engine error number into message text and icon, then hands both to the prompter. Texts
 * without an icon of their own take the struct's default, Error.
 */
#include "lists/OpenFailure.h"

#include "odbc/ConnectPolicy.h"

namespace drenvik {

using tamion::MsgIcon;

OpenFailureMessage openFailureMessage(int errorNumber, const QString& description) {
    const QString stop = QStringLiteral("\n\n읽어오기를 중단합니다.");
    switch (errorNumber) {
    case 3024:
        return {QStringLiteral("지정된 파일을 찾을 수 없습니다.") + stop};
    case 3051:
        return {QStringLiteral("지정된 파일을 읽을 수가 없습니다.\n\n"
                               "다른 프로그램에서 사용중인지 확인해 보시기 바랍니다.")};
    case 3059:
    case 32755:
        // Both numbers are treated as a cancelled opening, hence the milder icon.
        return {QStringLiteral("파일 열기를 취소했습니다."), MsgIcon::Information};
    case 3078:
        return {QStringLiteral("지정된 테이블이 없습니다.") + stop};
    case tamion::odbc::ConnectRefused:
        // The description is shown because it carries the reason for the refusal.
        return {description + stop};
    case 3274:
    case 3343:
        return {QStringLiteral(
            "지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 바랍니다.\n\n"
            "가져오기를 중단합니다.")};
    default:
        // Number and description are kept in the text so an unlisted error can still be
        // identified.
        return {QStringLiteral("알 수 없는 에러입니다.\n\n") + QString::number(errorNumber) +
                QStringLiteral(" : ") + description};
    }
}

void reportOpenFailure(tamion::Prompter& prompter, int errorNumber, const QString& description) {
    const OpenFailureMessage message = openFailureMessage(errorNumber, description);
    prompter.message(message.text, message.icon, OpenFailureTitle);
}

} // namespace drenvik
