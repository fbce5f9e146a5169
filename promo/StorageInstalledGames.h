#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tov {

// The game keys of the maker's games that have run on this device. The list lives in a
// length-prefixed file "installedGames.str" in the "kelvaroinstalledList" folder of the private,
// documents and user folders (the last two only when the documents folder is writable) and in
// the field "list" of the storage object of the same name. Construction loads and merges every
// place and adds this game's key, writing every place back only when the key was new.
class StorageInstalledGames {
public:
    static constexpr const char* DIRECTORY = "kelvaroinstalledList";
    static constexpr const char* FILE_NAME = "installedGames.str";
    static constexpr const char* PROBE_FILE = "support.tss";
    static constexpr int DIR_APP = 0;
    static constexpr int DIR_DOC = 1;
    static constexpr int DIR_USER = 2;

    explicit StorageInstalledGames(const std::string& gameKey);

    // Whether the probe file PROBE_FILE can be created in folder (made when missing).
    static bool probeFolder(const std::filesystem::path& folder);

    // The keys joined by "," ("" when there are none).
    std::string istalledGames() const;
    const std::vector<std::string>& keys() const { return _istalledGames; }
    bool externalWrite() const { return _externalWrite; }

private:
    // Appends the pieces of a comma-separated text from the last to the first, each one of at
    // least 3 characters that is not listed yet.
    void merge(const std::string& text);
    static std::filesystem::path folder(int place);
    void probe();
    void load();
    std::optional<std::string> readPlace(int place) const;
    void add(const std::string& key);
    void save() const;

    bool _externalWrite = false;
    std::vector<std::string> _istalledGames;
};

}  // namespace tov
