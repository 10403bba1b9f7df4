#pragma once

// The messages a failed opening of a data source shows, keyed by the engine's error number.

#include "prompt/Prompter.h"

namespace drenvik {

inline const QString OpenFailureTitle = QStringLiteral("데이타 파일 읽어오기 오류");

struct OpenFailureMessage {
    QString text;
    tamion::MsgIcon icon = tamion::MsgIcon::Error;
};

OpenFailureMessage openFailureMessage(int errorNumber, const QString& description);

// Shows the message of a failed opening (title OpenFailureTitle).
void reportOpenFailure(tamion::Prompter& prompter, int errorNumber, const QString& description);

} // namespace drenvik
