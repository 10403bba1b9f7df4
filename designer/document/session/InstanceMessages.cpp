/*
 * Turns one received line into an execute or open request and builds the same two forms for
 * sending. Reading checks the size, splits at the first tab and decodes the text before it looks
 * at the topic, and a refused line is logged and yields nothing.
 */
#include "document/session/InstanceMessages.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

namespace drenvik {

Q_LOGGING_CATEGORY(instanceLog, "tamion.instance")

namespace {

const QByteArray ExecuteTopic = "execute";
const QByteArray OpenTopic = "open";

} // namespace

void MessageReader::sayTooLong() {
    qCWarning(instanceLog) << "message ignored: longer than" << MaxInstanceMessageBytes << "bytes";
}

std::optional<InstanceMessage> readInstanceMessage(const QByteArray& message) {
    if (message.size() > MaxInstanceMessageBytes) {
        MessageReader::sayTooLong();
        return std::nullopt;
    }
    const QByteArray line = message.endsWith('\r') ? message.chopped(1) : message;
    const qsizetype tab = line.indexOf('\t');
    const QByteArray topic = line.left(tab);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily, so the explicit QString type matters: it forces the decoding here,
    // before hasError() is asked below.
    const QString text = utf8(tab < 0 ? QByteArray() : line.mid(tab + 1));
    if (utf8.hasError()) {
        qCWarning(instanceLog) << "message ignored: not UTF-8 text";
    } else if (tab >= 0 && topic == ExecuteTopic) {
        return InstanceMessage{InstanceMessage::Topic::Execute, text};
    } else if (tab >= 0 && topic == OpenTopic) {
        const QUrl url(text, QUrl::StrictMode);
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return InstanceMessage{InstanceMessage::Topic::Open, url.toLocalFile()};
        qCWarning(instanceLog) << "open message ignored: not a local file's address";
    } else {
        qCWarning(instanceLog).noquote()
            << "message ignored: unknown topic" << QString::fromUtf8(topic.left(40));
    }
    return std::nullopt;
}

// The result has no line end, and MessageReader delivers a message only once it meets one.
QByteArray executeMessage(const QString& text) {
    return ExecuteTopic + '\t' + text.toUtf8();
}

QByteArray openMessage(const QString& path) {
    return OpenTopic + '\t' + QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

} // namespace drenvik
