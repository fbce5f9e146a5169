/*
 * Answers an identifier request with an empty Answer through a zero-delay deferred call.
 */
#include "platform/device/DesktopAdvertisingIdService.h"

namespace tov {

void DesktopAdvertisingIdService::requestId(AnswerHandler handler) {
    _deferred.after(0, [handler = std::move(handler)] { handler(Answer{}); });
}

}  // namespace tov
