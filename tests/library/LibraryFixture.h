#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/library/ArtFiles.h"
#include "platform/library/Library.h"

namespace tov::test {

// A runtime to play clips on, a capture of the log, and libraries read from texts with the
// game's own art folder (parsed once for all tests).
class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture() { Log::setEchoToStderr(false); }

    static std::filesystem::path assets() { return std::filesystem::path(TOV_SOURCE_DIR) / "assets"; }
    static std::shared_ptr<ArtFiles> art() {
        static auto files = std::make_shared<ArtFiles>(assets() / "art");
        return files;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& line : lines) out += line + "\n";
        return out;
    }

    Library::LoadResult tryLoad(std::vector<Library::Source> sources) {
        return Library::fromSources(sources, art());
    }
    // A library of one file, "test.json"; a load error fails the test.
    std::shared_ptr<Library> load(const std::string& text) {
        auto result = tryLoad({{"test.json", text}});
        EXPECT_TRUE(result.library) << joined(result.errors);
        return result.library;
    }

    void frames(int n) { runtime.scheduler().advanceFrames(n); }
    Stage& stage() { return runtime.stage(); }

    Runtime runtime;
    LogCapture log;
};

}  // namespace tov::test
