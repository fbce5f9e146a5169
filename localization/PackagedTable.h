#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tov {

// A text table packaged with the game: the file <folder>/<name>.txt, read whole.
class PackagedTable {
public:
    explicit PackagedTable(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    std::filesystem::path path() const;

    // The table's text: its bytes decoded as UTF-8 with a leading byte-order mark dropped.
    // A missing, unreadable or malformed file is logged and reads as the empty text; anything
    // but a regular file of at most FileLimits::kTextTable bytes is unreadable.
    std::string readText() const;

    // Checks that bytes are UTF-8 and drops a leading byte-order mark. Malformed bytes are
    // logged with their offset and the whole table reads as empty, so lookups fall back.
    static std::string decode(std::string_view bytes, std::string_view source);

    // Where packaged tables live. Defaults to $TOV_ASSET_DIR/text, else
    // $TOV_SOURCE_DIR/assets/text, else assets/text below the working folder.
    static void setFolder(std::filesystem::path folder);
    static std::filesystem::path folder();

private:
    std::string _name;
};

}  // namespace tov
