#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace tov {

// Every sound asset of the game and how it is made. Names are the asset names the game plays.
class SoundRecipes {
public:
    struct Recipe {
        std::string name;
        std::string about;
        bool loop;
        std::function<Synth()> make;
    };
    static std::vector<Recipe> all();
};

}  // namespace tov
