/*
 * Plays a timeline: moving the playhead rebuilds or updates the child on each layer and queues the
 * entered frame's script. All clips share one static script queue, which runPendingScripts drains
 * unless scripts are deferred. Queue entries hold raw pointers, so each is checked against a table
 * of live clips before use. The runtime defers scripts while it advances the playheads, sorts the
 * queue, then runs it; a goto elsewhere drains it at once.
 */
#include "platform/core/MovieClip.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/core/Log.h"

namespace tov {
namespace {

// The uid tells the queued clip from a later one allocated at the same address.
struct PendingScript {
    MovieClip* clip;
    std::uint64_t uid;
};

struct ScriptQueue {
    std::deque<PendingScript> queue;
    // Filled by the constructor and emptied by the destructor; a clip absent here is never
    // dereferenced from the queue.
    std::unordered_map<const MovieClip*, std::uint64_t> live;
    bool defer = false;
    int depth = 0;
    std::uint64_t tick = 0;
    bool inEnterStep = false;
};

ScriptQueue& scripts() {
    static ScriptQueue q;
    return q;
}

const std::vector<FrameLabel> kNoLabels;

}  // namespace

MovieClip::MovieClip() {
    scripts().live[this] = uid();
    queueScript();  // a new clip enters its frame 1
}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline, ChildFactory factory) : MovieClip() {
    setTimeline(std::move(timeline), std::move(factory));
}

MovieClip::~MovieClip() {
    scripts().live.erase(this);
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline, ChildFactory factory) {
    for (auto& slot : _slots) {
        // Children that code has moved to another parent are left where they are.
        if (slot.object && slot.object->parent() == this) removeChild(slot.object.get());
    }
    _slots.clear();
    _timeline = std::move(timeline);
    _ownTimeline.reset();
    _factory = std::move(factory);
    if (_timeline) _slots.resize(_timeline->layers.size());
    // Frame 0 is never a real frame, so the seek below cannot return early as "already there" and
    // builds frame 1.
    _currentFrame = 0;
    seek(1);
}

// Timelines are shared and const, so the first edit makes a private copy. _timeline points to that
// same copy, which lets readers see later edits.
void MovieClip::ownTimeline() {
    if (_ownTimeline) return;
    _ownTimeline = _timeline ? std::make_shared<Timeline>(*_timeline) : std::make_shared<Timeline>();
    _timeline = _ownTimeline;
}

void MovieClip::setTotalFrames(int n) {
    ownTimeline();
    _ownTimeline->totalFrames = std::max(1, n);
    // Shrinking below the playhead moves it to the new last frame; the script queued by that move
    // waits for the next run of the queue.
    if (_currentFrame > _ownTimeline->totalFrames) seek(_ownTimeline->totalFrames);
}

void MovieClip::addFrameLabel(const std::string& name, int frame) {
    ownTimeline();
    // Set the frame count before adding labels: with 10 frames, a label for frame 20 is stored on
    // 10 and stays there if the count grows.
    _ownTimeline->labels.push_back({name, std::clamp(frame, 1, totalFrames())});
    std::stable_sort(_ownTimeline->labels.begin(), _ownTimeline->labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    return _timeline ? _timeline->labels : kNoLabels;
}

std::string MovieClip::currentLabel() const {
    std::string label;
    for (const auto& l : currentLabels()) {
        // Relies on labels being sorted by frame. With "a" on 1 and "b" on 5, frame 3 gives "a"
        // and frame 7 gives "b"; of two labels on one frame the later entry wins.
        if (l.frame <= _currentFrame) label = l.name;
    }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels()) {
        if (l.frame == _currentFrame) return l.name;
    }
    return "";
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (const auto& l : currentLabels()) {
        if (l.name == label) return l.frame;
    }
    return 0;
}

int MovieClip::resolveLabel(const std::string& label) const {
    int frame = frameOfLabel(label);
    if (frame == 0) Log::write("[Timeline] unknown frame label \"" + label + "\" in clip \"" + name() + "\"");
    return frame;
}

void MovieClip::gotoAndStop(int frame) {
    // Set before the scripts run, so that a script calling play() has the last word.
    _playing = false;
    seek(frame);
    runPendingScripts();
}

void MovieClip::gotoAndPlay(int frame) {
    _playing = true;
    seek(frame);
    runPendingScripts();
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndPlay(f);
}

void MovieClip::nextFrame() {
    gotoAndStop(std::min(_currentFrame + 1, totalFrames()));
}
void MovieClip::prevFrame() {
    gotoAndStop(std::max(_currentFrame - 1, 1));
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (!fn) {
        _scripts.erase(frame);
        return;
    }
    _scripts[frame] = std::move(fn);
    // A script added for the frame just entered (a constructor adding its own) still runs.
    if (frame == _currentFrame && _scriptPending) scripts().queue.push_back({this, uid()});
}

void MovieClip::advancePlayhead() {
    // A clip placed during this tick stays on its first frame until the next one.
    if (!_playing || totalFrames() <= 1 || placedThisTick()) return;
    seek(_currentFrame >= totalFrames() ? 1 : _currentFrame + 1);
}

void MovieClip::seek(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == _currentFrame) return;
    _currentFrame = frame;
    invalidate();
    // Queued before the layers are built, so this clip's entry comes ahead of those its new
    // children add in their constructors.
    queueScript();
    for (size_t layer = 0; layer < _slots.size(); ++layer) reconcileLayer(layer);
}

void MovieClip::queueScript() {
    _scriptPending = true;
    scripts().queue.push_back({this, uid()});
}

