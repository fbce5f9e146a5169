#include "stages/StageList.h"

#include "stages/DressUpStage.h"
#include "stages/HairSalonStage.h"

namespace tov {

void StageList::registerIn(SceneRegistry& registry) {
    HairSalonStage::registerIn(registry);
    DressUpStage::registerIn(registry);
}

const char* StageList::first() {
    return HairSalonStage::kName;
}

}  // namespace tov
