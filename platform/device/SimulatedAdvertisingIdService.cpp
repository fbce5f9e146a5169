/*
 * Counts identifier requests and answers them after the set delay with a copy of the answer taken
 * at request time, so a later setAnswer leaves pending requests unchanged.
 */
#include "platform/device/SimulatedAdvertisingIdService.h"

namespace tov {

void SimulatedAdvertisingIdService::setAnswer(std::optional<std::string> id, bool limitAdTracking) {
    _answer = Answer{std::move(id), limitAdTracking};
}

void SimulatedAdvertisingIdService::requestId(AnswerHandler handler) {
    ++_requestCount;
    if (_delayMs < 0) return;
    _deferred.after(_delayMs, [handler = std::move(handler), answer = _answer] { handler(answer); });
}

}  // namespace tov
