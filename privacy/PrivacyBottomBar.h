#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "privacy/McPrivacyBottomBar.h"

namespace tov {

// The EU notice bar along the bottom of the stage: a short notice ending in a "Learn More"
// link that opens the privacy panel, and an Okay button that dismisses it for good.
class PrivacyBottomBar : public McPrivacyBottomBar {
public:
    static constexpr const char* kDefaultMessage =
        "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
    static constexpr const char* kDefaultLearnMore = "Learn More";
    static constexpr const char* kLinkEvent = "hndShowPrivacy";

    PrivacyBottomBar();
    ~PrivacyBottomBar() override;

    void show(DisplayObject& container, int height = 150, const std::string& message = "",
              const std::string& learnMore = "", const std::string& learnMoreLink = "",
              const std::string& btnOkText = "Okay");

    // The layout height; setting it lays the bar out again.
    int height() const { return _barHeight; }
    void setHeight(int h);

    // Shrinks and wraps str until it fits tf (at most maxLine lines, from size down), bold;
    // with toCenter the text is centred on half the field's height. The last two are not used.
    void writeInArea(const std::shared_ptr<TextField>& tf, const std::string& str, int maxLine = 1,
                     int size = -1, bool toCenter = true, bool = true, bool = false);

    const std::string& message() const { return _message; }
    const std::string& learnMoreText() const { return _learnMore; }
    // The index of the first character of the link text in txt (after a layout).
    int linkStart() const { return _linkStart; }

    std::uint32_t linkColor = 0xFF9715;
    double widthCorrection = 1;

private:
    void layout();
    void placeLink();
    void openPrivacy();
    void onOk();

    int _barHeight = 200;
    int _stageHeight = 0;
    std::string _message = kDefaultMessage;
    std::string _learnMore = kDefaultLearnMore;
    std::string _learnMoreLink;
    int _linkStart = 0;
    HttpClient::RequestId _learnMoreRequest = 0;
};

}  // namespace tov
