/*
 * Draws SVG elements into cairo rasters, builds hit masks, and keeps both in one map under a byte
 * budget, the least recently used going first. get() returns a raster at once, while later() may
 * queue a large one and return null until refine() has drawn it band by band. warm() queues art
 * ahead of need, and refine() turns to it when nothing is being made or held. refine() also
 * advances the frame count that ages entries and requests, so it is meant to run once a frame.
 * _bytes covers the kept entries and the counted rasters still being drawn, and no lock guards any
 * of this.
 */
#include "platform/render/ArtCache.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Log.h"

namespace tov {
namespace {
// At 4 bytes a pixel this cap comes to 64 MiB for one raster.
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
constexpr double kMaxRasterSide = 8192;
constexpr double kBytesPerPixel = 4;

std::string named(const SvgDocument& document, std::string_view id) {
    return document.source() + "#" + std::string(id);
}

// An image surface whose pixels are not cleared first (every band of it is drawn over whole).
cairo_surface_t* uncleared(int width, int height) {
    static cairo_user_data_key_t kPixels;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(stride) * height));
    if (!pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    // Cairo does not own pixels handed to it; attached as user data, they are freed when the
    // surface's last reference goes. The key matters by its address alone.
    if (cairo_surface_set_user_data(surface, &kPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS)
        std::free(pixels);
    return surface;
}

// Pixels from a mapping of their own, cleared by the system, and given back to it with the
// raster. Rasters of a few hundred kilobytes and more come and go with the screens: from the
// heap, the freed rasters of one screen stay resident beside the next screen's, and each is
// cleared on allocation.
constexpr std::size_t kMappedFrom = 128 * 1024;

// A cairo destroy callback receives one pointer, but munmap needs the length as well as the
// address.
struct Mapping {
    void* pixels;
    std::size_t bytes;
};

void unmap(void* data) {
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->pixels, mapping->bytes);
    delete mapping;
}

// Both ways out give zeroed pixels, the anonymous mapping as well as cairo's own image surface.
// comesCleared() relies on that for every raster of this size.
cairo_surface_t* mapped(int width, int height, int stride) {
    static cairo_user_data_key_t kMapping;
    const std::size_t bytes = static_cast<std::size_t>(stride) * height;
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* mapping = new Mapping{pixels, bytes};
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_set_user_data(surface, &kMapping, mapping, unmap) != CAIRO_STATUS_SUCCESS)
        unmap(mapping);
    return surface;
}

// Whether a raster's surface of the bytes comes cleared: asked so, or large enough for a mapping.
bool comesCleared(std::size_t bytes, bool asked) {
    return asked || bytes >= kMappedFrom;
}

// A raster's surface: cleared when asked, or when it is large enough for a mapping.
cairo_surface_t* rasterSurface(int width, int height, bool cleared) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // This test must agree with comesCleared(), or drawRows() would draw over leftover heap bytes.
    // A 200x200 raster has 800 * 200 = 160000 bytes and is mapped; 180x180 has 129600, under
    // 131072, and comes from the heap.
    if (static_cast<std::size_t>(stride) * height >= kMappedFrom) return mapped(width, height, stride);
    return cleared ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)
                   : uncleared(width, height);
}

// How many times larger than its partner the larger of two scales is.
double apart(double a, double b) {
    // The order of the two does not matter: 0.5 and 2 give 4 either way, and equal scales give 1.
    // Both must be above zero, which roundScale() ensures for its results.
    return std::max(a, b) / std::min(a, b);
}

}  // namespace

ArtCache::ArtCache(std::size_t byteBudget) : _budget(byteBudget) {}

ArtCache& ArtCache::shared() {
    static ArtCache cache;
    return cache;
}

std::size_t ArtCache::budgetForOutput(int width, int height) {
    const std::size_t pixels =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    return std::max(kMinOutputBudget, kOutputsBudgeted * pixels * static_cast<std::size_t>(kBytesPerPixel));
}

