/*
 * Counts down the interpreter's work and stops it by exception; only the outermost scope refills
 * the budget, so nested calls draw on the same remainder.
 */
#include "privacy/PopupWorkBudget.h"

#include "platform/core/Log.h"

namespace tov {

PopupWorkBudget::Scope::Scope(PopupWorkBudget& budget) : _budget(budget) {
    if (_budget._scopes++ == 0) _budget._left = _budget._limit;
}

void PopupWorkBudget::charge(std::size_t cost) {
    if (_left == 0) throw Spent();
    // A charge equal to the remainder already spends it: with 40 left, 39 passes and 40 throws.
    if (cost < _left) {
        _left -= cost;
        return;
    }
    _left = 0;
    Log::write("\t!!!\t[CtrlEU]:parseCmd: too much work in one go, the remaining commands are dropped");
    throw Spent();
}

}  // namespace tov
