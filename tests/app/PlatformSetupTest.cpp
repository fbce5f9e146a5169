/*
 * Builds a PlatformSetup from command line options and checks what it changes for the process:
 * language, data folder, store setting, log file and save target. A setup holds its settings for
 * as long as the object lives, so many tests put it in an inner scope and look again once that
 * scope has ended. The log tests read the file from disk after the setup is gone. The locale tests
 * replace the process's environment variables first and put them back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include "app/PlatformSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/device/KidsStore.h"
#include "platform/storage/Paths.h"
#include "tests/support/TempDir.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

// A parse error is recorded as a test failure together with its text. The test then goes on with
// default options instead of reading an empty optional.
CommandLine parsed(const std::vector<std::string>& args) {
    std::string error;
    auto options = CommandLine::parse(args, error);
    EXPECT_TRUE(options) << error;
    return options.value_or(CommandLine{});
}

TEST(PlatformSetupTest, OptionsHoldForTheRunAndGoWithIt) {
    const auto defaultData = Paths::dataDir();
    {
        // The region and the encoding are dropped here: "pt_BR.UTF-8" becomes "pt".
        PlatformSetup setup(parsed({"--lang", "pt_BR.UTF-8", "--data-dir", "/tmp/tov-setup-test"}));
        EXPECT_EQ(Device::current().language(), "pt");
        EXPECT_EQ(&Device::current(), &setup.device());
        EXPECT_EQ(Paths::dataDir(), std::filesystem::path("/tmp/tov-setup-test"));
    }
    EXPECT_EQ(Paths::dataDir(), defaultData);
}

TEST(PlatformSetupTest, TheStoreForChildrenOptionHoldsForTheRunOverTheBuildsSetting) {
    {
        PlatformSetup setup(parsed({"--data-dir", "/tmp/tov-setup-test"}));
        EXPECT_EQ(KidsStore::on(), build::kKidsStore) << "without the option the build decides";
    }
    {
        PlatformSetup setup(parsed({"--kids-store", "--data-dir", "/tmp/tov-setup-test"}));
        EXPECT_TRUE(KidsStore::on());
    }
    EXPECT_EQ(KidsStore::on(), build::kKidsStore) << "back to the build's setting after the run";
}

TEST(PlatformSetupTest, EachRunLogsIntoTheDataFolderKeepingTheRunBefore) {
    const auto dir = std::filesystem::temp_directory_path() / "tov-setup-log-test";
    // A log left by an earlier, aborted run would be rotated into tovaleen.log.1 and upset the
    // checks, so the folder starts out absent.
    std::filesystem::remove_all(dir);
    auto contents = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Each pass creates and destroys one setup. The second start moves the first run's file to
    // tovaleen.log.1 and begins a new tovaleen.log.
    for (const char* line : {"[Test] first run", "[Test] second run"}) {
        PlatformSetup setup(parsed({"--data-dir", dir.string()}));
        Log::write(line);
    }
    // No setup is alive here, so this line must not reach the file of the second run.
    Log::write("[Test] after the runs");
    EXPECT_NE(contents("tovaleen.log").find("second run"), std::string::npos);
    EXPECT_EQ(contents("tovaleen.log").find("first run"), std::string::npos);
    EXPECT_NE(contents("tovaleen.log.1").find("first run"), std::string::npos);
    EXPECT_EQ(contents("tovaleen.log").find("after the runs"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(PlatformSetupTest, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    // A child that exits at once supplies a process id that was real and is now dead. Waiting for
    // it matters: until it is reaped, the id still belongs to a zombie process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    test::TempDir dir;
    // Both names carry the dead process's id and differ in the marker, ".tovtmp-" against ".tmp-",
    // and in the long token. Only the first form may be deleted; a similar file from elsewhere has
    // to survive.
    const std::string killed = ".kelEU.json.tovtmp-" + std::to_string(child) + "-0123456789abcdef-7";
    const std::string other = ".kelEU.json.tmp-" + std::to_string(child) + "-7";
    // The unnamed streams close at the end of their statements, so both files are complete on disk
    // before the setup looks at the folder.
    std::ofstream(dir / killed) << "half a save";
    std::ofstream(dir / other) << "not ours";
    // The capture has to exist before the setup, because the removal is logged while the setup is
    // being constructed.
    LogCapture log;
    PlatformSetup setup(parsed({"--data-dir", dir.path().string()}));
    EXPECT_FALSE(std::filesystem::exists(dir / killed));
    EXPECT_TRUE(std::filesystem::exists(dir / other));
    EXPECT_TRUE(log.contains("removed 1 temporary files of interrupted saves"));
}

// A --lang value, and what the run's log says of it.
struct GivenLanguage {
    std::string given;
    std::string deviceLine;  // the language on the device's line
    std::string fallBack;    // the line saying what the game uses instead; "" when it is one of its own
};
void PrintTo(const GivenLanguage& c, std::ostream* out) {
    *out << c.given;
}

class PlatformSetupLanguageTest : public ::testing::TestWithParam<GivenLanguage> {};

TEST_P(PlatformSetupLanguageTest, TheLogShowsTheLanguageInForceAndSaysWhenItFellBack) {
    test::TempDir dir;
    {
        PlatformSetup setup(parsed({"--lang", GetParam().given, "--data-dir", dir.path().string()}));
        // Holds for each case, even "123", from which no language can be read: the option counts
        // as given whatever its value.
        EXPECT_TRUE(Device::current().languageGiven());
    }
    std::ifstream in(dir / "tovaleen.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(", language " + GetParam().deviceLine + ", screen"), std::string::npos) << log;
    // Only the start of the message is searched for when no fallback is expected, so a fallback to
    // whatever language would fail the test.
    const std::string fallBack =
        "[Localization] --lang " + GetParam().given + " is not one of the game's languages";
    if (GetParam().fallBack.empty())
        EXPECT_EQ(log.find(fallBack), std::string::npos) << log;
    else
        EXPECT_NE(log.find(fallBack + ": using " + GetParam().fallBack), std::string::npos) << log;
}

// "zh_TW" keeps its region as "zh-TW" while "pt_BR.UTF-8" is cut to "pt". "xx" and "vi" stay on
// the device's line although the game itself falls back to English. "123" already gives "en" for
// the device and is still reported as a fallback.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlatformSetupLanguageTest,
    ::testing::Values(GivenLanguage{"fr", "fr", ""}, GivenLanguage{"pt_BR.UTF-8", "pt", ""},
                      GivenLanguage{"zh_TW", "zh-TW", ""}, GivenLanguage{"xx", "xx", "english (EN)"},
                      GivenLanguage{"vi", "vi", "english (EN)"}, GivenLanguage{"123", "en", "english (EN)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The process's locale variables for one test, as they were afterwards.
class LocaleEnvironment {
public:
    // Variables missing from the given map are unset, not left alone, so the locale of the machine
    // running the tests can't leak into a case.
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            // The value is copied into a string before the variable is changed, since the pointer
            // from getenv may not outlive a setenv or unsetenv.
            if (const char* value = std::getenv(name)) _saved[name] = value;
            const auto it = values.find(name);
            setOrUnset(name, it == values.end() ? nullptr : it->second.c_str());
        }
    }
    // A name without a saved entry was unset before the test and is unset again. One that was set
    // but empty comes back as empty.
    ~LocaleEnvironment() {
        for (const char* name : kNames) {
            const auto it = _saved.find(name);
            setOrUnset(name, it == _saved.end() ? nullptr : it->second.c_str());
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    // A null value means unset, which is kept apart from setting an empty string.
    static void setOrUnset(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::map<std::string, std::string> _saved;
};

struct DesktopLocaleCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* language;
};
void PrintTo(const DesktopLocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopFactsTest : public ::testing::TestWithParam<DesktopLocaleCase> {};

TEST_P(DesktopFactsTest, WithoutOptionsTheDesktopsOwnFactsStand) {
    // Declared before the setup, so the variables are in place when it is constructed and are
    // restored only after it is destroyed.
    LocaleEnvironment locale(GetParam().environment);
    PlatformSetup setup(parsed({}));
    EXPECT_EQ(Device::current().language(), GetParam().language);
    EXPECT_EQ(Device::current().manufacturer(), "Desktop Linux");
    EXPECT_EQ(Device::current().version(), "LNX 0,1,0,0");
}

// LC_ALL wins over LANG, and the first entry of LANGUAGE wins over LANG, so "pt_BR:en" gives "pt"
// despite a German LANG. With LANG set to "C" the LANGUAGE list is ignored and the result is "en",
// the same as with no variables at all.
INSTANTIATE_TEST_SUITE_P(
    PlatformSetup, DesktopFactsTest,
    ::testing::Values(
        DesktopLocaleCase{"Lang", {{"LANG", "fr_CA.UTF-8"}}, "fr"},
        DesktopLocaleCase{"AllOverLang", {{"LC_ALL", "zh_TW.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "zh-TW"},
        DesktopLocaleCase{"PriorityList", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:en"}}, "pt"},
        DesktopLocaleCase{"PlainC", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "en"},
        DesktopLocaleCase{"Nothing", {}, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformSetupTest, SaveDirReceivesTheSavedBytesUnderTheProposedName) {
    const auto dir = std::filesystem::temp_directory_path() / "tov-setup-save-test";
    std::filesystem::remove_all(dir);
    Scheduler scheduler;
    Scheduler::setCurrent(&scheduler);
    // Stays empty if the callback never runs, which tells a missing answer from a failed save.
    std::optional<SaveDialog::Result> result;
    {
        PlatformSetup setup(parsed({"--save-dir", dir.string()}));
        SaveDialog::current().save({0xFF, 0xD8, 0xFF, 0xD9}, "Tovaleen.jpg",
                                   [&](const SaveDialog::Result& r) { result = r; });
        // Runs what is due on the scheduler without moving time on, while the setup and its save
        // dialog are still alive.
        scheduler.advanceMs(0);
    }
    Scheduler::setCurrent(nullptr);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->path, (dir / "Tovaleen.jpg").string());
    std::ifstream in(dir / "Tovaleen.jpg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // None of the four bytes is zero, so building the string from a literal keeps them all.
    EXPECT_EQ(bytes, std::string("\xFF\xD8\xFF\xD9"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tov
