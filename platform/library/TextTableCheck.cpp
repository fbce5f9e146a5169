#include "platform/library/TextTableCheck.h"

#include <map>

#include "platform/render/Utf8Text.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kKeysNamed = 8;  // a problem names at most this many missing keys

// Why the table's file was not read, as the check says it: the file is read as the game reads
// its tables (Files::readAll within FileLimits::kTextTable).
std::string unreadable(const std::filesystem::path& file, const std::error_code& error) {
    std::error_code ignored;
    if (error == Files::ReadError::NotARegularFile)
        return std::filesystem::is_directory(file, ignored) ? "is a folder, not a text table"
                                                            : "is not a plain file";
    if (error == Files::ReadError::TooLarge)
        return "is too big for a text table (" + std::to_string(std::filesystem::file_size(file, ignored)) +
               " bytes)";
    return "cannot be read: " + error.message();
}

std::string missingKeys(const std::vector<std::string>& missing) {
    std::string names;
    for (std::size_t i = 0; i < missing.size() && i < kKeysNamed; ++i) names += (i ? ", " : "") + missing[i];
    if (missing.size() > kKeysNamed) names += ", …";
    return std::to_string(missing.size()) + (missing.size() == 1 ? " key" : " keys") +
           " the game needs have no text: " + names;
}

}  // namespace

std::vector<std::string> TextTableCheck::problems(const std::filesystem::path& file,
                                                  const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    const std::string at = file.string() + ": ";
    std::error_code error;
    const auto read = Files::readAll(file, error, FileLimits::kTextTable);
    if (!read) {
        out.push_back(at + unreadable(file, error));
        return out;
    }
    const std::string& bytes = *read;
    std::string_view text = bytes;
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        out.push_back(at + "is UTF-16; a text table is UTF-8 with its byte-order mark");
        return out;
    }
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    else
        out.push_back(at + "does not begin with the UTF-8 byte-order mark (EF BB BF)");
    if (auto bad = Utf8Text::firstInvalidByte(text)) {
        out.push_back(at + "is not UTF-8 (byte " + std::to_string(*bad + bytes.size() - text.size()) +
                      "); the game reads it as empty");
        return out;
    }
    checkLines(text, keys, out, at);
    return out;
}

// Lines as the table reader splits them: at LF, each still ending in its CR. An entry is
// skipped when its line is short (counted here in bytes, which never skips a line of a key
// longer than one letter), or begins with "/" or a blank; its key is what precedes the first
// "=", its text what follows, without the line's last character. A later line of a key wins.
void TextTableCheck::checkLines(std::string_view text, const std::vector<std::string>& keys,
                                std::vector<std::string>& out, const std::string& at) {
    std::map<std::string, bool, std::less<>> hasText;
    std::string_view last;
    std::size_t number = 0, bareLf = 0;
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t lf = text.find('\n', start);
        const std::string_view line = text.substr(start, lf == std::string_view::npos ? lf : lf - start);
        start = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
        if (lf != std::string_view::npos && !line.ends_with('\r') && !bareLf) bareLf = number + 1;
        const std::string_view content = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
        if (!content.empty()) last = content;
        const std::size_t eq = line.find('=');
        if (line.size() <= 4 || line[0] == '/' || line[0] == ' ' || eq == std::string_view::npos) continue;
        hasText[std::string(line.substr(0, eq))] = line.size() - eq > 2;
    }
    if (bareLf)
        out.push_back(
            at + "line " + std::to_string(bareLf) +
            " ends in a bare LF; every line ends in CR LF, or the last character of each text is lost");
    if (last != kClosingLine)
        out.push_back(at + "does not end with the line \"" + std::string(kClosingLine) + "\"");
    std::vector<std::string> missing;
    for (const auto& key : keys)
        if (auto found = hasText.find(key); found == hasText.end() || !found->second) missing.push_back(key);
    if (!missing.empty()) out.push_back(at + missingKeys(missing));
}

}  // namespace tov
