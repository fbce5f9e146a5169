#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// Checks one packaged text table file against the format the game's reader expects: UTF-8
// that begins with the byte-order mark, CR LF line ends, the closing comment line last, and a
// non-empty text for every key the game needs from it. Each problem is one line that begins
// with the file's path.
class TextTableCheck {
public:
    // A packaged table the game reads (the file <name>.txt) and the keys it needs from it.
    struct Table {
        std::string name;
        std::vector<std::string> keys;
    };

    static constexpr std::string_view kClosingLine = "// end of document DO NOT REMOVE THAT LINE";

    static std::vector<std::string> problems(const std::filesystem::path& file,
                                             const std::vector<std::string>& keys);

private:
    static void checkLines(std::string_view text, const std::vector<std::string>& keys,
                           std::vector<std::string>& out, const std::string& at);
};

}  // namespace tov
