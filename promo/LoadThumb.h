#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace tov {

class DisplayObjectContainer;
class Frame1;

// Loads one banner image from the service and puts it into a clip: a thumbnail sized to `size`
// square, or a strip background at 780 x 300 (horizontal) or 300 x 780 (vertical). A thumbnail
// passed along is reported to the client when its image has arrived. A failed load writes
// "Error: " and why to the log and adds nothing; nothing is retried. Destroying the loader
// drops the load on its way.
class LoadThumb {
public:
    // Banner images are small pictures; an answer above this is refused.
    static constexpr std::size_t kMaxImageBytes = 1u << 20;

    LoadThumb() = default;
    ~LoadThumb();
    LoadThumb(const LoadThumb&) = delete;
    LoadThumb& operator=(const LoadThumb&) = delete;

    void load(const std::string& url, std::weak_ptr<DisplayObjectContainer> clip, bool background = false,
              bool horizontal = false, double size = 192, Frame1* thumb = nullptr);

private:
    void arrived(const HttpResponse& response, const std::string& url);

    std::weak_ptr<DisplayObjectContainer> _clip;
    bool _background = false;
    bool _horizontal = false;
    double _size = 192;
    Frame1* _thumb = nullptr;
    HttpClient::RequestId _request = 0;
};

}  // namespace tov
