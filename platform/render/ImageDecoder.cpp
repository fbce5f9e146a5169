/*
 * Chooses the codec by the content of the bytes, not by the source, which serves only to name the
 * image in the log. Bytes that neither codec recognises are logged and give null.
 */
#include "platform/render/ImageDecoder.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"

namespace tov {

std::shared_ptr<BitmapData> ImageDecoder::decode(std::span<const std::uint8_t> bytes,
                                                 std::string_view source) {
    if (PngCodec::looksLikePng(bytes)) return PngCodec::decode(bytes, source);
    if (JpegCodec::looksLikeJpeg(bytes)) return JpegCodec::decode(bytes, source);
    Log::write("[Render] image decode failed (" + std::string(source) + "): not a PNG or JPEG (" +
               std::to_string(bytes.size()) + " bytes)");
    return nullptr;
}

}  // namespace tov
