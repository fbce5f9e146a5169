/*
 * Collects one record per painted frame and turns them into a JSON report. beginScreen() selects
 * the screen whose index add() stamps on the frames that follow, so it has to be called before the
 * frames it should cover. json() then walks the records once for the totals and again for the
 * figures by screen, with spread() computing the percentiles in both cases. Nothing is summed up
 * while recording; the report is worked out afresh at each call.
 */
#include "platform/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/Screenshot.h"

namespace tov {
namespace {

double nearestRank(const std::vector<double>& sorted, double share) {
    // Ranks count from 1: for 5 values a share of 0.9 gives ceil(4.5) = 5, the last value, and for
    // 4 values a share of 0.5 gives 2, the lower middle. The list must be sorted and not empty.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Times to the microsecond.
double rounded(double ms) {
    // 1.23456 ms becomes 1234.56, is rounded to 1235 and comes out as 1.235.
    return std::round(ms * 1000) / 1000;
}

nlohmann::json toJson(const FrameStats::Spread& s) {
    return {{"frames", s.frames},        {"medianMs", rounded(s.medianMs)},
            {"p90Ms", rounded(s.p90Ms)}, {"p99Ms", rounded(s.p99Ms)},
            {"over8Ms", s.over8Ms},      {"over16Ms", s.over16Ms}};
}

// The frames of one screen.
struct ScreenFrames {
    std::vector<double> paintMs;
    std::size_t drew = 0;
    std::uint64_t rasterisations = 0;
};

// For each screen, in order: the spread of its frames, how many drew, the rasterisations made.
nlohmann::json screenSummaries(const std::vector<FrameStats::Frame>& frames,
                               const std::vector<std::string>& names) {
    std::vector<ScreenFrames> screens(names.size());
    for (const FrameStats::Frame& f : frames) {
        // Frames from before the first screen belong to no entry here, though they still count in
        // the overall figures.
        if (f.screen < 0) continue;
        ScreenFrames& screen = screens[static_cast<std::size_t>(f.screen)];
        screen.paintMs.push_back(f.paintMs);
        // A bool adds 0 or 1, so this counts the frames that drew.
        screen.drew += f.drew;
        screen.rasterisations += f.rasterisations;
    }
    nlohmann::json summaries = nlohmann::json::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A screen that was begun but got no frames still has its entry, with zeros.
        nlohmann::json summary = toJson(FrameStats::spread(screens[i].paintMs));
        summary.update(
            {{"screen", names[i]}, {"drew", screens[i].drew}, {"rasterisations", screens[i].rasterisations}});
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

}  // namespace

void FrameStats::beginScreen(const std::string& name) {
    const auto known = std::find(_screens.begin(), _screens.end(), name);
    // For a new name this is the current size, which is the index it gets from the push below:
    // with two screens known, a third gets 2. It is taken before the push, which may invalidate
    // the iterator.
    _screen = static_cast<int>(known - _screens.begin());
    if (known == _screens.end()) _screens.push_back(name);
}

void FrameStats::add(Frame frame) {
    // Overwrites whatever screen the caller set in the frame.
    frame.screen = _screen;
    _frames.push_back(frame);
}

void FrameStats::setOutputSize(int width, int height) {
    _width = width;
    _height = height;
}

// Takes its own copy because it sorts, so the caller's times stay in frame order.
FrameStats::Spread FrameStats::spread(std::vector<double> paintMs) {
    Spread s;
    s.frames = paintMs.size();
    // Percentiles need at least one value; an empty list yields zeros.
    if (paintMs.empty()) return s;
    std::sort(paintMs.begin(), paintMs.end());
    s.medianMs = nearestRank(paintMs, 0.5);
    s.p90Ms = nearestRank(paintMs, 0.9);
    s.p99Ms = nearestRank(paintMs, 0.99);
    // Strictly over: a frame of exactly 8 ms isn't counted, and one of 20 ms counts here and in
    // over16Ms.
    s.over8Ms = static_cast<std::size_t>(
        std::count_if(paintMs.begin(), paintMs.end(), [](double ms) { return ms > 8; }));
    s.over16Ms = static_cast<std::size_t>(
        std::count_if(paintMs.begin(), paintMs.end(), [](double ms) { return ms > 16; }));
    return s;
}

std::string FrameStats::json() const {
    nlohmann::json frames = nlohmann::json::array();
    std::vector<double> all, drawing;
    std::uint64_t rasterisations = 0;
    std::size_t peakBytes = 0;
    for (const Frame& f : _frames) {
        nlohmann::json frame = {{"paintMs", rounded(f.paintMs)},
                                {"drew", f.drew},
                                {"rasterisations", f.rasterisations},
                                {"cacheBytes", f.cacheBytes}};
        // Left out for frames recorded before the first screen, so a reader must not expect the
        // key in every frame.
        if (f.screen >= 0) frame["screen"] = _screens[static_cast<std::size_t>(f.screen)];
        frames.push_back(std::move(frame));
        all.push_back(f.paintMs);
        if (f.drew) drawing.push_back(f.paintMs);
        rasterisations += f.rasterisations;
        peakBytes = std::max(peakBytes, f.cacheBytes);
    }
    nlohmann::json summary = {{"output", {{"width", _width}, {"height", _height}}},
                              {"all", toJson(spread(all))},
                              {"drawing", toJson(spread(drawing))},
                              {"rasterisations", rasterisations},
                              {"cacheBytes", _frames.empty() ? 0 : _frames.back().cacheBytes},
                              {"cachePeakBytes", peakBytes},
                              {"screens", screenSummaries(_frames, _screens)}};
    return nlohmann::json{{"frames", frames}, {"summary", summary}}.dump(1) + "\n";
}

bool FrameStats::write(const std::string& path) const {
    const std::string text = json();
    return Screenshot::writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace tov
