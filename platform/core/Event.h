/*
 * Holds an event's name and flags together with its progress through a dispatch. The dispatcher
 * writes the target, current target and phase for listeners to read. Listeners answer through the
 * stop and prevent calls, whose flags the dispatcher reads back.
 */
#pragma once
#include <string>

namespace tov {

// Declared only, since EventDispatcher.h includes this header.
class EventDispatcher;
class DisplayObject;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// A plain named event. Subclasses carry data (MouseEvent, KeyboardEvent, ...).
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}
    // Being virtual, it also makes the class polymorphic, which the dynamic_cast in as() needs.
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    EventPhase eventPhase() const { return _phase; }
    EventDispatcher* target() const { return _target; }
    // Null again once the dispatch ends, while target() keeps its value.
    EventDispatcher* currentTarget() const { return _currentTarget; }
    // The target or current target as a display object, or nullptr.
    DisplayObject* targetObject() const;
    DisplayObject* currentTargetObject() const;

    // The current object's remaining listeners still run; only the objects further along the path
    // are skipped.
    void stopPropagation() { _stopped = true; }
    // Sets both flags: one ends the current object's listener loop, the other ends the path.
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    // Only cancelable events can be prevented.
    void preventDefault() {
        if (_cancelable) _prevented = true;
    }
    bool isDefaultPrevented() const { return _prevented; }

    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    EventPhase _phase = EventPhase::None;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopped = false;
    bool _stoppedNow = false;
    // Not cleared by a new dispatch, unlike the two stop flags.
    bool _prevented = false;
};

}  // namespace tov
