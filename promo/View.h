#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace tov {

class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class GameInfo;
class MovieClip;
class Sprite;
class Stage;
class TextFieldLocField;

// The more-games panel on screen: the skin McMoreGamesAppSkin (1280 x 960 design) scaled over the
// stage, and eleven McMoreGamesAppBtn rows recycled while the list scrolls. The row container's
// y is the scroll position: 384 shows the first game at the top, 75 - 128 x (N - 9) the last one
// at the bottom. A drag scrolls and flings; the arrow buttons scroll at a fixed speed; a release
// on the row that was pressed, without a scroll, taps it.
class View {
public:
    static constexpr int BTN_H = 128;
    static constexpr int BTN_BORDER_OFFSET = 75;
    static constexpr int BTN_SCROLL_SPD = 36;
    static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
    static constexpr int kRows = 11;
    static constexpr int kLoadingCircleFrames = 20;
    static constexpr double kDesignWidth = 1280;
    static constexpr double kDesignHeight = 960;
    static constexpr double kContTop = 3 * BTN_H;
    static constexpr double kClosedX = 5000;

    struct Hooks {
        std::function<GameInfo*(int inx)> record;  // the record shown at a display index, or null
        std::function<void(GameInfo&)> tap;        // a row was tapped
        std::function<void()> close;               // the close button was released
    };

    struct Row {
        std::shared_ptr<MovieClip> clip;
        std::shared_ptr<Bitmap> icon;
        std::shared_ptr<TextFieldLocField> badgeText;
        std::shared_ptr<TextFieldLocField> installText;
        int inx = 0;
        GameInfo* gl = nullptr;
    };

    explicit View(Hooks hooks);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Moves the stage-wide press and release listeners to stage and opens the panel.
    void show(Stage& stage);
    // Redraws every row for a display list of that many games.
    void redraw(std::size_t games);
    bool visible() const { return _open; }
    void setVisible(bool open);

    MovieClip& skin() const { return *_skin; }
    double contY() const;
    int shiftY() const { return _shiftY; }
    int glbTop() const { return _glbTop; }
    // The rows from top to bottom.
    const std::array<Row*, kRows>& rows() const { return _arrBtn; }
    bool upArrowShown() const;
    bool downArrowShown() const;
    DisplayObject* upArrow() const { return _btnUp.get(); }
    DisplayObject* downArrow() const { return _btnDown.get(); }
    DisplayObject* closeButton() const { return _btnClose.get(); }

private:
    void build();
    void makeRow(int j);
    void drawRow(Row& row);
    void drawIcon(Row& row);
    void placeTexts();
    void frame();
    void updateArrows();
    void advanceLoadingCircles();
    void scroll();
    void move(int delta);
    void step(int dy);
    void recycleDown();
    void recycleUp();
    void listenStage(Stage& stage);
    void unlistenStage();
    void press();
    void release();
    void releaseRow(Row& row, Event& event);
    void stopMotion();

    Hooks _hooks;
    std::shared_ptr<MovieClip> _skin;
    std::shared_ptr<Sprite> _rowsParent;
    std::shared_ptr<Sprite> _cont;
    std::shared_ptr<DisplayObject> _btnUp;
    std::shared_ptr<DisplayObject> _btnDown;
    std::shared_ptr<DisplayObject> _btnClose;
    std::shared_ptr<TextFieldLocField> _headText;
    std::array<Row, kRows> _rowObjects;  // fixed places: listeners point at them
    std::array<Row*, kRows> _arrBtn{};   // the rows in display order
    Stage* _stage = nullptr;
    std::vector<std::pair<std::string, EventDispatcher::ListenerId>> _stageListeners;
    EventDispatcher::ListenerId _frameListener = 0;
    bool _everOpened = false;
    bool _open = false;
    int _games = 0;
    // _shiftY follows _cont and decides when rows are recycled. It starts where the top limit
    // puts it (cont - 128), so that the limits hold from the first move.
    int _shiftY = static_cast<int>(kContTop) - BTN_H;
    int _glbTop = 0;
    int _loadingFrame = 1;
    bool _press = false;
    bool _pressLast = false;
    bool _scrolling = false;
    double _speedY = 0;
    double _speedYMax = 0;
    double _mYLast = 0;
    int _heldSpeed = 0;
    Row* _objHit = nullptr;
};

}  // namespace tov
