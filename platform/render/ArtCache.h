#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Matrix.h"
#include "platform/render/HitMask.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// Rasterised SVG elements, one per (document, element, scale), so a frame composites bitmaps
// instead of re-running librsvg, and the hit masks of the elements. Scales are rounded up to
// the next 1/32 (the 1.5 and 1.40625 of a 1280 x 768 stage on a 1920 x 1080 screen are exact)
// and capped at kMaxScale. Memory is bounded by a byte budget that rasters and masks share:
// the least recently used go first, and the cache never holds more than its budget. One raster
// takes at most half of the budget (larger art is rasterised smaller and drawn enlarged); with
// a budget too small for any raster, art is not drawn. A raster in use stays alive until its
// last holder lets go.
//
// Art that settles at a new scale while a raster of another scale can stand in for it may have
// its large raster made a band of rows at a time (later()): refine() makes bands of every raster
// on its way, up to a number of pixels per frame, so settling a whole-scene zoom costs no single
// frame more than a share of it. Rasters on their way count in the budget; cached rasters make
// room for them. The rasters put on their way in one frame (between two refine() calls) are
// told ready together, the frame after the last of them is made: art settling as a whole (a
// zoomed scene) is then redrawn once, sharp, in a frame that makes no bands, instead of once
// for every large piece over stand-ins.
//
// Art of a screen about to come (the stage map while a stage ends) can be warmed: its rasters
// are made ahead at the scales it will be drawn at, a band at a time within kWarmPixels a
// frame, in the frames that have no rasters of their own on their way, so the frame it comes
// in finds them made. Warming makes room only from art not drawn for kInUseFrames frames,
// and what it made is the last to be evicted until it is drawn or kWarmKeptFrames frames have
// gone by; requests left that long are dropped.
class ArtCache {
public:
    struct Raster {
        std::shared_ptr<cairo_surface_t> surface;  // null for an element that draws nothing
        double scaleX = 1, scaleY = 1;             // the raster's scale (after rounding and limits)
        int left = 0, top = 0;                     // element origin sits at (-left, -top) pixels
        std::size_t bytes = 0;
    };
    struct Nearest {
        std::shared_ptr<const Raster> raster;  // null when no raster of the element is near enough
        bool exact = false;                    // made for the scale asked for (after rounding)
    };

    // While one is alive, rasters the cache has not got are made for that draw only and not
    // kept: art drawn at a scale no screen shows again (a saved or printed picture of the
    // scene). Room is made for each first, so the cache and the raster together stay within
    // the budget, and the screen's own rasters are not pushed out by ones never drawn again.
    class OneOff {
    public:
        explicit OneOff(ArtCache& cache) : _cache(cache) { ++_cache._oneOffs; }
        ~OneOff() { --_cache._oneOffs; }
        OneOff(const OneOff&) = delete;
        OneOff& operator=(const OneOff&) = delete;

    private:
        ArtCache& _cache;
    };

    static constexpr std::size_t kDefaultBudget = 64u << 20;
    // The budget for an output of the size: room for the rasters of kOutputsBudgeted whole
    // outputs (a screen's art, the map's waiting tiles at their tween scales, what the screen
    // before left), never under kMinOutputBudget.
    static constexpr std::size_t kOutputsBudgeted = 6;
    static constexpr std::size_t kMinOutputBudget = 32u << 20;
    static std::size_t budgetForOutput(int width, int height);
    static constexpr double kMaxScale = 8;
    // How far a raster drawn for another scale may be enlarged or reduced.
    static constexpr double kMaxResample = 2;

    // Rasters from this size on (pixels) may be made in bands, kRefinePixels of them a frame.
    static constexpr std::size_t kRefineFrom = 64 * 64;
    static constexpr std::size_t kRefinePixels = 640 * 1024;

