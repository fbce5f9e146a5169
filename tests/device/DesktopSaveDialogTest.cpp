/*
 * Checks where the desktop save dialog writes a picture, how it names it and what it reports back.
 * Depending on its set-up, a save goes to a fixed target folder, to the path chosen in an outside
 * dialog program, or to the user's pictures folder. The fixture gives the dialog a made-up
 * environment and a temporary folder, so these choices depend on the test and not on the machine.
 * Results arrive through the scheduler, so they are read only after the clock has been moved.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/device/DesktopSaveDialog.h"
#include "tests/device/TempFolder.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop's dialog program: it writes its arguments, one a line, to argv.txt
// beside itself, then answers with choice.txt if there is one and exits 0, else exits 1 (cancel).
constexpr const char* kFakeDialog = R"(#!/bin/sh
dir=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$dir/argv.txt"
if [ -f "$dir/choice.txt" ]; then cat "$dir/choice.txt"; exit 0; fi
exit 1
)";

// The members are built in the order they are declared, and that order matters: env takes its HOME
// from dir, and the dialog's lookup function reads env.
class DesktopSaveDialogTest : public ::testing::Test {
protected:
    DesktopSaveDialogTest() { Log::setEchoToStderr(false); }

    Scheduler scheduler;
    test::TempFolder dir;
    std::map<std::string, std::string> env{{"HOME", dir / "home"}};
    // The lookup goes to the map at each call, so a test can change the environment after the
    // dialog has been built. A name that isn't set reads as an empty string.
    DesktopSaveDialog dialog{[this](const char* name) {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    }};
    std::vector<SaveDialog::Result> results;
    // The data holds a zero byte and bytes above 0x7F, so a write that treats it as text or stops
    // at the zero is caught by the content checks.
    const std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};

    void SetUp() override { Scheduler::setCurrent(&scheduler); }
    void TearDown() override { Scheduler::setCurrent(nullptr); }

    void save(const std::string& name, std::vector<std::uint8_t> data) {
        dialog.save(std::move(data), name, [this](const SaveDialog::Result& r) { results.push_back(r); });
    }
    // Saves and lets the answer arrive.
    SaveDialog::Result saved(const std::string& name) {
        // Old results are cleared first, so the size check counts only the answer to this save.
        // wait() has to come before the clock moves: the dialog's work must be finished for its
        // answer to be waiting in the scheduler.
        results.clear();
        save(name, bytes);
        dialog.wait();
        scheduler.advanceMs(0);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The line below therefore has to cope with an empty list.
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? SaveDialog::Result{} : results.back();
    }
    // Built from a pair of iterators, so the zero byte doesn't cut the string short.
    std::string content() const { return std::string(bytes.begin(), bytes.end()); }

    void installFakeDialog(std::optional<std::string> choice) {
        std::string program = dir.write("bin/zenity", kFakeDialog);
        ::chmod(program.c_str(), 0755);
        // With no choice the file isn't written, and the script exits with 1, which stands for a
        // cancelled dialog.
        if (choice) dir.write("bin/choice.txt", *choice + "\n");
        // The fixture starts with neither PATH nor DISPLAY set, so tests that don't call this
        // function get no dialog program.
        env["PATH"] = "/usr/bin:" + (dir / "bin") + ":/bin";
        env["DISPLAY"] = ":0";
    }
};

TEST_F(DesktopSaveDialogTest, TargetFolderReceivesTheBytesUnderTheProposedName) {
    // Neither folder level exists yet, so the save has to create both.
    dialog.setTargetFolder(dir / "out/new");
    save("Tovaleen.jpg", bytes);
    EXPECT_TRUE(results.empty());  // never inside the call
    scheduler.advanceMs(0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].path, dir / "out/new/Tovaleen.jpg");
    EXPECT_EQ(test::TempFolder::read(dir / "out/new/Tovaleen.jpg"), content());
    EXPECT_EQ(test::TempFolder::listing(dir / "out/new"), "Tovaleen.jpg");  // no temporary file left
}

TEST_F(DesktopSaveDialogTest, AnEarlierPictureInTheTargetFolderIsKeptAndTheNewOneNumbered) {
    dialog.setTargetFolder(dir / "out");
    dir.write("out/Tovaleen.jpg", "older picture");
    SaveDialog::Result result = saved("Tovaleen.jpg");
    EXPECT_TRUE(result.ok) << result.error;
    // The number goes before the extension, so the new file keeps its type.
    EXPECT_EQ(result.path, dir / "out/Tovaleen-1.jpg");
    EXPECT_EQ(test::TempFolder::read(dir / "out/Tovaleen.jpg"), "older picture");
    EXPECT_EQ(test::TempFolder::read(dir / "out/Tovaleen-1.jpg"), content());
}

TEST_F(DesktopSaveDialogTest, NamesThatLeadElsewhereAreRefused) {
    dialog.setTargetFolder(dir / "out");
    // An empty name, the two dot names, and names with a folder part are all refused, even a
    // harmless-looking subfolder. Joined to the target, "../Tovaleen.jpg" would land beside the
    // folder it was meant for.
    for (const char* name : {"", ".", "..", "../Tovaleen.jpg", "pics/Tovaleen.jpg", "/tmp/Tovaleen.jpg"}) {
        SaveDialog::Result result = saved(name);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_FALSE(result.error.empty());
    }
    // The listing is of the parent of the target folder, so it would show a file that climbed out,
    // and also shows that a refused name doesn't even create the folder.
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "");
}

TEST_F(DesktopSaveDialogTest, WithoutADialogThePicturesFolderGetsNumberedNames) {
    LogCapture log;
    // The same name is saved three times. Each save finds the files left by those before it and
    // takes the next free number.
    for (const char* expected : {"Tovaleen.jpg", "Tovaleen-1.jpg", "Tovaleen-2.jpg"}) {
        SaveDialog::Result result = saved("Tovaleen.jpg");
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.path, dir / (std::string("home/Pictures/") + expected));
        EXPECT_EQ(test::TempFolder::read(result.path), content());
    }
    EXPECT_TRUE(log.contains("[Platform] saved " + (dir / "home/Pictures/Tovaleen-2.jpg")));
}

TEST_F(DesktopSaveDialogTest, PicturesFolderComesFromTheUserDirsFile) {
    struct Case {
        const char* line;
        std::string folder;
    };
    // $HOME is replaced by the value in the given environment and an absolute path is taken as it
    // is. A relative path or a commented-out line doesn't count, and the folder falls back to
    // Pictures under HOME.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", dir / "home/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
        {"XDG_PICTURES_DIR=relative", dir / "home/Pictures"},
        {"# XDG_PICTURES_DIR=\"/nowhere\"", dir / "home/Pictures"},
    };
    for (const auto& c : cases) {
        dir.write("home/.config/user-dirs.dirs",
                  std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.line + "\n");
        EXPECT_EQ(dialog.picturesFolder(), c.folder) << c.line;
    }
    // The file under home/.config is still there and would lead to Pictures, so getting Fotos
    // proves that XDG_CONFIG_HOME decides which file is read.
    env["XDG_CONFIG_HOME"] = dir / "config";
    dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(dialog.picturesFolder(), dir / "home/Fotos");
    // Without HOME there is no folder to fall back on: the lookup gives nothing, and a save
    // reports failure instead of picking a place.
    env.clear();
    EXPECT_EQ(dialog.picturesFolder(), std::nullopt);
    EXPECT_FALSE(saved("Tovaleen.jpg").ok);
}

TEST_F(DesktopSaveDialogTest, TheDialogGetsPlainArgumentsAndItsChoiceIsWritten) {
    std::string chosen = dir / "chosen/My picture.jpg";
    installFakeDialog(chosen);
    // The name is full of shell syntax. It has to reach the program as one literal argument; if a
    // shell ever saw it, the touch command would leave a file called pwned, which the last two
    // checks look for.
    const std::string name = "Tovaleen $(touch pwned) `id`;.jpg";
    SaveDialog::Result result = saved(name);
    ASSERT_TRUE(result.ok) << result.error;
    // The script's answer ends in a newline, which must be stripped before it is used as a path,
    // while the space inside the file name has to stay.
    EXPECT_EQ(result.path, chosen);
    EXPECT_EQ(test::TempFolder::read(chosen), content());
    EXPECT_EQ(test::TempFolder::read(dir / "bin/argv.txt"),
              "--file-selection\n--save\n--confirm-overwrite\n--title=Save the picture\n--filename=" +
                  (dir / "home/Pictures/") + name + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "bin/pwned"));
}

TEST_F(DesktopSaveDialogTest, CancellingTheDialogSavesNothing) {
    installFakeDialog(std::nullopt);
    SaveDialog::Result result = saved("Tovaleen.jpg");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cancelled");
    // The pictures folder is only proposed to the dialog, so it must not be created before the
    // user has agreed to save.
    EXPECT_FALSE(fs::exists(dir / "home/Pictures"));
}

TEST_F(DesktopSaveDialogTest, ADialogAnswerThatIsNoAbsolutePathFails) {
    // A relative answer would be resolved against the working directory of the process, so it is
    // refused, and the last check makes sure nothing was created there.
    installFakeDialog("relative/picture.jpg");
    SaveDialog::Result result = saved("Tovaleen.jpg");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DesktopSaveDialogTest, AFolderThatCannotBeMadeIsAReportedFailure) {
    LogCapture log;
    // A regular file takes the place of the parent folder, so creating the target below it fails
    // whatever rights the test runs with.
    dir.write("blocked", "a file where the folder should be");
    dialog.setTargetFolder(dir / "blocked/out");
    SaveDialog::Result result = saved("Tovaleen.jpg");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(log.contains("[Platform] save failed: "));
}

TEST(SaveDialogSlotTest, ADestroyedDialogLeavesItsSlot) {
    {
        // The slot holds a plain pointer to a dialog on the stack. The destructor has to clear it
        // at the end of this block, or current() would hand out a reference to a dead object.
        DesktopSaveDialog gone;
        SaveDialog::setCurrent(&gone);
        ASSERT_EQ(&SaveDialog::current(), &gone);
    }
    SaveDialog& now = SaveDialog::current();
    EXPECT_NE(dynamic_cast<DesktopSaveDialog*>(&now), nullptr) << "the desktop's own dialog takes over";
}

}  // namespace
}  // namespace tov
