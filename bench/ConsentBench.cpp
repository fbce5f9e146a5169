#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/storage/Paths.h"
#include "privacy/ConsentRecord.h"
#include "privacy/PrivacyText.h"

namespace tov {
namespace {

// The cleaning of a downloaded privacy page at its worst: a page of about 60 KB (the most the
// stored file can hold) in which every one of the 500 passes still finds a double blank, a tab
// and line breaks, so no pass can stop early. It runs once per start, when the page arrives.
void BM_Consent_CleanPage(benchmark::State& state) {
    std::string page = "<html><head><title>Rules</title></head><body>";
    const std::string paragraph =
        "<p>We keep a few small settings on the device.  They help the game\tbehave the same way "
        "next time.</p><br /><br />";
    while (page.size() < 60000) page += paragraph;
    page += "</body></html>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrivacyText::clean(page));
    }
    state.counters["bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_Consent_CleanPage)->Unit(benchmark::kMillisecond);

// Saving the consent record as goto=game does: the value table of a finished flow written out
// at once and atomically (temporary file, fsync, rename, fsync of the folder).
void BM_Consent_SaveRecord(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tov-consent-bench";
    std::filesystem::remove_all(dir);
    Paths::setDataDir(dir);
    PopupValueTable table;
    for (const char* name :
         {"int_agree", "int_iba", "int_coppa", "int_coppa_eu", "int_age", "int_parental_check",
          "int_callback", "int_btn_consent", "int_eu", "int_eu_age"}) {
        table.set(name, PopupValue::whole(1));
    }
    table.set("str_country", PopupValue::text("DE"));
    table.set("str_content_rating", PopupValue::text("T"));
    {
        ConsentRecord record;
        for (auto _ : state) {
            benchmark::DoNotOptimize(record.saveLevel(table));
        }
    }
    Paths::resetOverrides();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Consent_SaveRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov
