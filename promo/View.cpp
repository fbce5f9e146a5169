/*
 * Shows a long list of games with eleven row clips that are moved and refilled as the list
 * scrolls. Stage and row listeners record presses and releases, and the frame listener turns them
 * into a speed, which scroll passes to move and step. Each step shifts the container and _shiftY
 * together, and _shiftY decides when two rows change ends. Outside recycling at the limits,
 * _shiftY equals the container's y - 128 + 128 x _glbTop, and code that moves the rows must keep
 * that true. Records come through a hook, so the panel itself holds only pointers to them.
 */
#include "promo/View.h"

#include <algorithm>
#include <cmath>

#include "localization/LocKELVARO.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextField.h"
#include "promo/DrawnPart.h"
#include "promo/GameInfo.h"

namespace tov {

namespace {
constexpr const char* kSkin = "McMoreGamesAppSkin";
constexpr const char* kRow = "McMoreGamesAppBtn";
// -268, so with the container at 384 the first row sits at y 116 of the skin.
constexpr double kRowsParentY = -2 * View::BTN_H - 12;
constexpr double kFriction = 0.9;
// A pressed pointer that moves more than this within a frame makes the press a scroll, and its
// release no longer taps a row.
constexpr double kScrollMark = 3;

// The panel's drawings are plain clips; the registrations tell the asset check what they need.
struct DrawnClip : MovieClip {
    explicit DrawnClip(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {}
};
const ClipRegistration<DrawnClip> skinRegistration{
    kSkin,
    {.children = {"mcHead.txt", "mcHead.btnClose", "btnUp", "btnDown"}, .textTables = {"LocKELVARO_EN"}}};
const ClipRegistration<DrawnClip> rowRegistration{
    kRow, {.children = {"txtTitle", "featured.txt", "ico.skeleton", "loadingCircle", "btnInstall.txt"}}};

// An empty clip takes the place of a missing drawing, so the code that looks up parts and adds
// listeners can run without the library.
std::shared_ptr<MovieClip> drawing(const char* linkage) {
    if (auto library = Library::shared(); library && library->has(linkage)) return library->create(linkage);
    Log::write(std::string("[KELVARO] no drawing \"") + linkage +
               "\" in the library; the panel is not drawn");
    return std::make_shared<MovieClip>();
}

std::shared_ptr<TextFieldLocField> textOf(DisplayObjectContainer& clip, const std::string& path) {
    return std::make_shared<TextFieldLocField>(DrawnPart::of<TextField>(clip, path));
}
}  // namespace

View::View(Hooks hooks) : _hooks(std::move(hooks)) {
    build();
}

View::~View() {
    // The stage and frame listeners capture this, and the stage and skin may outlive the view, so
    // they are detached before the members go.
    unlistenStage();
    if (_frameListener) _skin->removeEventListener(Event::ENTER_FRAME, _frameListener);
    if (auto* parent = _skin->parent()) parent->removeChild(_skin.get());
}

void View::build() {
    _skin = drawing(kSkin);
    _skin->setX(kClosedX);
    _btnUp = DrawnPart::of<MovieClip>(*_skin, "btnUp");
    _btnDown = DrawnPart::of<MovieClip>(*_skin, "btnDown");
    _btnClose = DrawnPart::of<MovieClip>(*_skin, "mcHead.btnClose");
    _headText = textOf(*_skin, "mcHead.txt");
    _rowsParent = std::make_shared<Sprite>();
    _rowsParent->setY(kRowsParentY);
    _cont = std::make_shared<Sprite>();
    _cont->setY(kContTop);
    _rowsParent->addChild(_cont);
    // Index 1 puts the rows just above the skin's first child and beneath the others; an empty
    // skin takes them at index 0.
    _skin->addChildAt(_rowsParent, std::min(1, _skin->numChildren()));
    for (int j = 0; j < kRows; ++j) makeRow(j);
    _btnUp->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        // The speed stays set until a release reaches the stage. Each frame restarts from it, so
        // friction is applied once: -36 becomes -32.4 and the list moves down by 32.
        _heldSpeed = -BTN_SCROLL_SPD;
        e.stopPropagation();  // an arrow is not a drag of the list
    });
    _btnDown->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        _heldSpeed = BTN_SCROLL_SPD;
        e.stopPropagation();
    });
    _btnClose->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) {
        // Only the hook is called; whoever supplied it decides whether to close the panel.
        if (_open && _hooks.close) _hooks.close();
    });
    _frameListener = _skin->addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (_open) frame();
    });
    updateArrows();
}

