#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tov {

// The options of the tovaleen binary.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool demo = false;
    bool autoplay = false;
    bool fullScreen = false;
    bool checkAssets = false;
    bool kidsStore = false;     // a store for children, whatever the build says
    std::optional<int> frames;  // run this many frames, then exit
    std::optional<int> plays;   // play-throughs of the autoplay from launch (2 when not given)
    int width = 1280;
    int height = 768;
    bool windowSized = false;  // --window given: a headless run paints every frame at that size
    std::string lang;          // language override
    std::string dataDir;
    std::string saveDir;
    std::string serviceUrl;      // consent and promotion services (overrides the build settings)
    std::string screenshot;      // PNG written after the last frame
    std::string screenshotsDir;  // PNGs written along an autoplay run
    std::string scene;           // open one stage directly
    std::string contactSheet;    // render the symbol library into this PNG
    std::string frameStats;      // per-frame paint times and their summary, as JSON
    std::optional<unsigned> seed;

    // Parses argv; on a bad option returns nullopt and fills error.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace tov
