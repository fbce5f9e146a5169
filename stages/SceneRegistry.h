#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tov {

class GameRoot;
class Harness;
class MovieClip;

// What a scene's bot plays on: the run's runtime driven exactly, the root the scene is shown on
// (the game's root scene, or a stand-in for a scene opened alone), the scene, and the folder its
// screenshots go to ("" for none).
struct SceneBotRun {
    Harness& harness;
    GameRoot& root;
    MovieClip& scene;
    std::string screenshots;
};

// How a bot's play ended: the hand-over reached ("" for none) and whether the play counts as
// passed (the hand-over it plays for, and every screenshot written).
struct SceneBotResult {
    std::string reached;
    bool passed = false;
};

// One scene a run can open by name (`--scene NAME`).
struct SceneEntry {
    std::string name;
    std::string title;  // the window's title
    // The stage scene, built from the shared library (null when it cannot be); none for a run
    // that shows the consent layer alone.
    std::function<std::shared_ptr<MovieClip>()> build;
    // The library symbol the root keeps under the scene as its dress-up scene (bgMc), "" for
    // none.
    std::string backdrop;
    // The consent layer lies over the scene, with the local consent server unless one is given.
    bool consentLayer = false;
    // The HTTP client and the local demo server (unless --service-url names one), without the
    // consent layer.
    bool localServices = false;
    int headlessFrames = 30;  // a headless run's frames when --frames is not given
    std::function<void(unsigned seed)> seed;
    // The headless autoplay (`--autoplay`); none for a scene without a bot.
    std::function<SceneBotResult(const SceneBotRun&)> bot;
};

// The scenes of the game by name, in the order they were registered. Each stage registers
// itself (see StageList); the game adds its own runs.
class SceneRegistry {
public:
    // False, and nothing added, for a name that is empty or already registered.
    bool add(SceneEntry entry);
    const SceneEntry* find(const std::string& name) const;
    std::vector<std::string> names() const;
    // "consent, hairsalon"
    std::string namesText() const;
    // The error for a name that is not registered, listing the names that are.
    std::string unknown(const std::string& name) const;
    // Every registered seed function is given the seed.
    void seed(unsigned seed) const;

private:
    std::vector<SceneEntry> _entries;
};

}  // namespace tov
