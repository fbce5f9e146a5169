/*
 * Sends a run to the one entry point its options call for and returns that one's exit code. The
 * order of the tests matters: the consent scene is picked out before the general scene runner, and
 * --autoplay is refused only once no scene is named.
 */
#include "app/GameMain.h"

#include <iostream>

#include "app/ConsentDemo.h"
#include "app/GameStart.h"
#include "app/PlatformSetup.h"
#include "app/SceneRunner.h"
#include "platform/library/AssetCheck.h"
#include "platform/library/ContactSheet.h"
#include "platform/library/Library.h"

namespace tov {

int GameMain::run(const CommandLine& options) {
    PlatformSetup platform(options);
    if (options.checkAssets) return AssetCheck::run(std::cout);
    if (!options.contactSheet.empty()) return ContactSheet::run(options.contactSheet, std::cout);
    if (!Library::installGameLibrary(std::cerr)) return 1;
    if (options.scene == "consent") return ConsentDemo::run(options);
    if (!options.scene.empty()) return SceneRunner::run(options);
    if (options.autoplay) {
        std::cerr << "tovaleen: --autoplay plays one stage so far: add --scene hairsalon\n";
        return 2;
    }
    return GameStart::run(options);
}

}  // namespace tov