    // Warming: pixels a frame, art in use (drawn within so many frames), how long warmed
    // rasters are kept ahead of others for the screen they were made for.
    static constexpr std::size_t kWarmPixels = 256 * 1024;
    static constexpr std::uint64_t kInUseFrames = 60;
    static constexpr std::uint64_t kWarmKeptFrames = 600;

    explicit ArtCache(std::size_t byteBudget = kDefaultBudget);

    // The raster at the scale (rounded), made on a miss. Null when the element is missing
    // (logged by the document).
    std::shared_ptr<const Raster> get(const SvgDocument& document, std::string_view id, double scaleX,
                                      double scaleY);
    // The raster at the scale when it is ready. One not yet made of at least the refinement's
    // size, that the budget holds beside the others on their way, is put on its way, to be made
    // by refine() over the next frames, and null returned meanwhile (also for a missing element);
    // any other is made now.
    std::shared_ptr<const Raster> later(const SvgDocument& document, std::string_view id, double scaleX,
                                        double scaleY);
    // Whether the raster at the scale (rounded) is on its way, or made while others put on their
    // way in the same frame are not.
    bool making(const SvgDocument& document, std::string_view id, double scaleX, double scaleY) const;
    // Makes the next bands of the rasters on their way, up to the pixels a frame (see
    // setRefinement) times share (at least one row); a raster whose document is gone is
    // dropped. A frame's rasters all made are told ready by the next call, which makes no bands
    // (its frame redraws their art). Whether any is left.
    bool refine(double share = 1);
    // Whether any raster is on its way or yet to be told ready.
    bool busy() const { return !_making.empty() || !_held.empty(); }
    // The cached raster of the element whose scale is nearest to the one asked for, within
    // kMaxResample either way; rasterises nothing.
    Nearest nearest(const SvgDocument& document, std::string_view id, double scaleX, double scaleY);
    // The element's hit mask, made on a miss; null when the element is missing.
    std::shared_ptr<const HitMask> hitMask(const SvgDocument& document, std::string_view id);
    static double roundScale(double scale);

    // Puts the raster at the scale (rounded) on its way ahead of its art's next draw (see the
    // class comment); a raster already made is kept ahead of others as warmed art.
    void warm(const SvgDocument& document, std::string_view id, double scaleX, double scaleY);
    // Marks the raster at the scale, if cached, as in use now (art on show while others warm).
    void touch(const SvgDocument& document, std::string_view id, double scaleX, double scaleY);
    // Rasters asked to be warmed and not made yet.
    std::size_t warming() const { return _warming.size(); }

    // Lets go of the document's rasters and hit masks, and of those on their way; rasters in use
    // stay alive until their last holder lets go.
    void release(const SvgDocument& document);

    void setBudget(std::size_t bytes);
    // Rasters of at least fromPixels may be made in bands, pixelsPerFrame of them a frame.
    void setRefinement(std::size_t fromPixels, std::size_t pixelsPerFrame);
    void setWarmPixels(std::size_t pixelsPerFrame);
    // The stage's transform onto the output the cache's art is drawn on (set by each paint), by
    // which art not drawn yet is warmed; none while nothing paints.
    void setStageToOutput(std::optional<Matrix> toOutput) { _stageToOutput = toOutput; }
    const std::optional<Matrix>& stageToOutput() const { return _stageToOutput; }
    std::size_t budget() const { return _budget; }
    std::size_t bytes() const { return _bytes; }
    std::size_t size() const { return _entries.size(); }
    std::uint64_t hits() const { return _hits; }
    std::uint64_t misses() const { return _misses; }
    std::uint64_t evictions() const { return _evictions; }
    void clear();

    // The cache the display tree's SVG art uses.
    static ArtCache& shared();

private:
    enum class Kind { Raster, Mask };
    using Key = std::tuple<std::uint64_t, std::string, Kind, double, double>;
    struct Entry {
        std::shared_ptr<const Raster> raster;
        std::shared_ptr<const HitMask> mask;
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
        std::uint64_t used = 0;       // the refine() count when last made or asked for
        std::uint64_t keptUntil = 0;  // warmed: evicted after others until then
    };