double ArtCache::roundScale(double scale) {
    // Written as a negation so that NaN takes this way too, along with zero and negative scales.
    if (!(scale > 0)) return 1.0 / 32;
    // Rounds up to the next 1/32, so art is scaled down rather than up when drawn: 1.01 * 32 =
    // 32.32 becomes 33/32. The small subtraction keeps floating-point noise just above a whole
    // step from costing another step.
    double steps = std::ceil(std::min(scale, kMaxScale) * 32 - 1e-6);
    return std::max(steps, 1.0) / 32;
}

void ArtCache::tellOnce(bool& told, const std::string& message) {
    if (told) return;
    told = true;
    Log::write("[Render] " + message + " (told once)");
}

// A hit moves the key to the front of _uses; splice relinks the node, so the iterator stored in
// the entry stays valid. The pointer returned leads into _entries and must not be used after a
// call that can evict.
const ArtCache::Entry* ArtCache::find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    ++_hits;
    _uses.splice(_uses.begin(), _uses, it->second.use);
    it->second.used = _frames;
    it->second.keptUntil = 0;  // warmed art has come
    return &it->second;
}

ArtCache::Key ArtCache::rasterKey(const SvgDocument& document, std::string_view id, double scaleX,
                                  double scaleY) const {
    // Rounded scales let near sizes share one raster: 1.01 and 1.03 both become 33/32.
    return Key{document.serial(), std::string(id), Kind::Raster, roundScale(scaleX), roundScale(scaleY)};
}

std::shared_ptr<const ArtCache::Raster> ArtCache::get(const SvgDocument& document, std::string_view id,
                                                      double scaleX, double scaleY) {
    if (std::max(scaleX, scaleY) > kMaxScale) {
        const std::string cap = std::to_string(static_cast<int>(kMaxScale));
        tellOnce(_toldCapped, "art drawn at a scale over " + cap + " is enlarged from " + cap + " (" +
                                  named(document, id) + ")");
    }
    Key key = rasterKey(document, id, scaleX, scaleY);
    if (const Entry* cached = find(key)) return cached->raster;
    if (auto warmed = takeWarm(key)) return warmed;
    // A raster already under way is completed from its next undrawn row rather than started again.
    // It is not held back with its group, as the caller draws it now.
    if (auto making = findIn(_making, key); making != _making.end()) return finish(making, false);
    ++_misses;
    std::shared_ptr<const Raster> raster = rasterise(document, id, std::get<3>(key), std::get<4>(key));
    // Rasters without pixels cost nothing to make again and are not kept.
    if (raster && raster->surface && _oneOffs == 0)
        keep(std::move(key), Entry{raster, nullptr, raster->bytes, {}});
    return raster;
}

// Null means either that the art has no ink bounds or that its raster is on its way; making()
// tells the two apart. Until it is ready the caller has to draw something else, such as what
// nearest() finds.
std::shared_ptr<const ArtCache::Raster> ArtCache::later(const SvgDocument& document, std::string_view id,
                                                        double scaleX, double scaleY) {
    Key key = rasterKey(document, id, scaleX, scaleY);
    if (const Entry* cached = find(key)) return cached->raster;
    if (auto warmed = takeWarm(key)) return warmed;
    if (findIn(_making, key) != _making.end()) return nullptr;
    std::optional<SvgDocument::Bounds> ink = document.inkBounds(id);
    if (!ink) return nullptr;
    // The raster's pixels after the limits lay() puts on them.
    double pixels = std::min({ink->width * std::get<3>(key) * ink->height * std::get<4>(key),
                              kMaxRasterPixels, static_cast<double>(_budget) / 2 / kBytesPerPixel});
    // The budget not yet promised to queued rasters. The inner min stops the unsigned subtraction
    // from wrapping when they already exceed it. With 64 MiB of budget and 48 MiB queued, 16 MiB
    // or 4194304 pixels remain.
    double room = static_cast<double>(_budget - std::min(_budget, makingBytes())) / kBytesPerPixel;
    // Art that is empty, small or without room in the queue is made at once.
    if (ink->empty() || pixels < static_cast<double>(_refineFrom) || pixels > room) {
        return get(document, id, scaleX, scaleY);
    }
    ++_misses;
    // The surface may hold leftover bytes here; drawRows() clears each band just before drawing
    // it, which spreads that cost too.
    std::shared_ptr<Raster> raster = lay(document, id, std::get<3>(key), std::get<4>(key), false);
    if (!raster || !raster->surface) return raster;
    // Counted, and room made for it, from its first band: the rasters that stand in for art
    // this frame are still to be drawn.
    _making.push_back({key, document.weak_from_this(), raster, 0, false, _frames});
    return nullptr;
}

