#include "stages/StageList.h"

#include "stages/CheckUpStage.h"
#include "stages/DressUpStage.h"
#include "stages/HairSalonStage.h"
#include "stages/ItemSearchStage.h"
#include "stages/KitchenStage.h"

namespace tov {

void StageList::registerIn(SceneRegistry& registry) {
    HairSalonStage::registerIn(registry);
    KitchenStage::registerIn(registry);
    ItemSearchStage::registerIn(registry);
    CheckUpStage::registerIn(registry);
    DressUpStage::registerIn(registry);
}

const char* StageList::first() {
    return HairSalonStage::kName;
}

}  // namespace tov