    // A raster being made a band at a time.
    struct Making {
        Key key;
        std::weak_ptr<const SvgDocument> document;
        std::shared_ptr<Raster> raster;
        int row = 0;              // rows above it are drawn
        bool counted = false;     // in _bytes (from its first band on)
        std::uint64_t frame = 0;  // the refine() count when it was put on its way
    };
    // A raster made while others of its frame are still on their way, or all of them made.
    struct Held {
        Key key;
        std::uint64_t frame = 0;
        bool ready = false;  // told ready by the next refine()
    };

    const Entry* find(const Key& key);
    Key rasterKey(const SvgDocument& document, std::string_view id, double scaleX, double scaleY) const;
    void keep(Key key, Entry entry);
    // The raster's place and its pixels, cleared or not; null for a missing element, no surface
    // when it draws nothing or the budget holds no raster.
    std::shared_ptr<Raster> lay(const SvgDocument& document, std::string_view id, double sx, double sy,
                                bool cleared);
    static void drawRows(const SvgDocument& document, std::string_view id, const Raster& raster, int from,
                         int to, bool cleared);
    std::shared_ptr<const Raster> rasterise(const SvgDocument& document, std::string_view id, double sx,
                                            double sy);
    // The raster of the key in a list of rasters on their way (being made or warmed).
    static std::list<Making>::iterator findIn(std::list<Making>& rasters, const Key& key);
    // Draws the next band of a raster on its way within the pixels left this frame (taken from
    // them); whether it is whole.
    bool nextBand(Making& making, const SvgDocument& document, std::size_t& left);
    // Draws the rest of a raster on its way and keeps it; held (see hold()) when made by
    // refine(), told ready at once when drawn now.
    std::shared_ptr<const Raster> finish(std::list<Making>::iterator making, bool held);
    // Drops a raster on its way (its document gone or let go).
    void drop(std::list<Making>::iterator making);
    std::size_t makingBytes() const;
    // Holds a raster just made (none: one dropped) until the last of its frame's is made or
    // dropped; the refine() after that lets them all go.
    void hold(std::optional<Key> key, std::uint64_t frame);
    void tellOnce(bool& told, const std::string& message);
    // Lets the least recently used go until the cache holds room bytes more within its budget.
    void evict(std::size_t room = 0);
    // Room for the raster before it is drawn, unless it is not to be kept (larger than the budget).
    void makeRoom(const Raster& raster);
    // Warming (see warm()): the bands of this frame, the start of one raster (false when the
    // budget has no room for it beside the art in use), its end, and a raster asked for while
    // on its way (drawn to the end and kept; null when it was not started).
    void warmBands();
    bool startWarm(Making& warm, const SvgDocument& document);
    void keepWarmed(std::list<Making>::iterator warm);
    std::shared_ptr<const Raster> takeWarm(const Key& key);
    void dropWarm(std::list<Making>::iterator warm);
    // Bytes of cached art that warming may evict: not in use, not warmed for another screen.
    std::size_t spareBytes() const;

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::map<Key, Entry> _entries;
    std::list<Key> _uses;       // most recent first
    std::list<Making> _making;  // oldest first
    std::vector<Held> _held;
    std::list<Making> _warming;  // oldest first; raster null until started
    std::size_t _warmPixels = kWarmPixels;
    std::optional<Matrix> _stageToOutput;
    std::uint64_t _frames = 0;  // refine() calls
    std::size_t _refineFrom = kRefineFrom, _refinePixels = kRefinePixels;
    std::uint64_t _hits = 0, _misses = 0, _evictions = 0;
    bool _toldTooSmall = false, _toldCapped = false;
    int _oneOffs = 0;  // OneOff scopes alive
};

}  // namespace tov