// Finished rasters still in _held count as being made, so art asked for in one frame can change
// over together.
bool ArtCache::making(const SvgDocument& document, std::string_view id, double scaleX, double scaleY) const {
    Key key = rasterKey(document, id, scaleX, scaleY);
    return std::any_of(_making.begin(), _making.end(), [&](const Making& m) { return m.key == key; }) ||
           std::any_of(_held.begin(), _held.end(), [&](const Held& h) { return h.key == key; });
}

bool ArtCache::refine(double share) {
    ++_frames;
    // Groups that became ready since the last call are let go here, and this frame draws no bands.
    if (std::erase_if(_held, [](const Held& h) { return h.ready; }) > 0) return busy();
    // NaN has to be caught first: clamp would pass it on, and converting it to an integer is
    // undefined.
    share = std::isnan(share) ? 1 : std::clamp(share, 0.0, 1.0);
    // At least one pixel is left to spend, and nextBand() rounds that up to a row, so even a share
    // of 0 makes progress.
    std::size_t left =
        std::max<std::size_t>(static_cast<std::size_t>(static_cast<double>(_refinePixels) * share), 1);
    while (!_making.empty() && left > 0) {
        auto making = _making.begin();
        std::shared_ptr<const SvgDocument> document = making->document.lock();
        if (!document) {
            drop(making);
            continue;
        }
        // The bytes enter _bytes with the first band, not on queueing, so the rasters standing in
        // for this art are not evicted before they are drawn.
        if (!making->counted) {
            making->counted = true;
            _bytes += making->raster->bytes;
            evict();
        }
        // finish() removes the raster from the list, so the loop goes on to the next one with the
        // pixels left over.
        if (nextBand(*making, *document, left)) finish(making, true);
    }
    if (_making.empty() && _held.empty()) warmBands();
    return busy();
}

bool ArtCache::nextBand(Making& making, const SvgDocument& document, std::size_t& left) {
    const int width = cairo_image_surface_get_width(making.raster->surface.get());
    const int height = cairo_image_surface_get_height(making.raster->surface.get());
    // With 100000 pixels left and a width of 300, 333 rows are drawn and 100 pixels remain. The
    // next raster then still gets one whole row, and the subtraction below stops at zero. lay()
    // makes the width at least 1, so the division holds.
    const int rows = static_cast<int>(std::max<std::size_t>(left / static_cast<std::size_t>(width), 1));
    const int to = std::min(height, making.row + rows);
    drawRows(document, std::get<1>(making.key), *making.raster, making.row, to, false);
    left -= std::min(left, static_cast<std::size_t>(to - making.row) * static_cast<std::size_t>(width));
    making.row = to;
    return to == height;
}

void ArtCache::warm(const SvgDocument& document, std::string_view id, double scaleX, double scaleY) {
    Key key = rasterKey(document, id, scaleX, scaleY);
    // Looks in the map directly, because find() would count a hit and end the very hold that is
    // being extended.
    if (auto cached = _entries.find(key); cached != _entries.end()) {
        cached->second.keptUntil = _frames + kWarmKeptFrames;
        return;
    }
    if (findIn(_making, key) != _making.end() || findIn(_warming, key) != _warming.end()) return;
    // No surface is allocated yet; startWarm() does that when the request's turn comes.
    _warming.push_back({std::move(key), document.weak_from_this(), nullptr, 0, false, _frames});
}

// Refreshes the age that spareBytes() reads. The hit count, the warmed hold and the place in
// _uses, which evict() goes by, stay as they are.
void ArtCache::touch(const SvgDocument& document, std::string_view id, double scaleX, double scaleY) {
    if (auto cached = _entries.find(rasterKey(document, id, scaleX, scaleY)); cached != _entries.end())
        cached->second.used = _frames;
}

