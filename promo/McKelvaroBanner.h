#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "promo/PromoList.h"

namespace tov {

class Frame1;
class TextFieldLocField;

// The version-2 promotion banner: the drawn carousel (290 x 240 design) that shows one game at a
// time, its icon in icoCont at 140 x 140 and its title in txt, and turns to the next game every
// 5 seconds. The arrows btnLeft and btnRight show the previous or next game and pause the turning
// for 5 seconds. It turns only while it is visible, on the stage and the app is in front. The
// optional parts txtMG (caption), osv (an effect in icoCont), bee and fx are used when drawn.
class McKelvaroBanner : public MovieClip {
public:
    static constexpr const char* kLinkage = "McKelvaroBanner";
    static constexpr double kDesignWidth = 290;
    static constexpr double kDesignHeight = 240;
    static constexpr double kTurnSeconds = 5;
    static constexpr double kPauseSeconds = 5;
    static constexpr double kIconSize = 140;

    // Called the first time a game is shown since the banner was built (its impression).
    using Impression = std::function<void(const PromoList::Game&)>;

    explicit McKelvaroBanner(const LinkedSymbol& symbol);
    // From the installed library; plain parts (logged) without it.
    static std::shared_ptr<McKelvaroBanner> create();

    // A banner was built with this data and its thumbnails: starts over at the first game.
    void start(const PromoList* data, const std::vector<std::shared_ptr<Frame1>>* icons,
               Impression impression);
    // Forgets the data and stops the decorations.
    void stopShowing();
    // Shows the game step (-1, 0, +1) away from the current one.
    void showGame(int step, bool effect = true);
    // A thumbnail's image arrived: the current game is shown again without the effect.
    void iconArrived();

    int index() const { return _index; }
    double pause() const { return _pause; }
    double turning() const { return _turning; }

private:
    void tick();
    void press(int step);
    void placeCaption();

    const PromoList* _data = nullptr;
    const std::vector<std::shared_ptr<Frame1>>* _icons = nullptr;
    Impression _impression;
    std::vector<std::string> _sent;
    std::shared_ptr<TextFieldLocField> _title;
    std::shared_ptr<TextFieldLocField> _caption;
    int _index = 0;
    double _pause = 0;
    double _turning = 0;
};

}  // namespace tov
