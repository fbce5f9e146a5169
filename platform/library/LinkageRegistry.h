#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/core/Timeline.h"

namespace tov {

// What a linked class is built from: its symbol's frames and the factory of their children.
// A linked class passes both to MovieClip's constructor (which shows frame 1) and only then
// adds its frame scripts.
struct LinkedSymbol {
    std::string linkage;
    std::shared_ptr<const Timeline> timeline;
    ChildFactory factory;
};

// What a clip class relies on in its drawing and around it, declared next to its
// registration so that the asset check follows the code. Children are name paths from the
// clip ("loadbar.bar"); labels are the clip's own frame labels; sounds are asset names of the
// sound manifest; text tables are packaged table names ("LocalizationGAMETITLE_EN").
struct ClipRequirements {
    std::vector<std::string> children;
    std::vector<std::string> labels;
    std::vector<std::string> sounds;
    std::vector<std::string> textTables;
};

// Linkage names of the library mapped to the C++ classes their instances are built as.
// Symbols with no class here build as plain MovieClips.
class LinkageRegistry {
public:
    using Maker = std::function<std::shared_ptr<MovieClip>(const LinkedSymbol&)>;
    struct Entry {
        std::string linkage;
        Maker make;
        ClipRequirements requirements;
        std::string declaredAt;  // "folder/File.cpp:line"
    };

    // The registry the game's classes register with.
    static LinkageRegistry& instance();

    // A name registered twice keeps its first class; the second is logged and ignored.
    void add(Entry entry);
    void remove(const std::string& linkage);
    const Entry* find(const std::string& linkage) const;
    std::vector<const Entry*> entries() const;

private:
    std::map<std::string, Entry> _entries;
};

}  // namespace tov
