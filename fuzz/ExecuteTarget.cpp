// What another program sends the running designer: any bytes over one connection, delivered whole and again
// cut in two at a point the input picks, are read into messages, and each execute string into a request.

#include "document/session/ExecuteStrings.h"
#include "document/session/InstanceMessages.h"

#include <QLoggingCategory>
#include <cstdint>

using namespace drenvik;

namespace {

void readAll(MessageReader& reader, const QByteArray& data) {
    reader.feed(data, [](const QByteArray& line) {
        const std::optional<InstanceMessage> message = readInstanceMessage(line);
        if (message && message->topic == InstanceMessage::Topic::Execute) parseExecuteString(message->text);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("tamion.*=false"));
        return true;
    }();
    (void)quiet;
    const QByteArray sent(reinterpret_cast<const char*>(data), qsizetype(size));
    MessageReader whole;
    readAll(whole, sent);
    const qsizetype cut = sent.isEmpty() ? 0 : qsizetype(uint8_t(sent.front())) % sent.size();
    MessageReader parts;
    readAll(parts, sent.left(cut));
    readAll(parts, sent.mid(cut));
    return 0;
}
