#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/InteractiveObject.h"

namespace tov {

// A display object with an ordered list of children (index 0 is at the back).
//
// Bad input never throws: an index out of range, a null child, adding an object to
// itself or to one of its own descendants, or removing an object that is not a child
// writes a "[Display] ..." line to the log and changes nothing (the call returns nullptr).
class DisplayObjectContainer : public InteractiveObject {
public:
    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<Ptr>& children() const { return _children; }

    // Moves the child here (out of any other parent) to the top.
    Ptr addChild(Ptr child);
    // index 0..numChildren.
    Ptr addChildAt(Ptr child, int index);
    Ptr removeChild(DisplayObject* child);
    Ptr removeChildAt(int index);
    void removeChildren();
    Ptr getChildAt(int index) const;
    // The first child with that name, or nullptr.
    Ptr getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // The descendant a dotted path of child names leads to ("panMc.tool3"), or nullptr when a
    // part is missing or passes through an object without children.
    Ptr getChildByPath(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> getDescendant(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(getChildByPath(path));
    }
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // index 0..numChildren-1.
    void setChildIndex(DisplayObject* child, int index);
    void bringToTop(DisplayObject* child) { setChildIndex(child, numChildren() - 1); }
    // True for the object itself and any descendant.
    bool contains(const DisplayObject* o) const;

    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }

    bool hitTestLocal(double x, double y) const override;

    ~DisplayObjectContainer() override;

private:
    bool validNewChild(const Ptr& child) const;
    void attach(const Ptr& child, int index);
    Ptr detach(int index);

    std::vector<Ptr> _children;
    bool _mouseChildren = true;
};

}  // namespace tov
