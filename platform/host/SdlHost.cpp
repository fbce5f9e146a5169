#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/KeyboardEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Mouse.h"
#include "platform/core/NativeApplication.h"

namespace tov {

SdlHost::SdlHost(Runtime& runtime, FramePainter& painter, Options options)
    : _runtime(runtime), _painter(painter), _options(std::move(options)) {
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
    _runtime.setRenderer([this] { _frameDue = true; });
}

SdlHost::~SdlHost() {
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
    while (!_quit && !NativeApplication::instance().exitRequested()) {
        std::int64_t waitUs = std::max<std::int64_t>(0, scheduler.nextDueUs() - scheduler.nowUs());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(waitUs / 1000, 50)))) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a debugger, a suspended laptop) does not replay every missed frame.
        std::int64_t elapsedUs = std::min<std::int64_t>((now - last) * 1000000 / freq, 250000);
        last = now;
        scheduler.advanceTo(scheduler.nowUs() + elapsedUs);
        updateCursor();
        if (_frameDue) present();
    }
    return 0;
}

void SdlHost::stagePoint(double windowX, double windowY, double& x, double& y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(_window, &w, &h);
    x = windowX * Stage::kWidth / std::max(w, 1);
    y = windowY * Stage::kHeight / std::max(h, 1);
}

void SdlHost::handle(const SDL_Event& e) {
    double x = 0, y = 0;
    switch (e.type) {
        case SDL_QUIT:
            _runtime.exiting();
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.deactivate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.activate();
            // The window's contents may be gone: show the whole frame again, changed or not.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                _frameDue = _showAgain = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            stagePoint(e.button.x, e.button.y, x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                _runtime.pointerDown(x, y);
            else
                _runtime.pointerUp(x, y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            stagePoint(e.motion.x, e.motion.y, x, y);
            _runtime.pointerMove(x, y);
            break;
        case SDL_FINGERDOWN:
            _runtime.pointerDown(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
            break;
        case SDL_FINGERMOTION:
            _runtime.pointerMove(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
            break;
        case SDL_FINGERUP:
            _runtime.pointerUp(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) handleKey(e.key.keysym.sym);
            break;
        default:
            break;
    }
}

void SdlHost::handleKey(std::int32_t sym) {
    std::uint32_t code = static_cast<std::uint32_t>(sym);
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) code = Keyboard::BACK;
    if (sym == SDLK_F1 || sym == SDLK_MENU || sym == SDLK_APPLICATION) code = Keyboard::MENU;
    bool notPrevented = _runtime.keyDown(code);
    _runtime.keyUp(code);
    if (code == Keyboard::BACK && notPrevented) {
        _runtime.exiting();
        _quit = true;
    }
}

void SdlHost::updateCursor() {
    SDL_ShowCursor(Mouse::isHidden() ? SDL_DISABLE : SDL_ENABLE);
    SDL_SetCursor(_runtime.wantsHandCursor() ? _hand : _arrow);
}

void SdlHost::present() {
    _frameDue = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    bool resized = w != _outW || h != _outH;
    if (resized) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!_texture) {
            Log::write(std::string("[Host] cannot create the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);  // the frame is opaque and premultiplied
        _pixels = std::make_unique<std::uint32_t[]>(static_cast<size_t>(w) * h);
        _outW = w;
        _outH = h;
    }
    std::vector<Rect> damage = _painter.paint(_runtime.stage(), _pixels.get(), w, h, w * 4);
    if (resized) damage = {Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}};
    if (damage.empty() && !_showAgain) return;
    _showAgain = false;
    for (const Rect& r : damage) {
        SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.width)),
                      static_cast<int>(std::ceil(r.height))};
        SDL_Rect clipped;
        SDL_Rect whole{0, 0, w, h};
        if (!SDL_IntersectRect(&area, &whole, &clipped)) continue;
        const std::uint32_t* start = _pixels.get() + static_cast<size_t>(clipped.y) * w + clipped.x;
        SDL_UpdateTexture(_texture, &clipped, start, w * 4);
    }
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

}  // namespace tov
