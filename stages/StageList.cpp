#include "stages/StageList.h"

#include "stages/HairSalonStage.h"
#include "stages/KitchenStage.h"

namespace tov {

void StageList::registerIn(SceneRegistry& registry) {
    HairSalonStage::registerIn(registry);
    KitchenStage::registerIn(registry);
}

const char* StageList::first() {
    return HairSalonStage::kName;
}

}  // namespace tov
