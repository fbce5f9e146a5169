#pragma once

namespace tov {

class DisplayObject;
class Localization;

// The root scene as clips of the localization see it: the scene that owns the game's string
// table. The language picker's holder finds it from anywhere below.
class LocalizationRoot {
public:
    virtual ~LocalizationRoot() = default;

    // The game string table, or null before it exists.
    virtual Localization* LOC() = 0;

    // The outermost LocalizationRoot among the object and its parents, or null.
    static LocalizationRoot* of(DisplayObject& object);
};

}  // namespace tov