void View::makeRow(int j) {
    Row& row = _rowObjects[j];
    _arrBtn[j] = &row;
    row.clip = drawing(kRow);
    row.clip->setY(BTN_H * j);
    row.inx = j;
    row.icon = std::make_shared<Bitmap>(nullptr, true);
    row.icon->setName("icon");
    DrawnPart::of<MovieClip>(*row.clip, "ico")->addChild(row.icon);
    DrawnPart::of<DisplayObject, Sprite>(*row.clip, "ico.skeleton");
    DrawnPart::of<MovieClip>(*row.clip, "loadingCircle");
    row.badgeText = textOf(*row.clip, "featured.txt");
    row.installText = textOf(*row.clip, "btnInstall.txt");
    DrawnPart::of<MovieClip>(*row.clip, "btnInstall")->setMouseChildren(false);
    row.clip->setVisible(false);
    auto* self = &row;
    // The press is not stopped here, so it also reaches the stage listener, which starts a
    // possible drag.
    row.clip->addEventListener(MouseEvent::MOUSE_DOWN, [this, self](Event&) { _objHit = self; });
    row.clip->addEventListener(MouseEvent::MOUSE_UP, [this, self](Event& e) { releaseRow(*self, e); });
    _cont->addChild(row.clip);
}

// Runs at each opening, after the language has been loaded, so the texts can follow a language
// chosen since the last time.
void View::placeTexts() {
    auto& loc = LocKELVARO::INS();
    loc.loadCookiesOrUseOSlangOrSetDefault();
    loc.locText(_headText, LocKELVARO::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
    for (auto& row : _rowObjects) {
        loc.locText(row.badgeText, LocKELVARO::IDS_TR_NEW, 1, true, Localization::CASE_UP);
        loc.locText(row.installText, LocKELVARO::IDS_TR_INSTALL, 1, true, Localization::CASE_UP);
    }
}

// Keeps the scroll position and each row's index, and only fetches the records again.
void View::redraw(std::size_t games) {
    _games = static_cast<int>(games);
    for (auto& row : _rowObjects) drawRow(row);
    updateArrows();
}

void View::drawRow(Row& row) {
    // Recycled rows can have an index past the end of the list. They get no record and are hidden.
    GameInfo* record = row.inx >= 0 && row.inx < _games && _hooks.record ? _hooks.record(row.inx) : nullptr;
    auto title = DrawnPart::of<TextField>(*row.clip, "txtTitle");
    row.gl = record;
    row.clip->setVisible(record != nullptr);
    if (!record) {
        title->setText("");
        return;
    }
    title->setText(record->game.title);
    DrawnPart::of<MovieClip>(*row.clip, "featured")->setVisible(record->game.featured != 0);
    drawIcon(row);
}

void View::drawIcon(Row& row) {
    auto circle = DrawnPart::of<MovieClip>(*row.clip, "loadingCircle");
    auto skeleton = DrawnPart::of<DisplayObject, Sprite>(*row.clip, "ico.skeleton");
    const auto& image = row.gl->icon_bmp;
    // The placeholder sets the icon's place and size (measured while it shows).
    skeleton->setVisible(true);
    const Rect box = skeleton->getBounds(skeleton->parent());
    row.icon->setBitmapData(image);
    circle->setVisible(!image);
    skeleton->setVisible(!image);
    row.icon->setVisible(image != nullptr);
    if (!image) return;
    row.icon->setPosition(box.x, box.y);
    if (box.width > 0 && box.height > 0) {
        // A box 120 wide and an image 240 wide give a scale of 0.5. Width and height are scaled
        // separately, so the image fills the box exactly.
        row.icon->setScaleX(box.width / image->width());
        row.icon->setScaleY(box.height / image->height());
    }
}

double View::contY() const {
    return _cont->y();
}

bool View::upArrowShown() const {
    return _btnUp->visible();
}
bool View::downArrowShown() const {
    return _btnDown->visible();
}

void View::updateArrows() {
    const bool scrolls = _games > VISIBLE_BUTTONS_ON_SCREEN;
    _btnUp->setVisible(scrolls && _cont->y() < kContTop);
    // With 20 games the down arrow shows while y is above -1254.4. The bottom limit is -1333, so
    // the arrow goes out a little before the end.
    _btnDown->setVisible(scrolls && _cont->y() > -BTN_H * (_games - 9) + 1.2 * BTN_H);
}

void View::setVisible(bool open) {
    if (!open && !_everOpened) return;
    // Runs even when the panel is already in the wanted state, so a repeated call still ends a
    // drag or fling.
    stopMotion();
    if (open == _open) return;
    _open = open;
    if (open) {
        _everOpened = true;
        placeTexts();
        if (_stage) {
            // The axes scale on their own: a 640 x 480 stage gives 0.5 for both, a wider one
            // stretches the panel.
            _skin->setScaleX(_stage->stageWidth() / kDesignWidth);
            _skin->setScaleY(_stage->stageHeight() / kDesignHeight);
            _skin->setX(0);
            _stage->addChild(_skin);
        }
    } else {
        _skin->setX(kClosedX);
        if (auto* parent = _skin->parent()) parent->removeChild(_skin.get());
    }
}

void View::show(Stage& stage) {
    // The stage must be set first, because setVisible takes the scale from it and adds the skin to
    // it.
    listenStage(stage);
    setVisible(true);
}

void View::listenStage(Stage& stage) {
    unlistenStage();
    _stage = &stage;
    // Listening on the stage lets a drag continue, and its release be noticed, when the pointer
    // has left the rows.
    _stageListeners = {
        {MouseEvent::MOUSE_DOWN, stage.addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { press(); })},
        {MouseEvent::MOUSE_UP, stage.addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { release(); })}};
}

