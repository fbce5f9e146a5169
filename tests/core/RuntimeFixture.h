#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"

namespace tov::test {

// A runtime with an empty stage and a trace to record what happened, in order.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() { Log::setEchoToStderr(false); }

    Runtime runtime;
    std::vector<std::string> trace;

    Stage& stage() { return runtime.stage(); }
    void frames(int n) { runtime.scheduler().advanceFrames(n); }
    void record(std::string what) { trace.push_back(std::move(what)); }

    // A square sprite of the given size with its top-left at the origin.
    static std::shared_ptr<Sprite> box(const std::string& name, double size) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawRect(0, 0, size, size);
        s->graphics().endFill();
        return s;
    }
};

}  // namespace tov::test
