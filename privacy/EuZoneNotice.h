#pragma once
#include <memory>
#include <optional>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/net/HttpClient.h"
#include "privacy/PolicyRequest.h"

namespace tov {

class PrivacyBottomBar;
class PrivacyPolicy;

// The EU notice: asks the consent server whether the player is in the EU zone and, when the
// answer says so and the rules are not agreed yet, shows the bottom bar on the given root with
// the server's texts. The owner's show_EUbar and DEBUG settings are read when the answer comes.
class EuZoneNotice {
public:
    static constexpr int kBarHeight = 150;
    static constexpr std::size_t kMaxBytes = 64 << 10;

    explicit EuZoneNotice(const PrivacyPolicy& owner);

    // barHeight 0 keeps the height asked for last (kBarHeight at first).
    void request(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight);
    void hide();
    PrivacyBottomBar& bar() const { return *_bar; }
    // True once the root clip asked on has left the frame it showed then.
    bool rootMovedOn() const;

private:
    void onAnswer(const HttpResponse& response);

    const PrivacyPolicy& _owner;
    std::shared_ptr<PrivacyBottomBar> _bar;
    std::weak_ptr<DisplayObjectContainer> _root;
    std::optional<int> _rootFrame;
    int _barHeight = kBarHeight;
    PolicyRequest _request;
};

}  // namespace tov
