/*
 * Implements the placement, bounds, hit testing and broadcast registration shared by the objects
 * of the display tree. Setters store a cleaned value and invalidate only on a real change. Bounds
 * and pointer positions are worked out on demand by climbing the parent links and combining
 * matrices, so they follow a move of any ancestor. Broadcast listeners sit in one process-wide
 * registry of raw pointers, which the destructor must clear.
 */
#include "platform/core/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Stage.h"

namespace tov {
namespace {

std::uint64_t g_nextUid = 1;

// Objects listening for broadcast events, by type, in the order they started listening.
struct BroadcastRegistry {
    // Sequence numbers are not reused, so an object that stops listening and starts again goes to
    // the end of the order.
    std::uint64_t nextSeq = 1;
    // The two maps mirror each other and must change together: byType gives the order of delivery,
    // seqOf finds an object's entry without a search.
    std::map<std::string, std::map<std::uint64_t, DisplayObject*>> byType;
    std::map<std::string, std::map<DisplayObject*, std::uint64_t>> seqOf;

    void add(const std::string& type, DisplayObject* o) {
        // An object already listening keeps its place.
        if (seqOf[type].count(o)) return;
        std::uint64_t seq = nextSeq++;
        byType[type][seq] = o;
        seqOf[type][o] = seq;
    }
    void remove(const std::string& type, DisplayObject* o) {
        auto& seqs = seqOf[type];
        auto it = seqs.find(o);
        if (it == seqs.end()) return;
        byType[type].erase(it->second);
        seqs.erase(it);
    }
};

BroadcastRegistry& registry() {
    // Built on first use, so it is ready whatever the order of static initialisation.
    static BroadcastRegistry r;
    return r;
}

// Events sent to every listener at once rather than down a display path.
constexpr const char* kBroadcastTypes[] = {Event::ENTER_FRAME, Event::FRAME_CONSTRUCTED, Event::EXIT_FRAME};

bool isBroadcastType(const std::string& type) {
    return std::find(std::begin(kBroadcastTypes), std::end(kBroadcastTypes), type) !=
           std::end(kBroadcastTypes);
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign, so both
// ends need a correction: 270 becomes -90, and -180 becomes 180.
double normaliseDegrees(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::fmod(v, 360.0);
    if (v > 180) v -= 360;
    if (v <= -180) v += 360;
    return v;
}

}  // namespace

DisplayObject::DisplayObject() : _uid(g_nextUid++) {}

DisplayObject::~DisplayObject() {
    // The registry does not own its objects, so an entry left here would dangle.
    for (const char* type : kBroadcastTypes) registry().remove(type, this);
}

// Returns a copy, so listeners may come and go while the caller walks it. A pointer in it can
// outlive its object; isBroadcastListener tells whether it is still registered.
std::vector<DisplayObject*> DisplayObject::broadcastListeners(const std::string& type) {
    std::vector<DisplayObject*> out;
    for (auto& [seq, o] : registry().byType[type]) out.push_back(o);
    return out;
}

bool DisplayObject::isBroadcastListener(DisplayObject* o, const std::string& type) {
    // Only compares the pointer and does not dereference it, so o may already be destroyed.
    return registry().seqOf[type].count(o) != 0;
}

void DisplayObject::listenersChanged(const std::string& type, bool has) {
    if (!isBroadcastType(type)) return;
    if (has)
        registry().add(type, this);
    else
        registry().remove(type, this);
}

// A visual setter: store and bump the version only on a real change.
#define TOV_SET(field, value)     \
    do {                          \
        auto nv_ = (value);       \
        if (field == nv_) return; \
        field = nv_;              \
        invalidate();             \
    } while (0)

void DisplayObject::setX(double v) {
    // Zero replaces NaN and infinities. A stored NaN would also never equal itself, so the
    // no-change test in TOV_SET would invalidate on each call.
    TOV_SET(_x, std::isfinite(v) ? v : 0.0);
}
void DisplayObject::setY(double v) {
    TOV_SET(_y, std::isfinite(v) ? v : 0.0);
}
void DisplayObject::setScaleX(double v) {
    TOV_SET(_scaleX, std::isfinite(v) ? v : 0.0);
}
void DisplayObject::setScaleY(double v) {
    TOV_SET(_scaleY, std::isfinite(v) ? v : 0.0);
}
void DisplayObject::setRotation(double v) {
    TOV_SET(_rotation, normaliseDegrees(v));
}
void DisplayObject::setAlpha(double v) {
    TOV_SET(_alpha, std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0);
}
void DisplayObject::setVisible(bool v) {
    TOV_SET(_visible, v);
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    TOV_SET(_colorTransform, ct);
}
void DisplayObject::setFilters(std::vector<GlowFilter> f) {
    TOV_SET(_filters, std::move(f));
}

#undef TOV_SET

Rect DisplayObject::localBounds() const {
    return getBounds(this);
}

double DisplayObject::width() const {
    // Measured in the parent's space as an upright box, so scale and rotation count: a 100 by 20
    // box turned by 90 degrees is 20 wide.
    return matrix().apply(localBounds()).width;
}
double DisplayObject::height() const {
    return matrix().apply(localBounds()).height;
}

void DisplayObject::setWidth(double w) {
    double current = width();
    // Scales in proportion: an unrotated object 50 wide at scale 1 gets scale 2 for a width of
    // 100. With a current width of 0 there is no ratio to work from, and the call does nothing.
    if (current > 0 && std::isfinite(w)) setScaleX(_scaleX * w / current);
}

void DisplayObject::setHeight(double h) {
    double current = height();
    if (current > 0 && std::isfinite(h)) setScaleY(_scaleY * h / current);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    // Null when the topmost ancestor is not a Stage, as in a tree not yet attached to one.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Goes from the innermost matrix outwards; the order matters because matrix products do not
    // commute.
    for (const DisplayObject* p = _parent; p; p = p->_parent) m = m.then(p->matrix());
    return m;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace) targetSpace = this;
    // Transform from this object's space into targetSpace.
    Matrix toTarget;
    // For the object's own space the matrix stays the identity, which spares an inversion and its
    // rounding.
    if (targetSpace != this)
        toTarget = concatenatedMatrix().then(targetSpace->concatenatedMatrix().inverted());
    Rect r = toTarget.apply(contentBounds());
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
        for (const auto& child : c->children()) {
            if (!child->visible()) continue;
            // Each descendant is mapped straight into targetSpace rather than through its parent's
            // box, which would grow at each rotated level. Hidden children are left out, but this
            // object's own visibility is not looked at.
            r = r.united(child->getBounds(targetSpace));
        }
    }
    return r;
}

Rect DisplayObject::globalBounds() const {
    const DisplayObject* top = this;
    while (top->_parent) top = top->_parent;
    // The topmost object's own transform still applies (identity for the stage).
    return top->matrix().apply(getBounds(top));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Compares upright boxes, so two objects can hit where only their empty corners overlap.
    return globalBounds().intersects(other.globalBounds());
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return globalBounds().contains(stageX, stageY);
    // The shape test runs in the object's own coordinates, so the stage point is taken back
    // through the transforms first.
    Point local = globalToLocal({stageX, stageY});
    return hitTestLocal(local.x, local.y);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    // Without a stage there is no pointer to read, and the answer is 0.
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

EventDispatcher* DisplayObject::propagationParent() const {
    return _parent;
}

std::shared_ptr<const void> DisplayObject::keepAlive() const {
    // Gives null for an object no shared_ptr owns, where shared_from_this would throw. The object
    // stays alive only as long as the caller holds the result.
    return weak_from_this().lock();
}

}  // namespace tov
