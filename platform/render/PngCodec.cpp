/*
 * Converts bitmaps to PNG bytes and back in memory. A bitmap holds premultiplied ARGB words in
 * rows a stride apart, while libpng is handed tightly packed straight-alpha bytes, so encoding and
 * decoding each convert pixel by pixel between the two. Both log why they failed, and the caller
 * sees just an empty result or null.
 */
#include "platform/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ImageLimits.h"

namespace tov {
namespace {

void logFailure(std::string_view what, std::string_view source, std::string_view reason) {
    Log::write("[Render] PNG " + std::string(what) + " failed (" + std::string(source) +
               "): " + std::string(reason));
}

// Straight-alpha RGB(A) bytes of the bitmap, as libpng wants them.
std::vector<std::uint8_t> straightBytes(const BitmapData& bitmap, int channels) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(bitmap.width()) * bitmap.height() * channels);
    std::size_t i = 0;
    // Drawing that Cairo still has pending must reach the memory before it is read directly below.
    cairo_surface_flush(bitmap.surface());
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(bitmap.data() +
                                                           static_cast<std::size_t>(y) * bitmap.stride());
        for (int x = 0; x < bitmap.width(); ++x) {
            std::uint32_t argb = BitmapData::unpremultiply(row[x]);
            // Shifts pick the channels out whatever the machine's byte order: 0x80FF0000, a
            // half-transparent red, goes out as FF 00 00, then 80 when there are four channels.
            out[i++] = static_cast<std::uint8_t>(argb >> 16);
            out[i++] = static_cast<std::uint8_t>(argb >> 8);
            out[i++] = static_cast<std::uint8_t>(argb);
            if (channels == 4) out[i++] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    return out;
}

}  // namespace

bool PngCodec::looksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so memcmp never reads past a short input.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::vector<std::uint8_t> PngCodec::encode(const BitmapData& bitmap) {
    if (bitmap.width() == 0 || bitmap.height() == 0) {
        logFailure("encode", "bitmap", "empty bitmap");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = bitmap.transparent() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels = straightBytes(bitmap, bitmap.transparent() ? 4 : 3);

    png_alloc_size_t size = 0;
    // With no buffer this call just works out the size; the second one fills a buffer of that
    // size. Row stride 0 means rows packed without gaps, as straightBytes lays them out.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        logFailure("encode", "bitmap", image.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        logFailure("encode", "bitmap", image.message);
        return {};
    }
    out.resize(size);
    return out;
}

std::shared_ptr<BitmapData> PngCodec::decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        logFailure("decode", source, image.message);
        return nullptr;
    }
    // Just the header has been read so far, so a small file declaring huge dimensions is turned
    // down before its pixel buffer is allocated.
    std::string tooBig = ImageLimits::check(image.width, image.height);
    if (!tooBig.empty()) {
        // Needed here because png_image_finish_read, which otherwise releases what the begin call
        // allocated, is not reached.
        png_image_free(&image);
        logFailure("decode", source, tooBig);
        return nullptr;
    }
    // Must be taken before the next line replaces the file's format with the RGBA asked of libpng.
    bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        logFailure("decode", source, image.message);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>(static_cast<int>(image.width), static_cast<int>(image.height),
                                               hasAlpha, 0);
    const std::uint8_t* p = rgba.data();
    for (int y = 0; y < bitmap->height(); ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(bitmap->data() + static_cast<std::size_t>(y) * bitmap->stride());
        for (int x = 0; x < bitmap->width(); ++x, p += 4) {
            std::uint32_t argb =
                std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
            row[x] = BitmapData::premultiply(argb);
        }
    }
    bitmap->markChanged();
    return bitmap;
}

}  // namespace tov
