#pragma once

// The messages other programs send the running designer: what a connection sends is cut into lines, and a
// line is a topic, a tab and UTF-8 text. The topic "execute" carries an execute string of a companion
// program, "open" the file URL of a file to open (a second start). Anything else is ignored and logged.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace drenvik {

Q_DECLARE_LOGGING_CATEGORY(instanceLog)

// Longer messages are dropped unread; the longest path a system allows fits.
inline constexpr qsizetype MaxInstanceMessageBytes = 16 * 1024;

// Splits what one connection sends into messages (lines without their line end); a message that grows past
// the limit is dropped up to its line end, and said once.
class MessageReader {
public:
    template <typename Deliver> void feed(const QByteArray& data, Deliver deliver) {
        pending_ += data;
        qsizetype start = 0;
        for (qsizetype end; (end = pending_.indexOf('\n', start)) >= 0; start = end + 1) {
            if (std::exchange(dropping_, false)) continue;
            deliver(pending_.mid(start, end - start));
        }
        pending_.remove(0, start);
        if (!dropping_ && pending_.size() > MaxInstanceMessageBytes) {
            sayTooLong();
            dropping_ = true;
        }
        if (dropping_) pending_.clear();
    }

    static void sayTooLong();

private:
    QByteArray pending_;
    bool dropping_ = false;
};

struct InstanceMessage {
    enum class Topic { Execute, Open };
    Topic topic;
    QString text; // the execute string as sent; the local file to open
};

// The message one line carries; nothing, with a warning logged, for a line that is too long, not UTF-8, of an
// unknown topic or an open message without a local file's address.
std::optional<InstanceMessage> readInstanceMessage(const QByteArray& line);

QByteArray executeMessage(const QString& text);
QByteArray openMessage(const QString& path);

} // namespace drenvik
