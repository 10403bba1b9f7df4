#include "render/Metafile.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace drenvik {

namespace {

constexpr double ScreenDpi = 96;
constexpr unsigned MaxSide = 8192; // a damaged header must not ask for a huge image

struct WmfApi {
    wmfAPI* api = nullptr;
    ~WmfApi() {
        if (api) {
            wmf_mem_close(api);
            wmf_api_destroy(api);
        }
    }
};

} // namespace

QImage renderWindowsMetafile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    WmfApi wmf;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&wmf.api, flags, &options) != wmf_E_None) return {};
    QByteArray data = bytes; // libwmf reads through a non-const pointer
    if (wmf_mem_open(wmf.api, reinterpret_cast<unsigned char*>(data.data()), data.size()) != wmf_E_None)
        return {};
    wmfD_Rect bbox{};
    if (wmf_scan(wmf.api, 0, &bbox) != wmf_E_None) return {};
    unsigned width = 0, height = 0;
    if (wmf_display_size(wmf.api, &width, &height, ScreenDpi, ScreenDpi) != wmf_E_None) return {};
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return {};

    // Played to PNG through a sink, so the library frees its own image.
    QByteArray png;
    wmf_gd_t* device = WMF_GD_GetData(wmf.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return {};
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER; // output goes to the sink below
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    device->sink.context = &png;
    device->sink.function = [](void* context, char* buffer, int length) {
        static_cast<QByteArray*>(context)->append(buffer, length);
        return length;
    };
    if (wmf_play(wmf.api, 0, &bbox) != wmf_E_None) return {};
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

} // namespace drenvik
