/*
 * Cleans and measures the privacy text and keeps it, with the agreement mark, in two
 * length-prefixed files. An unreadable file comes back as empty text, which is too short for
 * isShowable(), so a caller can treat missing and unusable text alike.
 */
#include "privacy/PrivacyText.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/Paths.h"
#include "privacy/PopupValue.h"

namespace tov {
namespace {

// Removes (or replaces) the first occurrence of what; false when there is none.
bool replaceFirst(std::string& text, std::string_view what, std::string_view with = {}) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return false;
    text.replace(at, what.size(), with);
    return true;
}

std::string readFile(const std::filesystem::path& file) {
    auto text = LengthPrefixedFile::read(file);
    if (!text) {
        Log::write("[PrivacyPolicy] " + file.filename().string() + " cannot be read; taken as empty");
        return {};
    }
    return *text;
}

}  // namespace

std::string PrivacyText::clean(std::string_view page) {
    std::string text(page);
    // Each step touches one occurrence per pass, so a page with over 500 tabs keeps the rest. The
    // steps feed each other: in "<br /><br />x" the pair becomes one break, which the next step
    // removes in the same pass, leaving "x".
    for (int pass = 0; pass < kCleanPasses; ++pass) {
        bool changed = replaceFirst(text, "  ");
        changed |= replaceFirst(text, "\t");
        changed |= replaceFirst(text, "<br /><br />", "<br />");
        changed |= replaceFirst(text, "<br />");
        // A pass that finds nothing leaves the text as it is, and so would every later one.
        if (!changed) break;
    }
    const std::size_t open = text.find("<body>");
    const std::size_t from = open == std::string::npos ? 0 : open;
    // Searched from the opening tag on, so a closing tag before it is ignored and the length below
    // cannot go negative. The 7 is the length of "</body>".
    const std::size_t close = text.find("</body>", from);
    const std::size_t to = close == std::string::npos ? text.size() : close + 7;
    return text.substr(from, to - from);
}

std::size_t PrivacyText::characters(std::string_view text) {
    std::size_t n = 0;
    // Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
    // such as "é" adds one.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

bool PrivacyText::isShowable(std::string_view text) {
    return characters(text) >= kMinChars;
}

std::filesystem::path PrivacyText::textFile() {
    return Paths::privateDir() / kFolder / kTextFile;
}

std::filesystem::path PrivacyText::agreeFile() {
    return Paths::privateDir() / kFolder / kAgreeFile;
}

std::string PrivacyText::readStored() {
    return readFile(textFile());
}

bool PrivacyText::writeStored(std::string_view html) {
    if (LengthPrefixedFile::write(textFile(), html)) return true;
    Log::write("[PrivacyPolicy] the privacy text was not stored (over 65535 bytes or unwritable)");
    return false;
}

bool PrivacyText::isAgreed() {
    const double n = PopupValue::parseNumber(readFile(agreeFile()));
    // NaN needs its own test, because NaN != 0 is true and unreadable digits would otherwise count
    // as agreement.
    return !std::isnan(n) && n != 0;
}

bool PrivacyText::saveAgree() {
    return LengthPrefixedFile::write(agreeFile(), "1");
}

}  // namespace tov