void ArtCache::warmBands() {
    // Warming has its own allowance, apart from the pixels refine() spends on queued rasters.
    std::size_t left = _warmPixels;
    while (!_warming.empty() && left > 0) {
        auto warm = _warming.begin();
        std::shared_ptr<const SvgDocument> document = warm->document.lock();
        // A request whose art is gone, whose screen has not come for long, or that has no room.
        if (!document || _frames - warm->frame > kWarmKeptFrames ||
            (!warm->raster && !startWarm(*warm, *document))) {
            dropWarm(warm);
            continue;
        }
        if (nextBand(*warm, *document, left)) keepWarmed(warm);
    }
}

bool ArtCache::startWarm(Making& warm, const SvgDocument& document) {
    std::shared_ptr<Raster> raster =
        lay(document, std::get<1>(warm.key), std::get<3>(warm.key), std::get<4>(warm.key), false);
    if (!raster || !raster->surface) return false;
    const std::size_t free = _budget - std::min(_budget, _bytes);
    // Warming may take free budget and the bytes of idle entries, no more. With a budget of 100,
    // 70 in use and 20 of those idle, a raster of up to 50 bytes may start; a larger one is
    // dropped by the caller.
    if (raster->bytes > free + spareBytes()) return false;
    ++_misses;  // rasterised ahead of its frame, but rasterised
    warm.raster = std::move(raster);
    warm.counted = true;
    _bytes += warm.raster->bytes;
    evict();
    return true;
}

// Idle entries are those not used for kInUseFrames frames whose warmed hold has run out or was
// never set.
std::size_t ArtCache::spareBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries)
        if (_frames - entry.used >= kInUseFrames && entry.keptUntil <= _frames) bytes += entry.bytes;
    return bytes;
}

void ArtCache::keepWarmed(std::list<Making>::iterator warm) {
    std::shared_ptr<const Raster> raster = std::move(warm->raster);
    Key key = std::move(warm->key);
    // keep() adds the bytes again, so they must come off first or they would count twice. Raster
    // and key are moved out beforehand, since the erase destroys the request.
    _bytes -= raster->bytes;
    _warming.erase(warm);
    cairo_surface_flush(raster->surface.get());
    keep(std::move(key), Entry{raster, nullptr, raster->bytes, {}, _frames, _frames + kWarmKeptFrames});
}

// The art is wanted before its bands are done, so the remaining rows are drawn in one go. A
// request without a surface has nothing to save: it is dropped and the caller makes the raster the
// usual way.
std::shared_ptr<const ArtCache::Raster> ArtCache::takeWarm(const Key& key) {
    auto warm = findIn(_warming, key);
    if (warm == _warming.end()) return nullptr;
    std::shared_ptr<const SvgDocument> document = warm->document.lock();
    if (!document || !warm->raster) {
        dropWarm(warm);
        return nullptr;
    }
    std::shared_ptr<const Raster> raster = warm->raster;
    drawRows(*document, std::get<1>(key), *raster, warm->row,
             cairo_image_surface_get_height(raster->surface.get()), false);
    keepWarmed(warm);
    // This lookup counts the hit and ends the warmed hold. keep() may have refused or evicted the
    // raster, in which case the local reference is returned.
    const Entry* kept = find(key);
    return kept ? kept->raster : raster;
}

void ArtCache::dropWarm(std::list<Making>::iterator warm) {
    // A request not yet started has a null raster; `counted` guards against reading it.
    if (warm->counted) _bytes -= warm->raster->bytes;
    _warming.erase(warm);
}

std::list<ArtCache::Making>::iterator ArtCache::findIn(std::list<Making>& rasters, const Key& key) {
    return std::find_if(rasters.begin(), rasters.end(), [&](const Making& m) { return m.key == key; });
}

void ArtCache::drop(std::list<Making>::iterator making) {
    const std::uint64_t frame = making->frame;
    if (making->counted) _bytes -= making->raster->bytes;
    _making.erase(making);
    // The dropped raster may have been the last its frame was waiting for, so the group is checked
    // again. The frame was copied because the erase destroys the item.
    hold(std::nullopt, frame);
}