void View::unlistenStage() {
    if (!_stage) return;
    for (const auto& [type, id] : _stageListeners) _stage->removeEventListener(type, id);
    _stageListeners.clear();
    _stage = nullptr;
}

void View::press() {
    // A second press during a drag is ignored, so it cannot reset the last pointer position.
    if (!_open || _press) return;
    _press = true;
    _mYLast = _stage->pointerY();
    _speedYMax = 0;
}

// Leaves _speedY, _speedYMax and _pressLast alone: scroll needs them in the next frame to see that
// the press ended and start the fling.
void View::release() {
    _heldSpeed = 0;
    _press = false;
    _scrolling = false;
}

void View::releaseRow(Row& row, Event& event) {
    // _scrolling must be read before release() clears it. On this early return the event travels
    // on, and the stage listener does the release.
    if (&row != _objHit || _scrolling) return;
    if (row.gl && _hooks.tap) _hooks.tap(*row.gl);
    // Called by hand because stopping the event keeps it from the stage listener.
    release();
    event.stopPropagation();
}

void View::stopMotion() {
    _speedY = 0;
    _speedYMax = 0;
    release();
    // Without this the next frame would take the cleared press for the end of a drag.
    _pressLast = false;
}

void View::frame() {
    if (_heldSpeed != 0) _speedY = _heldSpeed;
    updateArrows();
    advanceLoadingCircles();
    scroll();
}

void View::advanceLoadingCircles() {
    // One counter serves all rows, so their circles turn in step: 1 to 19, then 1 again.
    _loadingFrame = _loadingFrame + 1 >= kLoadingCircleFrames ? 1 : _loadingFrame + 1;
    for (auto& row : _rowObjects) {
        auto circle = row.clip->getChild<MovieClip>("loadingCircle");
        if (circle && circle->visible()) circle->gotoAndStop(_loadingFrame);
    }
}

