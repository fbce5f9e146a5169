#pragma once
#include <optional>
#include <string>

namespace tov {

// The promotion client's small key-value store: the storage object "Kelvaro_data". A value is a
// text or none (stored as null).
class Data {
public:
    static constexpr const char* kObjectName = "Kelvaro_data";

    // Stores the value and flushes; a failed flush is logged by the storage and otherwise ignored.
    static void save(const std::string& name, const std::optional<std::string>& value);
    // The stored text; none when absent, stored as none, or not a text.
    static std::optional<std::string> load(const std::string& name);
    static void clear();
};

}  // namespace tov