// `held` is true when refine() completes the raster, which then waits for the others of its frame,
// and false when it is needed at once.
std::shared_ptr<const ArtCache::Raster> ArtCache::finish(std::list<Making>::iterator making, bool held) {
    std::shared_ptr<const SvgDocument> document = making->document.lock();
    if (!document) {  // its art is gone with it
        drop(making);
        return nullptr;
    }
    std::shared_ptr<const Raster> raster = std::move(making->raster);
    Key key = std::move(making->key);
    const int row = making->row;
    const std::uint64_t frame = making->frame;
    if (making->counted) _bytes -= raster->bytes;
    _making.erase(making);
    // Its own bytes were just taken off _bytes, so room is made for the whole raster before the
    // remaining rows are drawn. When refine() has drawn them all, drawRows() returns at once.
    makeRoom(*raster);
    drawRows(*document, std::get<1>(key), *raster, row, cairo_image_surface_get_height(raster->surface.get()),
             false);
    cairo_surface_flush(raster->surface.get());
    // Must follow the erase above, or the raster would itself count as unfinished in its frame.
    // The key is copied because keep() takes it next.
    hold(held ? std::optional<Key>(key) : std::nullopt, frame);
    keep(std::move(key), Entry{raster, nullptr, raster->bytes, {}});
    return raster;
}

// Groups rasters by the frame that asked for them. If three were queued in frame 7, the first two
// done wait here; when the third leaves _making all three become ready, and the next refine()
// releases them.
void ArtCache::hold(std::optional<Key> key, std::uint64_t frame) {
    if (key) _held.push_back({std::move(*key), frame});
    if (std::any_of(_making.begin(), _making.end(), [&](const Making& m) { return m.frame == frame; }))
        return;
    for (Held& h : _held) h.ready = h.ready || h.frame == frame;
}

std::size_t ArtCache::makingBytes() const {
    std::size_t bytes = 0;
    // Rasters whose bytes are not yet in _bytes are included, so later() cannot promise the same
    // room twice.
    for (const Making& m : _making) bytes += m.raster->bytes;
    return bytes;
}

ArtCache::Nearest ArtCache::nearest(const SvgDocument& document, std::string_view id, double scaleX,
                                    double scaleY) {
    double sx = roundScale(scaleX), sy = roundScale(scaleY);
    // The scales come last in the key, so these two bounds enclose every raster of this art and
    // leave its mask out.
    Key from{document.serial(), std::string(id), Kind::Raster, 0, 0};
    Key to{document.serial(), std::string(id), Kind::Raster, std::numeric_limits<double>::infinity(), 0};
    const Key* best = nullptr;
    // Starts a hair above the limit so that a raster exactly kMaxResample away still passes the
    // strict comparison.
    double bestApart = kMaxResample * (1 + 1e-9);
    for (auto it = _entries.lower_bound(from); it != _entries.end() && it->first < to; ++it) {
        // The worse axis decides. For a wanted scale of 1, rasters at 0.5 and 1.5 are 2 and 1.5
        // apart, so the second wins.
        double d = std::max(apart(std::get<3>(it->first), sx), apart(std::get<4>(it->first), sy));
        if (d < bestApart) best = &it->first, bestApart = d;
    }
    if (!best) return {};
    bool exact = std::get<3>(*best) == sx && std::get<4>(*best) == sy;
    return {find(*best)->raster, exact};
}

std::shared_ptr<const HitMask> ArtCache::hitMask(const SvgDocument& document, std::string_view id) {
    // Masks do not depend on the drawing scale, so a fixed 1 by 1 fills the key, and they share
    // the map and budget with the rasters.
    Key key{document.serial(), std::string(id), Kind::Mask, 1, 1};
    if (const Entry* cached = find(key)) return cached->mask;
    ++_misses;
    std::shared_ptr<const HitMask> mask = HitMask::of(document, id);
    if (mask) keep(std::move(key), Entry{nullptr, mask, mask->bytes(), {}});
    return mask;
}

