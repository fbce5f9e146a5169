/*
 * Formats the newest hand-over as the text of its work() call; the label goes in without escaping.
 */
#include "stages/StageTransition.h"

namespace tov {

std::string StageTransition::lastCall() const {
    const auto& calls = handovers();
    if (calls.empty()) return "";
    const StageHandover& h = calls.back();
    return "work(\"" + h.label + "\", " + std::to_string(h.frame) + ", " + std::to_string(h.stage) + ")";
}

}  // namespace tov
