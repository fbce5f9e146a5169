#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/core/Timeline.h"

namespace tov::test {

// A small drawing of the salon built in code: every clip, frame and instance name the scene
// code relies on, with plain boxes for the areas it tests. Linked symbols are built as their
// registered classes, every other clip as a plain clip stopped on frame 1.
class SalonDrawing {
public:
    SalonDrawing();

    std::shared_ptr<MovieClip> create(const std::string& linkage) const;
    // Every clip's timeline, by symbol name.
    std::map<std::string, std::shared_ptr<Timeline>> symbols;

    // Stage positions of the figure and the panel.
    static constexpr double kNeckX = 660, kNeckY = 500;
    static constexpr double kPanelX = 118, kPanelY = 396;

private:
    DisplayObject::Ptr build(const Placement& placement) const;
};

}  // namespace tov::test
