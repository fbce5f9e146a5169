/*
 * Encodes and decodes JPEG in memory, with rows passing directly between libjpeg and the bitmap's
 * own pixels. Each libjpeg sequence runs in a guarded function that calls setjmp first; an error
 * jumps back there, the codec object is destroyed and the caller logs the stored message. Decoding
 * is split in two, so that decode() can check the size in the header before it allocates the
 * bitmap.
 */
#include "platform/render/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ImageLimits.h"

namespace tov {
namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Cairo keeps a pixel as a native 32-bit word with blue in the lowest byte, so the byte order in
// memory depends on the machine.
constexpr J_COLOR_SPACE kCairoLayout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kCairoLayout = JCS_EXT_XRGB;
#endif

// Error manager that longjmps back instead of exiting. Everything on the jumped-over frames is
// trivially destructible; RAII objects live in the callers of the guarded functions.
struct ErrorManager {
    // Must stay the first member: the handlers get a pointer to it and cast that to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error exit does not return. The message is formatted before the jump,
// while the codec object still holds its details.
void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->base.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    // Keeps the first warning only, so a damaged file gives one log line instead of many.
    if (err->warning[0] == '\0') err->base.format_message(info, err->warning);
}

// The standard handlers are filled in first, then two are replaced; the other way round they would
// be overwritten. The jump target is not set here but by setjmp in each guarded function.
void installErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    err.message[0] = '\0';
    err.warning[0] = '\0';
}

void logFailure(std::string_view what, std::string_view source, std::string_view reason) {
    Log::write("[Render] JPEG " + std::string(what) + " failed (" + std::string(source) +
               "): " + std::string(reason));
}

// Lives in encode(), outside the guarded function, so its contents are still there after a jump.
struct Encoder {
    jpeg_compress_struct info;
    ErrorManager err;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
};

bool runEncoder(Encoder& e, const BitmapData& bitmap, int quality) {
    e.info.err = &e.err.base;
    installErrorManager(e.err);
    // Set before the codec object is created, as creating it can already raise an error.
    if (setjmp(e.err.jump)) {
        jpeg_destroy_compress(&e.info);
        return false;
    }
    jpeg_create_compress(&e.info);
    jpeg_mem_dest(&e.info, &e.out, &e.outSize);
    e.info.image_width = static_cast<JDIMENSION>(bitmap.width());
    e.info.image_height = static_cast<JDIMENSION>(bitmap.height());
    e.info.input_components = 4;
    e.info.in_color_space = kCairoLayout;
    // The defaults depend on the input colour space, so that is set before, and the quality after,
    // which would otherwise be overwritten.
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    // Cairo must finish any pending drawing before the pixels are read directly.
    cairo_surface_flush(bitmap.surface());
    while (e.info.next_scanline < e.info.image_height) {
        // Rows are found by stride, which may be larger than width times 4.
        JSAMPROW row = bitmap.data() + static_cast<std::size_t>(e.info.next_scanline) * bitmap.stride();
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    jpeg_destroy_compress(&e.info);
    return true;
}

struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager err;
};

// On success the decoder stays open for readPixels() or for decode() to destroy. The input is not
// copied, so the bytes must live until the pixels are read.
bool readHeader(Decoder& d, std::span<const std::uint8_t> bytes) {
    d.info.err = &d.err.base;
    installErrorManager(d.err);
    if (setjmp(d.err.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // Set after the header is read, since reading it chooses a default output format.
    d.info.out_color_space = kCairoLayout;
    return true;
}

bool readPixels(Decoder& d, BitmapData& bitmap) {
    // A new jump target is needed: the one from readHeader() is dead once that function has
    // returned.
    if (setjmp(d.err.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = bitmap.data() + static_cast<std::size_t>(d.info.output_scanline) * bitmap.stride();
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

}  // namespace

bool JpegCodec::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> JpegCodec::encode(const BitmapData& bitmap, int quality) {
    if (bitmap.width() == 0 || bitmap.height() == 0) {
        logFailure("encode", "bitmap", "empty bitmap");
        return {};
    }
    Encoder e{};
    // Quality 0 becomes 1 and 150 becomes 100.
    bool ok = runEncoder(e, bitmap, std::clamp(quality, 1, 100));
    std::vector<std::uint8_t> out;
    if (ok) out.assign(e.out, e.out + e.outSize);
    std::free(e.out);
    if (!ok) logFailure("encode", "bitmap", e.err.message);
    return out;
}

std::shared_ptr<BitmapData> JpegCodec::decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    Decoder d{};
    if (!readHeader(d, bytes)) {
        logFailure("decode", source, d.err.message);
        return nullptr;
    }
    std::string tooBig = ImageLimits::check(d.info.image_width, d.info.image_height);
    if (!tooBig.empty()) {
        // The header was read successfully, so the decoder is still open and is released here.
        jpeg_destroy_decompress(&d.info);
        logFailure("decode", source, tooBig);
        return nullptr;
    }
    // Scaled decoding is off, so the output size is the image size.
    auto bitmap = std::make_shared<BitmapData>(static_cast<int>(d.info.image_width),
                                               static_cast<int>(d.info.image_height), false, 0xFFFFFFFF);
    if (!readPixels(d, *bitmap)) {
        logFailure("decode", source, d.err.message);
        return nullptr;
    }
    // Warnings do not stop decoding: the bitmap is returned with whatever libjpeg could recover.
    if (d.err.warning[0] != '\0') {
        Log::write("[Render] JPEG warning (" + std::string(source) + "): " + d.err.warning);
    }
    bitmap->markChanged();
    return bitmap;
}

}  // namespace tov
