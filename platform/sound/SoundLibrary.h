#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// Where each named sound asset lives: read from the sound manifest (JSON), which maps every
// asset name the game plays to a file next to the manifest:
//   {"sounds": [{"name": "BGM", "file": "BGM.wav", "loop": true, "about": "..."}, ...]}
class SoundLibrary {
public:
    struct Entry {
        std::string name;
        std::string file;  // as written in the manifest, relative to its folder
        std::string path;  // the file's full path
        bool loop = false;
        std::string about;
    };

    // Reads a manifest; every problem is logged with the manifest's path, and the entries that
    // could be read are kept (a broken manifest gives an empty library, never an exception).
    static SoundLibrary load(const std::string& manifestPath);
    // The same from text; problems are returned instead of logged.
    static SoundLibrary parse(std::string_view json, const std::string& folder,
                              std::vector<std::string>& problems);

    // Adds or replaces one asset (tests and tools).
    void add(const std::string& name, const std::string& path);
    const Entry* find(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return _entries.size(); }

private:
    std::map<std::string, Entry> _entries;
};

}  // namespace tov