// The key must not be in _entries yet: emplace() would leave the old entry in place while the
// bytes and the node in _uses were still added.
void ArtCache::keep(Key key, Entry entry) {
    if (entry.bytes > _budget) return;  // used once, not kept
    entry.used = _frames;
    _uses.push_front(key);
    entry.use = _uses.begin();
    _bytes += entry.bytes;
    _entries.emplace(std::move(key), std::move(entry));
    // The new entry can itself be evicted here when warmed art fills the budget; callers hold
    // their own reference to what they return.
    evict();
}

// Settles the size and allocates the surface but draws nothing. Null means no ink bounds; a raster
// without a surface means there is nothing to draw.
std::shared_ptr<ArtCache::Raster> ArtCache::lay(const SvgDocument& document, std::string_view id, double sx,
                                                double sy, bool cleared) {
    std::optional<SvgDocument::Bounds> ink = document.inkBounds(id);
    if (!ink) return nullptr;
    auto raster = std::make_shared<Raster>();
    raster->scaleX = sx;
    raster->scaleY = sy;
    if (ink->empty()) return raster;
    // Very large art at a high scale, or art a small budget cannot hold, is rasterised smaller
    // and drawn enlarged.
    double maxPixels = std::min(kMaxRasterPixels, static_cast<double>(_budget) / 2 / kBytesPerPixel);
    // One raster may take half the budget, so this is reached with fewer than 8 bytes.
    if (maxPixels < 1) {
        tellOnce(_toldTooSmall, "the art cache's budget of " + std::to_string(_budget) +
                                    " bytes holds no raster: art is not drawn (" + named(document, id) + ")");
        return raster;
    }
    double area = ink->width * sx * ink->height * sy;
    // The square root spreads the pixel limit over both sides. Ink of 4000x4000 at scale 2 wants
    // 8000x8000; with a budget of 128 MiB or more the factor is 0.512, giving 4096x4096 at scale
    // 1.024.
    double shrink = std::min({1.0, std::sqrt(maxPixels / area), kMaxRasterSide / (ink->width * sx),
                              kMaxRasterSide / (ink->height * sy)});
    sx *= shrink;
    sy *= shrink;
    // Whole pixels around the scaled ink box, so edges keep their antialiasing.
    int left = static_cast<int>(std::floor(ink->x * sx)), top = static_cast<int>(std::floor(ink->y * sy));
    // Ink from 0.3 to 10.3 at scale 1 covers pixels 0 to 11, so the raster is 11 wide.
    int right = static_cast<int>(std::ceil((ink->x + ink->width) * sx));
    int bottom = static_cast<int>(std::ceil((ink->y + ink->height) * sy));
    int w = std::max(right - left, 1), h = std::max(bottom - top, 1);
    // The scale really used, which can be lower than the one in the cache key; drawing must go by
    // this one.
    raster->scaleX = sx;
    raster->scaleY = sy;
    raster->surface.reset(rasterSurface(w, h, cleared), cairo_surface_destroy);
    raster->left = left;
    raster->top = top;
    raster->bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(raster->surface.get())) * h;
    return raster;
}

// Rows from..to of the raster, drawn straight onto its pixels under a clip to those rows (cleared
// first unless its surface came cleared): no band of the rows' size is allocated beside it.
void ArtCache::drawRows(const SvgDocument& document, std::string_view id, const Raster& raster, int from,
                        int to, bool cleared) {
    if (from >= to) return;
    cairo_surface_t* target = raster.surface.get();
    cairo_t* cr = cairo_create(target);
    if (from > 0 || to < cairo_image_surface_get_height(target)) {
        cairo_rectangle(cr, 0, from, cairo_image_surface_get_width(target), to - from);
        cairo_clip(cr);
    }
    // `cleared` must be the value given to lay(), since it tells whether the surface may hold
    // leftover bytes. The clip confines the clearing to this band, so rows drawn earlier survive.
    if (!comesCleared(raster.bytes, cleared)) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // The shift is in whole pixels and so comes before the scale: ink at 10.2 with scale 2 and
    // left 20 lands at pixel 0.4.
    cairo_translate(cr, -raster.left, -raster.top);
    cairo_scale(cr, raster.scaleX, raster.scaleY);
    document.render(cr, id);
    cairo_destroy(cr);
}

