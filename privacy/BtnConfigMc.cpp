#include "privacy/BtnConfigMc.h"

namespace tov {

BtnConfigMc::BtnConfigMc() : button(std::make_shared<BtnConfig>()) {
    setName("BtnConfigMc");
    addChild(button);
}

}  // namespace tov
