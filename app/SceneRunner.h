#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace tov {

class Harness;
class MovieClip;
class StandInRoot;

// Opens one stage directly (`--scene hairsalon`) on a stand-in root, in a window or headless.
// With --autoplay the player bot plays it headless to the hand-over, writing a screenshot of
// each step and of the finished look into --screenshots DIR; it prints the hand-over reached
// and succeeds only when the stage handed over to the kitchen.
class SceneRunner {
public:
    static int run(const CommandLine& options);

    // The stage scene a --scene name opens, from the shared library; null for an unknown name.
    static std::shared_ptr<MovieClip> createScene(const std::string& name);

private:
    static int runWindow(const CommandLine& options);
    static int runHeadless(const CommandLine& options);
    static int autoplay(Harness& harness, StandInRoot& root, MovieClip& scene,
                        const std::string& screenshots);
};

}  // namespace tov