std::shared_ptr<const ArtCache::Raster> ArtCache::rasterise(const SvgDocument& document, std::string_view id,
                                                            double sx, double sy) {
    std::shared_ptr<Raster> raster = lay(document, id, sx, sy, true);
    if (raster && raster->surface) {
        makeRoom(*raster);
        drawRows(document, id, *raster, 0, cairo_image_surface_get_height(raster->surface.get()), true);
        cairo_surface_flush(raster->surface.get());
    }
    return raster;
}

// The pixels of a raster laid are not resident until drawn (a fresh mapping, or untouched heap):
// the rasters that make room for it go first, so the cache never holds its budget and the new
// raster at once.
void ArtCache::makeRoom(const Raster& raster) {
    // A raster over the whole budget will not be kept, so nothing is evicted for it.
    if (raster.bytes <= _budget) evict(raster.bytes);
}

void ArtCache::evict(std::size_t room) {
    // Warmed art waiting for its screen goes after every other.
    for (bool spareWarmed : {true, false}) {
        // Walks from the least recently used end. With a budget of 100 and a room of 30, entries
        // go until 70 bytes or fewer remain. Rasters still being drawn count in _bytes but are not
        // in _uses, so the walk can run out with the total still over.
        for (auto use = _uses.end(); _bytes + room > _budget && use != _uses.begin();) {
            auto it = _entries.find(*--use);
            if (spareWarmed && it->second.keptUntil > _frames) continue;
            _bytes -= it->second.bytes;
            _entries.erase(it);
            // erase() returns the node after the removed one, so the next decrement reaches the
            // next older candidate to check.
            use = _uses.erase(use);
            ++_evictions;
        }
    }
}

void ArtCache::release(const SvgDocument& document) {
    const std::uint64_t serial = document.serial();
    for (auto it = _making.begin(); it != _making.end();) {
        // Taken before the drop, which invalidates the current iterator.
        auto next = std::next(it);
        if (std::get<0>(it->key) == serial) drop(it);
        it = next;
    }
    for (auto it = _warming.begin(); it != _warming.end();) {
        auto next = std::next(it);
        if (std::get<0>(it->key) == serial) dropWarm(it);
        it = next;
    }
    // The empty id sorts before every other, so the walk starts at the document's first entry and
    // ends at the next serial, taking rasters and masks alike.
    auto it = _entries.lower_bound(Key{serial, std::string(), Kind::Raster, 0, 0});
    while (it != _entries.end() && std::get<0>(it->first) == serial) {
        _bytes -= it->second.bytes;
        _uses.erase(it->second.use);
        it = _entries.erase(it);
    }
}

void ArtCache::setBudget(std::size_t bytes) {
    // Set first, because finishing, keeping and evicting below all measure against the new budget.
    _budget = bytes;
    // Rasters on their way that the budget no longer holds are made now (and kept if they fit).
    while (!_making.empty() && makingBytes() > _budget) finish(_making.begin(), false);
    while (!_warming.empty()) dropWarm(_warming.begin());  // made for the output before
    evict();
}

void ArtCache::setRefinement(std::size_t fromPixels, std::size_t pixelsPerFrame) {
    // Art under this many pixels is made at once by later() instead of in bands.
    _refineFrom = fromPixels;
    _refinePixels = std::max<std::size_t>(pixelsPerFrame, 1);
}

void ArtCache::setWarmPixels(std::size_t pixelsPerFrame) {
    // With 0, warmBands() would never enter its loop and requests would stay queued.
    _warmPixels = std::max<std::size_t>(pixelsPerFrame, 1);
}

// Rasters and masks already handed out live on through their shared pointers. The frame, hit, miss
// and eviction counts carry on.
void ArtCache::clear() {
    _entries.clear();
    _uses.clear();
    _making.clear();
    _held.clear();
    _warming.clear();
    _bytes = 0;
}

}  // namespace tov
