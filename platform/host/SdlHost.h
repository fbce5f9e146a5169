#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/host/FramePainter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace tov {

// The desktop host: one SDL window showing the stage stretched to it (exact fit, no
// letterbox), wall time driving the scheduler, pointer and touch mapped to stage
// coordinates, focus as deactivate/activate, closing as exiting then exit.
// Keys: Escape and Backspace are Back, F1 and the Menu key are Menu; a Back that no
// listener prevents leaves the game, as on a phone.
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
    void handleKey(std::int32_t sym);
    void stagePoint(double windowX, double windowY, double& x, double& y) const;
    void present();
    void updateCursor();

    Runtime& _runtime;
    FramePainter& _painter;
    Options _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Cursor* _hand = nullptr;
    SDL_Cursor* _arrow = nullptr;
    int _outW = 0;
    int _outH = 0;
    std::unique_ptr<std::uint32_t[]> _pixels;
    bool _quit = false;
    bool _frameDue = true;
    bool _showAgain = false;  // present even when nothing changed (the window was exposed)
};

}  // namespace tov
