#include "platform/host/HeadlessOutput.h"

#include <cstddef>

namespace tov {

HeadlessOutput::HeadlessOutput(Runtime& runtime, FramePainter& painter, int width, int height)
    : _runtime(runtime),
      _width(width),
      _height(height),
      _pixels(std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(width) * height)) {
    _runtime.setRenderer(
        [this, &painter] { painter.paint(_runtime.stage(), _pixels.get(), _width, _height, _width * 4); });
}

HeadlessOutput::~HeadlessOutput() {
    _runtime.setRenderer({});
}

}  // namespace tov
