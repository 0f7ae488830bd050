// The PNG decoder of images by web address: any bytes give a bitmap of at most 1024 pixels a
// side whose size is the one its header declares, or nothing with a reason.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/LocalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::quietLogs(), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    platform::BitmapDataPtr bitmap = platform::LocalFiles::decodePng(bytes, &why);
    int w = 0, h = 0;
    if (bitmap) {
        if (!platform::LocalFiles::pngSize(bytes, w, h) || w != bitmap->width() || h != bitmap->height()) std::abort();
        if (w > platform::LocalFiles::MAX_IMAGE_SIDE || h > platform::LocalFiles::MAX_IMAGE_SIDE) std::abort();
        (void)bitmap->getPixel32(w - 1, h - 1);
    } else if (why.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
