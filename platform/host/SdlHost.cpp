/*
 * Opens an SDL window and runs the loop that ties wall time, input and painting together. Each
 * pass of run() waits for an event or a timeout, turns the elapsed time into a scheduler target,
 * hands events to SdlInput, then advances the runtime to that target. The renderer callback only
 * raises _frameDue; present() later paints into _pixels, uploads the damaged areas to the texture
 * and shows it. Whether that frame changed anything feeds the next wait.
 */
#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Mouse.h"
#include "platform/core/NativeApplication.h"
#include "platform/host/FrameWait.h"
#include "platform/render/ArtCache.h"
#include "platform/render/PaintAhead.h"

namespace tov {

SdlHost::SdlHost(Runtime& runtime, FramePainter& painter, Options options)
    : _runtime(runtime), _painter(painter), _options(std::move(options)), _input(runtime) {
    // The signals are StopSignals' to take, so that SDL does not take them as well.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.width, _options.height, flags);
    if (!_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    _arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Ticks only mark a frame as due, so several ticks caught up in one advanceTo() cost a single
    // paint in present().
    _runtime.setRenderer([this] { _frameDue = true; });
    // Work posted from another thread wakes a sleeping window.
    const Uint32 wakeUp = SDL_RegisterEvents(1);
    _runtime.scheduler().setWakeUp([wakeUp] {
        SDL_Event e{};
        e.type = wakeUp;
        SDL_PushEvent(&e);
    });
}

SdlHost::~SdlHost() {
    // The callbacks go first because the renderer one holds this; the texture goes before its
    // renderer, and the renderer before its window.
    _runtime.scheduler().setWakeUp({});
    _runtime.setRenderer({});
    if (_texture) SDL_DestroyTexture(_texture);
    if (_hand) SDL_FreeCursor(_hand);
    if (_arrow) SDL_FreeCursor(_arrow);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlHost::run() {
    auto& scheduler = _runtime.scheduler();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool unchanged = false;  // the last step presented a frame in which nothing changed
    while (!_input.quitRequested() && !NativeApplication::instance().exitRequested()) {
        const FrameWait::Wait wait = FrameWait::next(_runtime, unchanged);
        SDL_Event event;
        const bool woken = SDL_WaitEventTimeout(&event, wait.ms) != 0;
        Uint64 now = SDL_GetPerformanceCounter();
        // Counter ticks become microseconds: at 10,000,000 ticks a second, a difference of 166,667
        // gives 16,666, the fraction cut off.
        std::int64_t elapsedUs = static_cast<std::int64_t>((now - last) * 1000000 / freq);
        last = now;
        // A long stall (a debugger, a suspended laptop) does not replay every missed frame; the
        // frames of a sleep would have changed nothing and are passed over.
        if (!wait.sleeping) elapsedUs = std::min<std::int64_t>(elapsedUs, 250000);
        // After a two-second stall the target lies only 250,000 microseconds ahead; after a
        // two-second sleep it lies the full two seconds ahead, and the idle frames are skipped
        // before any event is handled.
        const std::int64_t target = scheduler.nowUs() + elapsedUs;
        if (wait.sleeping) scheduler.skipIdleFramesTo(target);
        if (woken) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
        }
        // A stop request takes the same path as a closed window; the loop condition ends the run
        // after this pass has advanced the scheduler.
        if (_stopSignals.takeRequest()) {
            event = SDL_Event{};
            event.type = SDL_QUIT;
            handle(event);
        }
        scheduler.advanceTo(target);
        updateCursor();
        unchanged = _frameDue && present();
    }
    return 0;
}

void SdlHost::handle(const SDL_Event& e) {
    // The window's contents may be gone: show the whole frame again, changed or not.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED))
        _frameDue = _showAgain = true;
    // This is the size in mouse units, which on a high-DPI display can be smaller than the pixel
    // size present() paints at.
    SdlInput::WindowSize window;
    SDL_GetWindowSize(_window, &window.width, &window.height);
    _input.handle(e, window);
}

void SdlHost::updateCursor() {
    SDL_ShowCursor(Mouse::isHidden() ? SDL_DISABLE : SDL_ENABLE);
    SDL_SetCursor(_runtime.wantsHandCursor() ? _hand : _arrow);
}

bool SdlHost::present() {
    _frameDue = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // An output with no area cannot be painted and counts as unchanged; _showAgain keeps its value
    // for a later frame.
    if (w <= 0 || h <= 0) return true;
    bool resized = w != _outW || h != _outH;
    if (resized) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!_texture) {
            Log::write(std::string("[Host] cannot create the frame texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);  // the frame is opaque and premultiplied
        _pixels = std::make_unique<std::uint32_t[]>(static_cast<size_t>(w) * h);
        _outW = w;
        _outH = h;
        _runtime.stage().setDrawnSize(w, h);
        ArtCache::shared().setBudget(ArtCache::budgetForOutput(w, h));
        if (!_shownOnce) PaintAhead::firstScreen(_runtime.stage(), w, h);
        _shownOnce = true;
    }
    std::vector<Rect> damage = _painter.paint(_runtime.stage(), _pixels.get(), w, h, w * 4);
    // A new texture has no defined contents, so all of it must be uploaded whatever the painter
    // reports as damage.
    if (resized) damage = {Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}};
    const bool unchanged = damage.empty();
    // An exposed window goes on even without damage: the loop below uploads nothing, and the
    // texture still holding the last frame is shown again.
    if (unchanged && !_showAgain) return true;
    _showAgain = false;
    for (const Rect& r : damage) {
        SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.width)),
                      static_cast<int>(std::ceil(r.height))};
        SDL_Rect clipped;
        SDL_Rect whole{0, 0, w, h};
        if (!SDL_IntersectRect(&area, &whole, &clipped)) continue;
        // In a 1280-wide frame an area at (100, 10) starts 10 * 1280 + 100 = 12,900 pixels in. The
        // pitch stays the full row of w * 4 bytes, however narrow the area is.
        const std::uint32_t* start = _pixels.get() + static_cast<size_t>(clipped.y) * w + clipped.x;
        SDL_UpdateTexture(_texture, &clipped, start, w * 4);
    }
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    return unchanged;
}

}  // namespace tov
