#pragma once
#include <string>

namespace tov {

class Harness;

// The screenshots a scene's bot writes into its folder.
class BotShots {
public:
    BotShots() = delete;

    // Makes the folder ("" for none); a folder that cannot be made fails the shots, not the run.
    static void prepare(const std::string& folder);
    // Writes folder/name (true when there is no folder); false, with a message, when it cannot.
    static bool shoot(Harness& harness, const std::string& folder, const std::string& name);
};

}  // namespace tov