void MovieClip::reconcileLayer(size_t layer) {
    Slot& slot = _slots[layer];
    int k = _timeline->keyframeIndexAt(layer, _currentFrame);
    const Keyframe* kf = k >= 0 ? &_timeline->layers[layer].keyframes[k] : nullptr;
    // A child that code has removed or reparented counts as gone, and a new one is built if the
    // layer still has a placement here.
    bool still = slot.object && slot.object->parent() == this;
    if (!kf || !kf->placement) {
        if (still) removeChild(slot.object.get());
        slot = {};
        return;
    }
    const Placement& placement = *kf->placement;
    // The same ref and name across keyframes keep the same object, so its own playhead and state
    // carry on.
    if (!still || slot.ref != placement.ref || slot.name != placement.name) {
        if (still) removeChild(slot.object.get());
        slot = {};
        DisplayObject::Ptr object = _factory ? _factory(placement) : nullptr;
        // The slot stays empty after a failure, so the next frame change tries again.
        if (!object) {
            Log::write("[Timeline] cannot build \"" + placement.ref + "\" in clip \"" + name() + "\"");
            return;
        }
        object->setName(placement.name);
        slot = {object, placement.ref, placement.name, -1};
        // Only clips built during the enter step are marked; those built by a goto elsewhere may
        // advance in the next tick.
        if (auto* clip = dynamic_cast<MovieClip*>(object.get()); clip && scripts().inEnterStep)
            clip->_placedTick = scripts().tick;
        applyProps(*object, _timeline->propsAt(layer, k, _currentFrame));
        placeInDepthOrder(object, layer);
    } else if (slot.keyframe != k || kf->tween) {
        applyProps(*slot.object, _timeline->propsAt(layer, k, _currentFrame));
    }
    slot.keyframe = k;
}

// Goes just above the highest child of any lower layer. If layers 0 and 1 sit at child indexes 0
// and 3, with code-added children between, layer 2 goes in at 4.
void MovieClip::placeInDepthOrder(const DisplayObject::Ptr& object, size_t layer) {
    int index = 0;
    for (size_t below = 0; below < layer; ++below) {
        if (!_slots[below].object) continue;
        int i = getChildIndex(_slots[below].object.get());
        if (i >= 0) index = std::max(index, i + 1);
    }
    addChildAt(object, std::min(index, numChildren()));
}

void MovieClip::applyProps(DisplayObject& o, const PlacementProps& p) {
    o.setX(p.x);
    o.setY(p.y);
    o.setScaleX(p.scaleX);
    o.setScaleY(p.scaleY);
    o.setRotation(p.rotation);
    o.setAlpha(p.alpha);
    o.setVisible(p.visible);
    o.setColorTransform(p.color);
}

DisplayObject::Ptr MovieClip::layerObject(size_t layer) const {
    return layer < _slots.size() ? _slots[layer].object : nullptr;
}

void MovieClip::setDeferScripts(bool defer) {
    // Turning deferral off does not run the queue; the caller does that after ordering it.
    scripts().defer = defer;
    scripts().inEnterStep = defer;
}

void MovieClip::clearPendingScripts() {
    scripts().queue.clear();
}

void MovieClip::setCurrentTick(std::uint64_t tick) {
    scripts().tick = tick;
}

bool MovieClip::placedThisTick() const {
    // Tick 0 means the clip was not placed by a timeline during a tick.
    return _placedTick != 0 && _placedTick == scripts().tick;
}

void MovieClip::orderPendingScripts(const std::vector<MovieClip*>& clips) {
    std::unordered_map<const MovieClip*, std::size_t> rank;
    for (const MovieClip* clip : clips) rank.emplace(clip, rank.size());
    auto rankOf = [&](const PendingScript& p) {
        auto it = rank.find(p.clip);
        // Clips not listed all get the same rank past the end, and the stable sort keeps their
        // order. Only pointers are compared, so entries of destroyed clips do no harm.
        return it == rank.end() ? clips.size() : it->second;
    };
    auto& q = scripts().queue;
    std::stable_sort(q.begin(), q.end(),
                     [&](const PendingScript& a, const PendingScript& b) { return rankOf(a) < rankOf(b); });
}

bool MovieClip::hasPendingScripts() {
    return !scripts().queue.empty();
}

void MovieClip::runPendingScripts() {
    auto& q = scripts();
    // A goto during the enter step ends here, leaving its script queued.
    if (q.defer) return;
    if (q.depth > 32) {
        Log::write("[Timeline] frame scripts nested too deeply; the rest run at the next frame");
        return;
    }
    ++q.depth;
    while (!q.queue.empty()) {
        PendingScript p = q.queue.front();
        // Taken off before it runs, because a script's own goto calls this method again and drains
        // the same queue.
        q.queue.pop_front();
        auto live = q.live.find(p.clip);
        if (live == q.live.end() || live->second != p.uid) continue;
        MovieClip* clip = p.clip;
        auto it = clip->_scripts.find(clip->_currentFrame);
        // The script is looked up by the clip's present frame. A clip that entered 3 and then 5
        // before the queue ran has two entries: the first runs the script of 5, the second finds
        // the flag cleared. With no script the flag stays set, so addFrameScript can still queue
        // one.
        if (!clip->_scriptPending || it == clip->_scripts.end()) continue;
        clip->_scriptPending = false;
        // Holds the clip while its script runs, since the script may drop the last other
        // reference.
        auto keep = clip->weak_from_this().lock();
        auto fn = it->second;  // the script may replace itself
        // A script that throws is logged, and the remaining ones still run.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::write("[Timeline] frame script " + std::to_string(clip->_currentFrame) + " of \"" +
                       clip->name() + "\" failed: " + e.what());
        }
    }
    --q.depth;
}

}  // namespace tov
