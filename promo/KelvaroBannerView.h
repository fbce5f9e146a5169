#pragma once
#include <map>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class DisplayObject;

// A placeholder a screen carries in its drawing where a promotion banner goes. Put on the stage,
// it measures itself, keeps its on-screen size at scale 1 (its button kelvaro_btn takes the size
// and hides), and asks the client for a banner of that size: horizontal when wider than high,
// with the icon area and icon size of the design constants scaled to it. It is registered under
// its parent's name; taken off the stage it removes the banner.
class KelvaroBannerView : public MovieClip {
public:
    static constexpr const char* kLinkage = "KelvaroBannerView";
    struct Design {
        double b_w, b_h, c_x, c_y, c_w, c_h, t_s;
    };
    static constexpr Design kVertical{300, 780, 18, 28, 264, 742, 242};
    static constexpr Design kHorizontal{780, 300, 20, 20, 742, 264, 242};

    explicit KelvaroBannerView(const LinkedSymbol& symbol);
    ~KelvaroBannerView() override;

    // The client's hide, errors ignored.
    static void hide();
    // The view registered under that clip's name, or null.
    static KelvaroBannerView* getInstance(const DisplayObject& clip);
    // Measures again and asks again for a banner in its area.
    void show();
    const std::string& type() const { return _type; }

private:
    static std::map<std::string, KelvaroBannerView*>& instances();
    void request();
    void unregister();

    std::string _type;
    std::string _registeredAs;
    bool _measured = false;
};

}  // namespace tov
