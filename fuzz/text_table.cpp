// Feeds arbitrary bytes through table decoding, parsing and lookups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "localization/LocalizationDictionary.h"
#include "localization/Utf8.h"
#include "platform/core/Log.h"

namespace {

// The using-declarations make these two inherited members public, so the fuzz target can call them
// directly.
class FuzzDictionary : public tov::LocalizationDictionary {
public:
    using LocalizationDictionary::checkForError;
    using LocalizationDictionary::parseAndFillDic;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once per process, so the echo is off before the first input is
    // decoded.
    static const bool quiet = [] {
        tov::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Built anew for each input, so entries held in it cannot carry over into the next run.
    FuzzDictionary dictionary;
    dictionary.parseAndFillDic(tov::PackagedTable::decode(bytes, "fuzz"));
    for (const char* key : {"IDS_TR_PLAY", "", "KEY", "IDS_TR_NEXT"}) {
        auto text = dictionary.getTxt(key);
        // Values never keep a backslash and never end in half a character.
        if (text && text->find('\\') != std::string::npos) __builtin_trap();
        if (text && tov::Utf8::firstInvalidByte(*text)) __builtin_trap();
    }
    // The repeated key exercises duplicates in the list; no result is checked here.
    dictionary.checkForError({"IDS_TR_PLAY", "IDS_TR_PLAY", "KEY"});
    return 0;
}
