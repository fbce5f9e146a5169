#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "localization/LocalizationRoot.h"
#include "localization/McComboBox.h"
#include "platform/core/MovieClip.h"
#include "platform/host/Harness.h"
#include "platform/library/ArtFiles.h"
#include "platform/library/Library.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace tov {

// The root scene as the picker's holder sees it.
class TestRoot : public MovieClip, public LocalizationRoot {
public:
    Localization* loc = nullptr;
    Localization* LOC() override { return loc; }
};

// The game's symbol library (with any extra test sources) as the shared one, a headless
// runtime, and a root scene on its stage.
class PickerFixture : public StorageAndDeviceTest {
protected:
    static std::filesystem::path assets() { return std::filesystem::path(TOV_SOURCE_DIR) / "assets"; }

    // The game's library files plus `extra`; a load error fails the test.
    static std::shared_ptr<Library> loadLibrary(const std::vector<Library::Source>& extra,
                                                bool withGameFiles) {
        std::vector<Library::Source> sources;
        if (withGameFiles) {
            for (const auto& entry : std::filesystem::directory_iterator(assets() / "library")) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                sources.push_back({entry.path().filename().string(), text.str()});
            }
        }
        sources.insert(sources.end(), extra.begin(), extra.end());
        static auto art = std::make_shared<ArtFiles>(assets() / "art");
        auto result = Library::fromSources(sources, art);
        std::string errors;
        for (const auto& e : result.errors) errors += e + "\n";
        EXPECT_TRUE(result.library) << errors;
        return result.library;
    }

    void useLibrary(std::shared_ptr<Library> library) { Library::setShared(std::move(library)); }

    void SetUp() override {
        StorageAndDeviceTest::SetUp();
        _previous = Library::shared();
        root = std::make_shared<TestRoot>();
        h.stage().addChild(root);
    }
    void TearDown() override {
        h.stage().removeChildren();
        Library::setShared(_previous);
        StorageAndDeviceTest::TearDown();
    }

    // Puts the picker on the root at (x, y) and lets one tick close it.
    void show(const std::shared_ptr<McComboBox>& picker, double x = 400, double y = 600) {
        picker->setPosition(x, y);
        root->addChild(picker);
        h.advanceFrames(1);
    }
    void pointAt(const DisplayObject& o) {
        Point p = h.centreOf(o);
        h.pointerMove(p.x, p.y);
    }
    void tapOn(const DisplayObject& o) {
        Point p = h.centreOf(o);
        h.tap(p.x, p.y);
    }
    // Opens the list with the pointer over the box (its name field lets the pointer through).
    void open(McComboBox& picker) {
        pointAt(*picker.txt());
        h.advanceFrames(2);
        ASSERT_EQ(picker.selectPopUp()->alpha(), 1);
    }

    Harness h;
    std::shared_ptr<TestRoot> root;

private:
    std::shared_ptr<Library> _previous;
};

}  // namespace tov
