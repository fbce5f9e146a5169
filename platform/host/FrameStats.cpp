#include "platform/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/Screenshot.h"

namespace tov {
namespace {

double nearestRank(const std::vector<double>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Times to the microsecond.
double rounded(double ms) {
    return std::round(ms * 1000) / 1000;
}

nlohmann::json toJson(const FrameStats::Spread& s) {
    return {{"frames", s.frames},        {"medianMs", rounded(s.medianMs)},
            {"p90Ms", rounded(s.p90Ms)}, {"p99Ms", rounded(s.p99Ms)},
            {"over8Ms", s.over8Ms},      {"over16Ms", s.over16Ms}};
}

}  // namespace

void FrameStats::setOutputSize(int width, int height) {
    _width = width;
    _height = height;
}

FrameStats::Spread FrameStats::spread(std::vector<double> paintMs) {
    Spread s;
    s.frames = paintMs.size();
    if (paintMs.empty()) return s;
    std::sort(paintMs.begin(), paintMs.end());
    s.medianMs = nearestRank(paintMs, 0.5);
    s.p90Ms = nearestRank(paintMs, 0.9);
    s.p99Ms = nearestRank(paintMs, 0.99);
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
        frames.push_back({{"paintMs", rounded(f.paintMs)},
                          {"drew", f.drew},
                          {"rasterisations", f.rasterisations},
                          {"cacheBytes", f.cacheBytes}});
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
                              {"cachePeakBytes", peakBytes}};
    return nlohmann::json{{"frames", frames}, {"summary", summary}}.dump(1) + "\n";
}

bool FrameStats::write(const std::string& path) const {
    const std::string text = json();
    return Screenshot::writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace tov
