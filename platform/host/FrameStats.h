#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tov {

// The paint time of every frame of a run and what the art cache did in it, summed up and
// written as JSON for --frame-stats. Times come from the machine's clock: they measure the
// machine, not the game.
class FrameStats {
public:
    struct Frame {
        double paintMs = 0;
        bool drew = false;                 // the frame redrew part of the output
        std::uint64_t rasterisations = 0;  // rasters the art cache made during the paint
        std::size_t cacheBytes = 0;        // the art cache's size after the paint
        int screen = -1;                   // its index in screens(); -1 before the first
    };

    // Percentiles by nearest rank (the median of an even count is the lower middle).
    struct Spread {
        std::size_t frames = 0;
        double medianMs = 0, p90Ms = 0, p99Ms = 0;
        std::size_t over8Ms = 0, over16Ms = 0;
    };

    void setOutputSize(int width, int height);
    // Frames added from now on belong to the screen named. A screen reached again goes on
    // adding to the figures it already has.
    void beginScreen(const std::string& name);
    // Records the frame, in the screen begun last.
    void add(Frame frame);
    const std::vector<Frame>& frames() const { return _frames; }
    // The screens begun, in the order first begun.
    const std::vector<std::string>& screens() const { return _screens; }

    static Spread spread(std::vector<double> paintMs);
    // Every frame (with its screen), then the summary: the spread of all frames and of the
    // frames that drew, rasterisations in all, the cache's last and largest size, and for each
    // screen the spread of its frames, how many drew and the rasterisations made in them.
    std::string json() const;
    // False, logged, when the file cannot be written.
    bool write(const std::string& path) const;

private:
    std::vector<Frame> _frames;
    std::vector<std::string> _screens;
    int _screen = -1;
    int _width = 0, _height = 0;
};

}  // namespace tov
