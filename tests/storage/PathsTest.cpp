/*
 * Checks where the data, private, documents and user folders are found from environment variables,
 * the user-dirs.dirs file and explicit overrides. Before each test the fixture points HOME into a
 * temporary folder and unsets the XDG variables, so the machine's own settings play no part.
 * Afterwards it restores the environment and clears the overrides, both of which belong to the
 * whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/Paths.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// Sets environment variables for one test and puts the old values back.
class PathsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::map<std::string, std::optional<std::string>> saved;

    void setEnv(const std::string& name, const char* value) {
        // Only the first change saves the old value; a later one would otherwise overwrite it with
        // a value set by the test.
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // nullopt records that the variable was not set, so that it is unset again rather than
            // set to an empty string.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    void SetUp() override {
        Paths::resetOverrides();
        setEnv("HOME", (dir / "home").c_str());
        setEnv("XDG_DATA_HOME", nullptr);
        setEnv("XDG_CONFIG_HOME", nullptr);
    }
    void TearDown() override {
        // Each name is already in the map, so setEnv adds nothing to it during this loop.
        for (auto& [name, value] : saved) setEnv(name, value ? value->c_str() : nullptr);
        Paths::resetOverrides();
    }
};

TEST_F(PathsTest, DefaultsFollowTheHomeFolder) {
    EXPECT_EQ(Paths::userDir(), dir / "home");
    EXPECT_EQ(Paths::dataDir(), dir / "home/.local/share/tovaleen");
    EXPECT_EQ(Paths::privateDir(), Paths::dataDir());
    EXPECT_EQ(Paths::documentsDir(), dir / "home/Documents");
}

TEST_F(PathsTest, XdgDataHomeCountsOnlyWhenAbsolute) {
    setEnv("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(Paths::dataDir(), dir / "xdg/tovaleen");
    // A relative value is ignored and the default under HOME applies again.
    setEnv("XDG_DATA_HOME", "relative/place");
    EXPECT_EQ(Paths::dataDir(), dir / "home/.local/share/tovaleen");
}

TEST_F(PathsTest, DocumentsFolderComesFromUserDirs) {
    struct Case {
        const char* line;
        std::filesystem::path expected;
    };
    // An accepted value starts with $HOME or is absolute. A relative one, or a file without the
    // documents line, falls back to Documents under the home folder.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", dir / "home/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"relative\"", dir / "home/Documents"},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", dir / "home/Documents"},
    };
    for (const auto& c : cases) {
        test::putBytes(dir / "home/.config/user-dirs.dirs",
                       std::string("# written by a test\n") + c.line + "\n");
        EXPECT_EQ(Paths::documentsDir(), c.expected) << c.line;
    }
    // Moves the lookup to another folder. The old file still holds the music line from the last
    // case, so "Docs" can come only from the new one.
    setEnv("XDG_CONFIG_HOME", (dir / "config").c_str());
    test::putBytes(dir / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    EXPECT_EQ(Paths::documentsDir(), dir / "home/Docs");
}

TEST_F(PathsTest, AUserDirsFileThatIsAFifoIsNotWaitedOn) {
    const auto file = dir / "home/.config/user-dirs.dirs";
    test::putInPlace(test::NotAFile::Fifo, file, 0);
    std::filesystem::path documents;
    // A FIFO without a writer could block the lookup for good, hence the time cap. The default is
    // used instead.
    ASSERT_TRUE(test::returnsWithinCap(file, [&] { documents = Paths::documentsDir(); }));
    EXPECT_EQ(documents, dir / "home/Documents");
}

TEST_F(PathsTest, OverridesWinUntilReset) {
    Paths::setDataDir(dir / "d");
    Paths::setDocumentsDir(dir / "docs");
    Paths::setUserDir(dir / "u");
    EXPECT_EQ(Paths::dataDir(), dir / "d");
    // The private folder follows the data override, as it has no override set here.
    EXPECT_EQ(Paths::privateDir(), dir / "d");
    EXPECT_EQ(Paths::documentsDir(), dir / "docs");
    EXPECT_EQ(Paths::userDir(), dir / "u");

    // An empty path removes this one override. The default is then built on the overridden user
    // folder, which gives u/Documents.
    Paths::setDocumentsDir({});
    EXPECT_EQ(Paths::documentsDir(), dir / "u/Documents");
    Paths::resetOverrides();
    EXPECT_EQ(Paths::dataDir(), dir / "home/.local/share/tovaleen");
}

}  // namespace
}  // namespace tov
