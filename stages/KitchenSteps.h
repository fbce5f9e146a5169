#pragma once
#include "stages/SoundScene.h"

namespace tov {

// The kitchen scene as its long prop clips (the pan on page 3, the mixing bowl on page 5) reach
// it: its sounds, its praise and the step operations a clip calls when one of its segments ends.
// The clips change the scene's children themselves (the ingredients, the bowls, arrowMc); the
// scene is found as the nearest ancestor that implements this.
class KitchenSteps : public SoundScene {
public:
    virtual void sttepthree18() = 0;  // offer opt02's next ingredient
    virtual void sttepthree19() = 0;  // offer opt03
    virtual void sttepthree20() = 0;  // refresh the rows after ingredient 3
    virtual void sttepthree22() = 0;  // refresh the rows after ingredient 5
    virtual void sttepthree24() = 0;  // refresh the rows after ingredient 7
    virtual void sttepthree26() = 0;  // offer opt04
    virtual void sttepthree27() = 0;  // offer opt05
    virtual void sttepthree28() = 0;  // offer bowl13 to the pan
    virtual void sttepthree29() = 0;  // the pan is stirred: the stove switch becomes tappable
    virtual void sttepthree42() = 0;  // offer bowlmc13
    virtual void sttepthree43() = 0;  // offer bowlmc14
    virtual void sttepthree44() = 0;  // offer bowl13 to the mixing bowl
    virtual void sttepthree45() = 0;  // the mixing bowl is stirred: on to the serving dish
    virtual void sttepthree52() = 0;  // the stirring spoon in hand
    virtual void dreamFun1() = 0;     // praise
};

}  // namespace tov
