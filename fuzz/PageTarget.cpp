// A result page of the business directory as fetched: any bytes are decoded by the charset they declare and
// read into records. The first line stands in for the Content-Type header as well.

#include "core/PageDecoding.h"
#include "core/PageParser.h"

#include <cstdint>

using namespace kestal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray contentType = body.left(body.indexOf('\n'));
    wlParsePage(decodePage(body, contentType));
    wlParsePage(decodePage(body, {}));
    return 0;
}
