#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/host/FramePainter.h"
#include "platform/host/SdlInput.h"
#include "platform/host/StopSignals.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace tov {

// The desktop host: one SDL window showing the stage stretched to it (exact fit, no
// letterbox), wall time driving the scheduler; SdlInput passes pointer, touch, keys,
// focus and closing on to the runtime. SIGINT and SIGTERM end the run as closing the window
// does (StopSignals). A window whose last frame changed nothing and whose runtime is idle
// sleeps until an event, posted work or the next timeout (FrameWait); a stop signal is seen
// when it wakes, within a second.
class SdlHost {
public:
    struct Options {
        int width = 1280;
        int height = 768;
        bool fullScreen = false;
        std::string title = "Tovaleen";
    };

    SdlHost(Runtime& runtime, FramePainter& painter, Options options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Runs until the game exits or the window closes. Returns the process exit code.
    int run();

private:
    void handle(const SDL_Event& event);
    // Shows the frame; true when nothing in it changed.
    bool present();
    void updateCursor();

    Runtime& _runtime;
    FramePainter& _painter;
    Options _options;
    SdlInput _input;
    StopSignals _stopSignals;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Cursor* _hand = nullptr;
    SDL_Cursor* _arrow = nullptr;
    int _outW = 0;
    int _outH = 0;
    std::unique_ptr<std::uint32_t[]> _pixels;
    bool _frameDue = true;
    bool _showAgain = false;  // present even when nothing changed (the window was exposed)
    bool _shownOnce = false;  // the first screen was made ready for the output
};

}  // namespace tov
