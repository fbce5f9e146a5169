/*
 * Runs the asset check over the game's real assets, with parts of them copied to a temporary
 * folder: first untouched, where no problem may be found, then with a broken file or an unmet
 * class need per case. The base fixture copies the library, and the derived one adds the text
 * tables and sounds. A case changes its copy or its declared class, runs the check, compares the
 * number and wording of the problems and then undoes the change, because the cases of one test
 * share a fixture. Class needs reach the check through the registry, needed text keys through a
 * list of tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/library/AssetCheck.h"
#include "platform/sound/WavFile.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov::test {
namespace {

namespace fs = std::filesystem;

// The game's assets with the library folder copied, so that a case can break one file of it.
class AssetCheckTest : public ::testing::Test {
protected:
    AssetCheckTest() {
        // Without copy options this takes the files directly in the folder but not those in
        // subfolders. A failed copy throws, so no test runs on a partial library.
        fs::copy(source() / "library", folder / "library");
        // This assigns the whole struct, so the library path has to be redirected after it. In the
        // other order the check would read the real library and miss the edits.
        paths = AssetPaths::at(source());
        paths.library = folder / "library";
    }

    static fs::path source() { return fs::path(TOV_SOURCE_DIR) / "assets"; }

    // A file that cannot be opened gives an empty string, which edit then reports as text that is
    // not there.
    std::string read(const std::string& file) const {
        std::ifstream in(paths.library / file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first occurrence of from in the copied file.
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = read(file);
        auto at = text.find(from);
        // ASSERT leaves only this function and the calling test goes on, but the failure is
        // already recorded.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before the check opens the file.
        std::ofstream(paths.library / file, std::ios::binary | std::ios::trunc) << text;
    }
    // "…/file:line:" of the line where the text first appears, or with inObject of the brace
    // that opens the object around it.
    std::string lineOf(const std::string& file, const std::string& text, bool inObject) const {
        std::string all = read(file);
        auto at = all.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        // Takes the nearest brace to the left. That is the symbol's own brace only if no nested
        // object opens between it and the text, so search for a member written ahead of the nested
        // ones, such as the linkage.
        if (inObject) at = all.rfind('{', at);
        auto line = std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        return (paths.library / file).string() + ":" + std::to_string(line) + ":";
    }

    // The factory returns an empty pointer, so no clip class has to exist for a declared need. The
    // invented source place, for example stages/YesButton.cpp:7, is what the expected messages
    // quote.
    void declare(const std::string& linkage, ClipRequirements needs) {
        registry.add({linkage, [](const LinkedSymbol&) { return std::shared_ptr<MovieClip>(); },
                      std::move(needs), "stages/" + linkage + ".cpp:7"});
    }

    TempDir folder;
    AssetPaths paths;
    LinkageRegistry registry;
};

TEST_F(AssetCheckTest, TheLandedLibraryHasWhatItsClassesNeed) {
    declare("YesButton", {.children = {"yes"}});
    // A dot steps into a child: leaveui_yes.yes is the child yes of the symbol placed under the
    // name leaveui_yes.
    declare("LeavePanel", {.children = {"exit", "leaveui_yes.yes", "leaveui_no.no"}});
    declare("LangFlag", {.labels = {"en_us", "gg"}});
    declare("MusicToggle", {.labels = {"on", "off"}, .sounds = {"ClickSound"}});
    declare("StageTile1",
            {.children = {"check", "lock", "hand.hand"}, .labels = {"played", "locked", "next"}});
    declare("PlayButton", {.textTables = {"LocalizationGAMETITLE_EN"}});
    auto found = AssetCheck::problems(paths, registry);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(found.empty()) << found.front();
}

TEST_F(AssetCheckTest, EachMissingPieceIsOneProblemWithItsPlace) {
    struct Case {
        std::string file, from, to;  // the edit to the copied library ("" for none)
        std::string linkage;
        ClipRequirements needs;
        std::string atLineOf;  // the problem starts at the line of this text in file ("" for no position)
        std::string says;
        bool inObject = true;  // the line of the object around that text (the symbol)
    };
    // In the second case the child leaveui_yes still exists but now places NoButton, so only the
    // step to yes inside it fails, and the problem is placed at LeavePanel, whose class has the
    // need. The last case puts a second colon after the symbols key to make a syntax error. That
    // key is still in the edited text, so its line can be looked up afterwards.
    const Case cases[] = {
        {"kit.json",
         "\"name\": \"yes\"",
         "\"name\": \"yes_label\"",
         "YesButton",
         {.children = {"yes"}},
         "\"linkage\": \"YesButton\"",
         "symbol \"YesButton\" has no child \"yes\" that class YesButton (stages/YesButton.cpp:7) needs"},
        {"leave.json",
         "\"symbol\": \"YesButton\", \"name\": \"leaveui_yes\"",
         "\"symbol\": \"NoButton\", \"name\": \"leaveui_yes\"",
         "LeavePanel",
         {.children = {"leaveui_yes.yes"}},
         "\"linkage\": \"LeavePanel\"",
         "has no child \"leaveui_yes.yes\""},
        {"leave.json",
         "\"name\": \"leaveui_no\", \"x\"",
         "\"name\": \"no_button\", \"x\"",
         "LeavePanel",
         {.children = {"leaveui_no.no"}},
         "\"linkage\": \"LeavePanel\"",
         "has no child \"leaveui_no.no\""},
        {"flags.json",
         "\"gg\": 28",
         "\"xx\": 28",
         "LangFlag",
         {.labels = {"gg"}},
         "\"linkage\": \"LangFlag\"",
         "symbol \"LangFlag\" has no frame label \"gg\" that class LangFlag (stages/LangFlag.cpp:7) needs"},
        {"",
         "",
         "",
         "ThankYouPanel",
         {},
         "",
         "class ThankYouPanel (stages/ThankYouPanel.cpp:7) has no symbol"},
        {"",
         "",
         "",
         "PlayButton",
         {.sounds = {"Fanfare"}},
         "",
         "sound \"Fanfare\" that class PlayButton (stages/PlayButton.cpp:7) needs is not in"},
        {"",
         "",
         "",
         "PlayButton",
         {.textTables = {"LocalizationGAMETITLE_XX"}},
         "",
         "text table \"LocalizationGAMETITLE_XX\" that class PlayButton (stages/PlayButton.cpp:7) needs is "
         "missing"},
        // A file whose symbols no other file places, so the syntax error is its only problem.
        {"start.json",
         "\"symbols\"",
         "\"symbols\" :",
         "PlayButton",
         {},
         "\"symbols\"",
         "syntax error",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        if (!c.file.empty()) edit(c.file, c.from, c.to);
        declare(c.linkage, c.needs);
        // Looked up after the edit and before the undo, so the line belongs to the text that the
        // check reads.
        std::string at = c.atLineOf.empty() ? "" : lineOf(c.file, c.atLineOf, c.inObject);
        auto found = AssetCheck::problems(paths, registry);
        // A failure here leaves the whole test, so no later case runs on a copy that was not
        // restored.
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "no problem" : found[0] + "\n" + found.back());
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(found[0].rfind(at, 0), 0u) << found[0];
        EXPECT_NE(found[0].find(c.says), std::string::npos) << found[0];
        // A declaration left behind would carry its problem into the next case: ThankYouPanel,
        // which has no symbol, would make the following case report two.
        registry.remove(c.linkage);
        // Undoing swaps the two texts, so the replacement must not occur earlier in the file than
        // the place that was edited.
        if (!c.file.empty()) edit(c.file, c.to, c.from);
    }
}

// The text tables and the sounds copied next to the library, for cases that break one of them.
class AssetFilesCheckTest : public AssetCheckTest {
protected:
    // The base constructor has already set the paths, so only the tables and the manifest are
    // redirected here. The sounds are copied along with the manifest because sound() looks for
    // them beside it.
    AssetFilesCheckTest() {
        fs::copy(source() / "text", folder / "text");
        fs::copy(source() / "sounds", folder / "sounds");
        paths.textTables = folder / "text";
        paths.soundManifest = folder / "sounds/manifest.json";
    }

    fs::path table(const std::string& name) const { return paths.textTables / (name + ".txt"); }
    fs::path sound(const std::string& file) const { return paths.soundManifest.parent_path() / file; }
    // Binary mode keeps the byte-order mark and the CRLF line ends as they are, and some cases are
    // about exactly those bytes.
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text, so a replacement that contains the searched
        // text is not matched again. The searched text must not be empty, since it would match at
        // each position without end. Finding nothing is silent, unlike in edit.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    void editTable(const std::string& name, const std::function<void(std::string&)>& change) const {
        std::string bytes = bytesOf(table(name));
        change(bytes);
        write(table(name), bytes);
    }
    void replaceWithFolder(const fs::path& file) const {
        // The file has to go first, because a folder cannot be created under a name that a file
        // holds.
        fs::remove(file);
        fs::create_directory(file);
    }
    // One second of silence in the given format.
    void writeWav(const fs::path& file, int rate, int channels) const {
        WavFile wav;
        wav.sampleRate = rate;
        wav.channels = channels;
        // One value per channel and frame: 44100 Hz in stereo gives 88200 values.
        wav.samples.assign(static_cast<std::size_t>(rate * channels), 0.0f);
        std::string error;
        ASSERT_TRUE(wav.write(file.string(), error)) << error;
    }

    // What the game asks of two tables.
    const std::vector<TextTableCheck::Table> tables = {
        {"LocalizationGAMETITLE_EN", {"IDS_TR_PLAY", "IDS_TR_NEXT", "IDS_TR_OK"}},
        {"LocKELVARO_FR", {"IDS_TR_MORE_GAMES"}}};
};

TEST_F(AssetFilesCheckTest, TheLandedTablesAndSoundsPass) {
    auto found = AssetCheck::problems(paths, registry, tables);
    EXPECT_TRUE(found.empty()) << found.front();
}

// Each case breaks one copied file; the check then reports exactly the problems listed.
TEST_F(AssetFilesCheckTest, EachBrokenTableOrSoundIsReportedWithItsFile) {
    const std::string en = "LocalizationGAMETITLE_EN";
    struct Case {
        std::string what;
        std::function<void()> breakIt;
        fs::path file;                  // the problems begin with this path ("" for no check)
        std::vector<std::string> says;  // one entry per problem
    };
    // The byte numbers in the messages count from 0 and include the three-byte mark. Bytes
    // inserted at offset 3 are therefore reported as byte 3: C3 opens a two-byte sequence, and the
    // bracket after it cannot continue one. The random bytes already fail at byte 0, as 93 cannot
    // begin a character; their length is passed explicitly because they contain a zero byte.
    const Case cases[] = {
        {"a table that is missing",
         [&] { fs::remove(table(en)); },
         "",
         {"text table \"LocalizationGAMETITLE_EN\" that the game needs is missing: " + table(en).string()}},
        {"a table that is a folder",
         [&] { replaceWithFolder(table(en)); },
         table(en),
         {"is a folder, not a text table"}},
        {"random bytes",
         [&] { write(table(en), std::string("\x93\xF1q\x00\xC3(\xFF", 7)); },
         table(en),
         {"does not begin with the UTF-8 byte-order mark", "is not UTF-8 (byte 0)"}},
        {"a table saved as UTF-16",
         [&] {
             std::string wide = "\xFF\xFE";
             for (char c : bytesOf(table("LocKELVARO_FR"))) wide += std::string{c, '\0'};
             write(table(en), wide);
         },
         table(en),
         {"is UTF-16"}},
        {"no byte-order mark",
         [&] { editTable(en, [](std::string& t) { t.erase(0, 3); }); },
         table(en),
         {"does not begin with the UTF-8 byte-order mark"}},
        {"bytes that are not UTF-8 after the mark",
         [&] { editTable(en, [](std::string& t) { t.insert(3, "\xC3("); }); },
         table(en),
         {"is not UTF-8 (byte 3)"}},
        {"the closing line lost",
         [&] {
             editTable(en, [](std::string& t) {
                 replaceAll(t, "// end of document DO NOT REMOVE THAT LINE\r\n", "");
             });
         },
         table(en),
         {"does not end with the line \"// end of document DO NOT REMOVE THAT LINE\""}},
        {"bare line feeds",
         [&] { editTable(en, [](std::string& t) { replaceAll(t, "\r\n", "\n"); }); },
         table(en),
         {"line 1 ends in a bare LF"}},
        {"a needed key missing and one without text",
         [&] {
             editTable(en, [](std::string& t) {
                 replaceAll(t, "IDS_TR_PLAY=", "IDS_TR_PLAY_X=");
                 // The searched text is 10 characters long, so at is where the value starts.
                 // Erasing up to the carriage return leaves the key with an empty value and its
                 // line end intact. Together with the renamed IDS_TR_PLAY that makes two keys,
                 // while IDS_TR_NEXT keeps its text.
                 const auto at = t.find("IDS_TR_OK=") + 10;
                 t.erase(at, t.find('\r', at) - at);
             });
         },
         table(en),
         {"2 keys the game needs have no text: IDS_TR_PLAY, IDS_TR_OK"}},
        {"the sound manifest is a folder",
         [&] { replaceWithFolder(paths.soundManifest); },
         "",
         {"the sound manifest " + paths.soundManifest.string() + " is a folder, not a file"}},
        {"a folder named like a sound file",
         [&] { replaceWithFolder(sound("btns.wav")); },
         "",
         {"sound \"btns\": " + sound("btns.wav").string() + " is a folder, not a sound file"}},
        {"a sound file that is missing",
         [&] { fs::remove(sound("btns.wav")); },
         "",
         {"sound \"btns\" has no file: " + sound("btns.wav").string()}},
        {"a sound file that is no WAV",
         [&] { write(sound("btns.wav"), "ID3\x04 not a wave"); },
         "",
         {"sound \"btns\": " + sound("btns.wav").string() +
          " is not a readable WAV file: not a RIFF/WAVE file"}},
        {"a sound in another format",
         [&] { writeWav(sound("btns.wav"), 44100, 2); },
         "",
         {"sound \"btns\": " + sound("btns.wav").string() +
          " has 44100 Hz and 2 channel(s); the game's sounds are 22050 Hz mono"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir saved;
        // Taken before the case breaks anything, since these breaks delete or overwrite files and
        // cannot be undone by a reverse edit.
        fs::copy(folder.path(), saved.path(), fs::copy_options::recursive);
        c.breakIt();
        auto found = AssetCheck::problems(paths, registry, tables);
        // Equal sizes are required before the loop below uses one index for both lists. The order
        // of the expected texts counts too.
        ASSERT_EQ(found.size(), c.says.size())
            << (found.empty() ? "no problem" : found[0] + "\n" + found.back());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const std::string at = c.file.empty() ? "" : c.file.string() + ": ";
            EXPECT_EQ(found[i].rfind(at, 0), 0u) << found[i];
            EXPECT_NE(found[i].find(c.says[i]), std::string::npos) << found[i];
        }
        // Emptied first because the copy refuses to overwrite existing files, and a folder
        // standing in for a file would otherwise remain.
        fs::remove_all(folder.path());
        fs::copy(saved.path(), folder.path(), fs::copy_options::recursive);
    }
}

// Opening a FIFO for reading normally blocks until something opens it for writing, so a check that
// simply opened the manifest would hang the test run. The call therefore goes through
// returnsWithinCap, and its result is looked at only after that has succeeded.
TEST_F(AssetFilesCheckTest, ASoundManifestThatIsAFifoIsReportedWithoutWaitingOnIt) {
    fs::remove(paths.soundManifest);
    putInPlace(NotAFile::Fifo, paths.soundManifest, 0);
    std::vector<std::string> found;
    ASSERT_TRUE(returnsWithinCap(paths.soundManifest,
                                 [&] { found = AssetCheck::problems(paths, registry, tables); }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("cannot read the sound manifest " + paths.soundManifest.string()),
              std::string::npos)
        << found[0];
}

}  // namespace
}  // namespace tov::test
