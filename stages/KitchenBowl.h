#pragma once
#include "platform/core/MovieClip.h"
#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class KitchenScene;

// The bowl of the kitchen's page 2 (bowlmc): it rests on frame 1 and the scene starts each of
// its segments. The tea pours in (the tea sound on frame 17; on 55 bowl11 is emptied, the tea
// sound stopped, bowl12 offered 0.8 s later), then the second bowl (the mix sound on 66; on 82
// bowl12 is emptied and 0.8 s later the mixer's on point shown), then the mixer runs to 210 and
// stops, 211 after it is switched off; 212 is the bowl emptied into bowl13.
class KitchenBowl : public MovieClip {
public:
    static constexpr double kNextMs = 800;
    static constexpr double kMixerMs = 1200;

    explicit KitchenBowl(const LinkedSymbol& symbol);
    ~KitchenBowl() override;

private:
    KitchenScene* scene() const;
    // Runs the scene's step `ms` from now unless the bowl is gone by then.
    void later(double ms, void (KitchenScene::*next)());

    Scheduler::TaskId _next = 0;
};

}  // namespace tov
