// Feeds arbitrary bytes to the readers of the consent server's answers and the stored record:
// the privacy page cleaning and length rule, and the consent record's value table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "privacy/ConsentRecord.h"
#include "privacy/PrivacyText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string cleaned = tov::PrivacyText::clean(bytes);
    if (cleaned.size() > bytes.size()) std::abort();
    if (tov::PrivacyText::characters(bytes) > bytes.size()) std::abort();
    (void)tov::PrivacyText::isShowable(cleaned);

    const nlohmann::json level = nlohmann::json::parse(bytes, nullptr, false);
    if (auto entries = tov::ConsentRecord::fromJson(level)) {
        const auto stored = tov::ConsentRecord::toJson(*entries);
        const auto back = tov::ConsentRecord::fromJson(nlohmann::json::parse(stored.dump()));
        if (!back || *back != *entries) std::abort();
    }
    return 0;
}
