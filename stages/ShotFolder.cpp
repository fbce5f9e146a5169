/*
 * Takes screenshots through StageBot and folds their results into one flag.
 */
#include "stages/ShotFolder.h"

#include "stages/StageBot.h"

namespace tov {

ShotFolder::ShotFolder(Harness& harness, std::string folder) : _harness(harness), _folder(std::move(folder)) {
    StageBot::prepare(_folder);
}

void ShotFolder::shoot(const std::string& name) {
    // The shot is the left operand, so it is still taken after an earlier one has failed.
    _written = StageBot::shoot(_harness, _folder, name) && _written;
}

void ShotFolder::shootSettled(const std::string& name) {
    _harness.advanceFrames(kSettleFrames);
    shoot(name);
}

}  // namespace tov
