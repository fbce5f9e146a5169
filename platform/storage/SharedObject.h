#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

// A per-application key-value storage object opened by name. `data` holds JSON-like values
// (null, booleans, numbers, texts, arrays, objects) and stays in memory until flush() writes
// it out, at once and atomically, to "<name>.json" in the data folder.
//
// A stored file that cannot be read opens as an empty object with a logged warning; the bad
// file is moved aside to "<name>.json.corrupt-<n>" and never overwritten.
class SharedObject {
public:
    // Nesting deeper than this is treated as a damaged file.
    static constexpr int kMaxDepth = 256;

    // The open object of that name in the current data folder (the same instance while any
    // holder keeps it), or null for a name that cannot be a file name (logged).
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // The stored form back to data; nullopt with a reason for anything but a JSON object
    // nested at most kMaxDepth deep.
    static std::optional<nlohmann::json> decode(std::string_view bytes, std::string* why = nullptr);
    // The stored form of data (invalid UTF-8 in texts becomes U+FFFD).
    static std::string encode(const nlohmann::json& data);

    nlohmann::json data = nlohmann::json::object();

    // Writes data now. False (logged) when data is not an object or the write failed; the
    // previous file is then unchanged.
    bool flush();
    // Empties data and removes the stored file.
    bool clear();

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }

    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

private:
    struct Token {};

public:
    SharedObject(Token, std::string name, std::filesystem::path file);

private:
    static bool isValidName(const std::string& name);
    void load();
    bool moveAside();

    std::string _name;
    std::filesystem::path _file;
    bool _badFileInPlace = false;
};

}  // namespace tov
