#pragma once
#include <string>

namespace tov {

// The loading curtain between stages as the stage map sees it: start() when the map has sent
// the root to stages 2 to 5, midComplete() once the map has slid away.
class StageCurtain {
public:
    virtual ~StageCurtain() = default;
    virtual void start(const std::string& text) = 0;
    virtual void midComplete() = 0;
    // A start will come soon: what it shows may be got ready.
    virtual void comingSoon() {}
};

}  // namespace tov
