#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ColorTransform.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/GlowFilter.h"
#include "platform/core/Matrix.h"

namespace tov {

class Canvas;
class DisplayObjectContainer;
class Stage;

// A node of the display tree. Owned by shared_ptr (its parent holds one); the parent
// link is a plain pointer cleared on removal.
//
// Bounds and hit tests combine the object's own content (contentBounds, hitTestContent,
// overridden by leaf types) with its children's. width/height are the bounds in the
// parent's space; setting them changes scaleX/scaleY (no-op when the bounds are empty).
// Every visual change bumps version() so the compositor can find what changed.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _x; }
    double y() const { return _y; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double rotation() const { return _rotation; }
    double alpha() const { return _alpha; }
    bool visible() const { return _visible; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    // Degrees, normalised into -180..180 as Flash does.
    void setRotation(double v);
    // Clamped to 0..1.
    void setAlpha(double v);
    void setVisible(bool v);
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }

    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    const std::vector<GlowFilter>& filters() const { return _filters; }
    void setFilters(std::vector<GlowFilter> filters);

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    bool isOnStage() const { return stage() != nullptr; }
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root();

    // Local to parent.
    Matrix matrix() const { return Matrix::compose(_x, _y, _scaleX, _scaleY, _rotation); }
    // Local to stage (or to the topmost ancestor when off stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    // Bounds of the object and its children in targetSpace's coordinates (nullptr: own space).
    Rect getBounds(const DisplayObject* targetSpace) const;
    // Bounds in local space, children included.
    Rect localBounds() const;
    // Bounds in stage space (the topmost ancestor's parent space when off stage).
    Rect globalBounds() const;
    bool hitTestObject(const DisplayObject& other) const;
    // Stage coordinates. shapeFlag false: the bounding box; true: the drawn content.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // The pointer's position in this object's space.
    double mouseX() const;
    double mouseY() const;

    // Leaf content, overridden by drawing types. Local coordinates, children excluded.
    virtual Rect contentBounds() const { return {}; }
    virtual bool hitTestContent(double x, double y) const { return contentBounds().contains(x, y); }
    virtual void drawContent(Canvas& /*canvas*/) const {}
    // Shape-accurate test in local coordinates, children included.
    virtual bool hitTestLocal(double x, double y) const { return hitTestContent(x, y); }

    std::uint64_t version() const { return _version; }
    void invalidate() { ++_version; }
    // A unique id for the life of the process (the compositor keys its records by it).
    std::uint64_t uid() const { return _uid; }

    // Broadcast registry: every object with an enterFrame, frameConstructed or exitFrame
    // listener, in order.
    static std::vector<DisplayObject*> broadcastListeners(const std::string& type);
    static bool isBroadcastListener(DisplayObject* o, const std::string& type);

protected:
    EventDispatcher* propagationParent() const override;
    std::shared_ptr<const void> keepAlive() const override;
    void listenersChanged(const std::string& type, bool has) override;

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) { _parent = p; }

    std::string _name;
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    ColorTransform _colorTransform;
    std::vector<GlowFilter> _filters;
    DisplayObjectContainer* _parent = nullptr;
    std::uint64_t _version = 1;
    std::uint64_t _uid;
};

}  // namespace tov
