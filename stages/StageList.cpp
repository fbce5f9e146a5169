/*
 * Hands the registry to the stages one after another, and the order of these calls becomes the
 * order of the scene names.
 */
#include "stages/StageList.h"

#include "stages/CheckUpStage.h"
#include "stages/HairSalonStage.h"
#include "stages/ItemSearchStage.h"

namespace tov {

void StageList::registerIn(SceneRegistry& registry) {
    HairSalonStage::registerIn(registry);
    ItemSearchStage::registerIn(registry);
    CheckUpStage::registerIn(registry);
}

const char* StageList::first() {
    return HairSalonStage::kName;
}

}  // namespace tov
