#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "privacy/PopupValueTable.h"

namespace tov {

class SharedObject;

// The stored consent record: the storage object "kelEU" with the whole value table under
// "level" and the script to reuse under "defaultSettingsData". Every save is written out at
// once and atomically, so an answer saved before a crash is there at the next start.
//
// A record of the wrong shape (level not an object, or a value that is no null, yes/no,
// number or text) loads as no record, with a log line, and the next save replaces it.
class ConsentRecord {
public:
    static constexpr const char* kLevel = "level";
    static constexpr const char* kScript = "defaultSettingsData";

    std::optional<PopupValueTable::Entries> loadLevel();
    std::optional<std::string> loadScript();
    bool saveLevel(const PopupValueTable& table);
    bool saveScript(const std::string& script);

    // The stored form of a table and back; nullopt for a wrong shape.
    static nlohmann::json toJson(const PopupValueTable::Entries& entries);
    static std::optional<PopupValueTable::Entries> fromJson(const nlohmann::json& level);

private:
    std::shared_ptr<SharedObject> object();
    std::shared_ptr<SharedObject> _object;
};

}  // namespace tov
