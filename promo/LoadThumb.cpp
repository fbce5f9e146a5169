/*
 * Fetches one image at a time and adds it to a clip as a bitmap of a set size. load stores where
 * and how the picture goes, and arrived uses those fields when the answer comes, so each loader
 * serves one request.
 */
#include "promo/LoadThumb.h"

#include <span>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageDecoder.h"
#include "promo/Kelvaro.h"

namespace tov {

namespace {
constexpr double kStripLong = 780;
constexpr double kStripShort = 300;
}  // namespace

LoadThumb::~LoadThumb() {
    // The pending callback holds a plain pointer to this loader and must not run after it is gone.
    if (_request && HttpClient::hasCurrent()) HttpClient::current().cancel(_request);
}

void LoadThumb::load(const std::string& url, std::weak_ptr<DisplayObjectContainer> clip, bool background,
                     bool horizontal, double size, Frame1* thumb) {
    _clip = std::move(clip);
    _background = background;
    _horizontal = horizontal;
    _size = size;
    _thumb = thumb;
    if (!HttpClient::hasCurrent()) return;
    auto& http = HttpClient::current();
    // The fields above already describe the new load, so the answer to an earlier one must not
    // arrive and use them.
    if (_request) http.cancel(_request);
    _request = http.get(url, [this, url](const HttpResponse& response) { arrived(response, url); },
                        {.maxBytes = kMaxImageBytes});
}

void LoadThumb::arrived(const HttpResponse& response, const std::string& url) {
    // The request is finished; clearing its id keeps the destructor and the next load from
    // cancelling it.
    _request = 0;
    if (!response.ok()) {
        Log::write("Error: " + url + ": " + response.message);
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
    auto image = ImageDecoder::decode(std::span(bytes, response.body.size()), url);
    auto clip = _clip.lock();
    if (!image) {
        Log::write("Error: " + url + " is not an image");
        return;
    }
    // The clip is held weakly, so one that vanished during the load just loses the picture.
    if (!clip) return;
    auto bitmap = std::make_shared<Bitmap>(image, true);
    if (_background) {
        bitmap->setWidth(_horizontal ? kStripLong : kStripShort);
        bitmap->setHeight(_horizontal ? kStripShort : kStripLong);
    } else {
        bitmap->setWidth(_size);
        bitmap->setHeight(_size);
    }
    clip->addChild(bitmap);
    // The report follows addChild because the client may then size the thumbnail by its content.
    // The thumbnail must outlive the load, as only a plain pointer to it is kept.
    if (_thumb) Kelvaro::iconLoadedUpdBanner(*_thumb);
}

}  // namespace tov
