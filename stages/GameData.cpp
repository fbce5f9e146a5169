/*
 * Restores the working record by copying the constant default over it.
 */
#include "stages/GameData.h"

namespace tov {

void GameData::reset() {
    TPL_DATA = recordDatas;
}

}  // namespace tov
