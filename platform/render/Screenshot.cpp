/*
 * Draws a stage into a new bitmap and can save it as a PNG: writePng chains capture, the encoder
 * and writeFile, and stops at the first that fails.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/Compositor.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Files.h"

namespace tov {

std::shared_ptr<BitmapData> Screenshot::capture(const Stage& stage, int width, int height,
                                                std::uint32_t background) {
    // The OR forces full alpha, so a background of 0xFFFFFF fills as 0xFFFFFFFF.
    auto bitmap = std::make_shared<BitmapData>(width, height, false, 0xFF000000 | background);
    // An empty bitmap is returned undrawn; the encoder refuses it, so writePng then gives false.
    if (bitmap->width() == 0 || bitmap->height() == 0) return bitmap;
    cairo_t* cr = cairo_create(bitmap->surface());
    Compositor::drawStage(cr, stage, bitmap->width(), bitmap->height(), background);
    cairo_destroy(cr);
    bitmap->markChanged();
    return bitmap;
}

bool Screenshot::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string why;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Files::write(path, data, {.mode = 0644, .createFolders = false}, &why) == Files::WriteResult::Written)
        return true;
    Log::write("[Render] cannot write " + path + ": " + why);
    return false;
}

bool Screenshot::writePng(const Stage& stage, const std::string& path, int width, int height,
                          std::uint32_t background) {
    std::vector<std::uint8_t> png = PngCodec::encode(*capture(stage, width, height, background));
    // Encoding comes first, so a failure there leaves the target file untouched.
    return !png.empty() && writeFile(path, png);
}

}  // namespace tov
