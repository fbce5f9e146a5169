#pragma once
#include <string>

#include "platform/device/AdCallbacks.h"
#include "platform/device/AdRequest.h"

namespace tov {

// A banner view of the ad-network plug-in, drawn by the network over the stage. Callbacks run
// on the main thread, never inside the call that caused them; setting them again replaces them.
class AdView {
public:
    enum class Size { SmartBanner };
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Bottom };

    using Callbacks = AdCallbacks;

    virtual ~AdView() = default;

    virtual void setAdSize(Size size) = 0;
    virtual void setAdUnitId(const std::string& unitId) = 0;
    // False when the request could not be made.
    virtual bool load(const AdRequest& request) = 0;
    virtual void setPlacement(HorizontalAlign horizontal, VerticalAlign vertical) = 0;
    // False when there is no banner to show or hide (destroyed, or none loaded).
    virtual bool show() = 0;
    virtual bool hide() = 0;
    virtual void destroy() = 0;
    // The loaded banner's size in device pixels; 0 before one has loaded.
    virtual int widthInPixels() const = 0;
    virtual int heightInPixels() const = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;
};

}  // namespace tov
