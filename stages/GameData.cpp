#include "stages/GameData.h"

namespace tov {

void GameData::reset() {
    TPL_DATA = recordDatas;
    TPL_DATA1 = recordDatas1;
}

}  // namespace tov