void View::scroll() {
    if (_press) {
        const double y = _stage ? _stage->pointerY() : _mYLast;
        // A pointer going up from 500 to 480 gives a speed of 20, and the list moves by -20.
        _speedY = _mYLast - y;
        _mYLast = y;
        if (std::abs(_speedY) > std::abs(_speedYMax)) _speedYMax = _speedY;
    } else {
        _speedY *= kFriction;
    }
    if (_pressLast && !_press) _speedY = _speedYMax;  // a fling
    _pressLast = _press;
    // Halving makes an old peak fade. A drag of 40 in a frame, then one frame at rest, leaves 10
    // for the fling; letting go at once leaves 20.
    _speedYMax /= 2;
    if (_press && std::abs(_speedY) > kScrollMark) _scrolling = true;
    if (std::abs(_speedY) < 1) return;
    move(-static_cast<int>(_speedY));
}

void View::move(int delta) {
    if (_games <= VISIBLE_BUTTONS_ON_SCREEN) return;  // everything is in view
    const int sign = delta < 0 ? -1 : 1;
    // Long moves are cut into pieces of at most one row, so the limits and the recycling are
    // checked in between: -300 becomes -128, -128 and -44.
    for (int rest = std::abs(delta); rest > 0; rest -= std::min(rest, BTN_H))
        step(sign * std::min(rest, BTN_H));
}

void View::step(int dy) {
    _cont->setY(_cont->y() + dy);
    _shiftY += dy;
    if (dy < 0) {
        // With 9 to 11 games the rows hold the whole list and none need recycling. For 10 games
        // _shiftY stops at -181 and the container at -53.
        const int lowest = (VISIBLE_BUTTONS_ON_SCREEN - _games) * BTN_H + BTN_BORDER_OFFSET;
        if (_games <= kRows && _shiftY < lowest) {
            _shiftY = lowest;
            _cont->setY(lowest + BTN_H);
        }
        // Once the last game is on a row, its limit holds at every step.
        if (_shiftY < -2 * BTN_H || _glbTop + kRows >= _games) recycleDown();
    } else if (_shiftY > 2 * BTN_H) {
        recycleUp();
    }
}

void View::recycleDown() {
    if (_glbTop + kRows >= _games) {
        // The last game is on a row: the list stops there. The counter is set from the position,
        // so that scrolling back recycles the rows just as the top row leaves the area.
        const double lowest = -BTN_H * (_games - kRows + 2) + static_cast<double>(BTN_BORDER_OFFSET);
        // For 20 games the limit is -1333; with _glbTop at 10, _shiftY becomes -181.
        _cont->setY(std::max(_cont->y(), lowest));
        _shiftY = static_cast<int>(_cont->y()) - BTN_H + BTN_H * _glbTop;
        return;
    }
    for (int k = 0; k < 2; ++k) {
        std::rotate(_arrBtn.begin(), _arrBtn.begin() + 1, _arrBtn.end());
        ++_glbTop;
        Row& row = *_arrBtn.back();
        // The top row jumps below the last one. From _glbTop 0, the rows of games 0 and 1 move
        // down 1408 and show games 11 and 12. The container stays put, so nothing on screen jumps.
        row.clip->setY(row.clip->y() + kRows * BTN_H);
        row.inx = _glbTop + kRows - 1;
        drawRow(row);
    }
    _shiftY += 2 * BTN_H;
}

void View::recycleUp() {
    if (_glbTop <= 0) {
        _cont->setY(kContTop);
        // The subtraction at the end brings this to 256, the starting value. A pull of 1 past the
        // top gives 257 and lands here, which puts the container back at 384.
        _shiftY = 4 * BTN_H;
    } else {
        // _glbTop starts at 0 and changes only in twos, so two steps back cannot take it below 0.
        for (int k = 0; k < 2; ++k) {
            std::rotate(_arrBtn.rbegin(), _arrBtn.rbegin() + 1, _arrBtn.rend());
            --_glbTop;
            Row& row = *_arrBtn.front();
            row.clip->setY(row.clip->y() - kRows * BTN_H);
            row.inx = _glbTop;
            drawRow(row);
        }
    }
    _shiftY -= 2 * BTN_H;
}

}  // namespace tov
