/*
 * Drives the show page by pointer and clock through its entrance, its buttons and the three ways
 * on from it: save, print and replay. The fixture puts a held save dialog in place and, where a
 * test prints, a job maker; both can answer late, so a test can look at the page while it is busy
 * and then call expectUsable. A few tests use the desktop's own save dialog and print jobs on
 * temporary folders instead. The dialog and the maker are global settings that refer to objects of
 * the test, so TearDown clears them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "DressUpFixture.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Shape.h"
#include "platform/device/CupsPrintJob.h"
#include "platform/device/DesktopSaveDialog.h"
#include "platform/device/PdfFilePrintJob.h"
#include "platform/render/ArtCache.h"
#include "platform/render/BitmapData.h"
#include "platform/render/JpegCodec.h"
#include "stages/ScenePicture.h"
#include "stages/UIShowPage.h"
#include "tests/device/TempFolder.h"

namespace tov {
namespace {

// Keeps what it is handed and answers only when told.
class HeldSaveDialog : public SaveDialog {
public:
    struct Call {
        std::vector<std::uint8_t> bytes;
        std::string name;
        Done done;
    };
    void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override {
        calls.push_back({std::move(bytes), proposedName, std::move(done)});
    }
    // Answers the latest save, so at least one must have been made.
    void answer(SaveDialog::Result result) { calls.back().done(result); }
    std::vector<Call> calls;
};

// A print job on paper 523 points wide that notes what it is given and answers kAnswerMs later.
constexpr double kAnswerMs = 200;
// Lives in the fixture rather than in the job, because the page owns the job and the notes are
// read after the print is over.
struct PrintLog {
    int jobs = 0;
    // The root's scale at the moment the page is added; by the time a test can look, the root is
    // back at 1.
    double rootScaleAtPage = 0;
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    double pixelsPerPoint = 0;
    bool sent = false;
};

// Holds the log and the root by reference, so both must outlive it. takesPage false makes addPage
// refuse the bitmap.
class NotedPrintJob : public PrintJob {
public:
    NotedPrintJob(PrintLog& log, const DisplayObject& root, bool takesPage, std::optional<Result> answer)
        : _log(log), _root(root), _takesPage(takesPage), _answer(std::move(answer)) {
        ++_log.jobs;
    }
    double pageWidth() const override { return 523; }
    double pageHeight() const override { return 770; }
    bool addPage(const PageBitmap& bitmap, double pixelsPerPoint) override {
        _log.rootScaleAtPage = _root.scaleX();
        _log.pageWidthPx = bitmap.width;
        _log.pageHeightPx = bitmap.height;
        _log.pixelsPerPoint = pixelsPerPoint;
        return _takesPage;
    }
    void send(Done done) override {
        _log.sent = true;
        // Captures copies of done and the answer but not the job itself, so the timer can still
        // fire after the job is gone. Without an answer, done is never called.
        if (_answer) Scheduler::current().setTimeout(kAnswerMs, [done, answer = *_answer] { done(answer); });
    }

private:
    PrintLog& _log;
    const DisplayObject& _root;
    bool _takesPage;
    std::optional<Result> _answer;
};

// Process environment variables set (or, for none, unset) for as long as this lives.
class ProcessEnvironment {
public:
    using Value = std::optional<std::string>;
    // Each name should appear once: a repeat would save the value just set as if it were the old
    // one.
    ProcessEnvironment(std::initializer_list<std::pair<const char*, Value>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // Copied into a string before put runs, since setenv may invalidate the pointer that
            // getenv returned. An unset name is kept as nullopt, so the destructor unsets it again
            // instead of leaving it empty.
            _saved[name] = old ? Value(old) : std::nullopt;
            put(name, value);
        }
    }
    ~ProcessEnvironment() {
        for (const auto& [name, value] : _saved) put(name, value);
    }
    // A copy would put the old values back a second time, possibly over newer ones.
    ProcessEnvironment(const ProcessEnvironment&) = delete;
    ProcessEnvironment& operator=(const ProcessEnvironment&) = delete;

private:
    static void put(const std::string& name, const Value& value) {
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    std::map<std::string, Value> _saved;
};

class ShowPageTest : public test::DressUpFixture<UIShowPage> {
protected:
    void SetUp() override {
        SaveDialog::setCurrent(&dialog);
        openOnScene(UIShowPage::kLinkage);
    }
    // The dialog is a member of this fixture and the makers capture the fixture or locals of a
    // test, so neither may stay installed once the test ends.
    void TearDown() override {
        PrintJob::setMaker({});
        SaveDialog::setCurrent(nullptr);
    }
    // Runs past the delay and the slide, with 100 ms to spare. Tests that tap or hover call it
    // first, so that the buttons are at rest in their places.
    void slideIn() {
        harness.advanceMs(1000 * (UIShowPage::kDelaySeconds + UIShowPage::kSlideSeconds) + 100);
    }
    // The maker builds a new job for each print, so printed.jobs counts the prints that really
    // began.
    void printWith(bool takesPage, std::optional<PrintJob::Result> answer) {
        PrintJob::setMaker(
            [=, this] { return std::make_unique<NotedPrintJob>(printed, *root, takesPage, answer); });
    }
    // The page is usable again: in view, the root at scale 1, nothing under way.
    void expectUsable() {
        EXPECT_TRUE(page->visible());
        EXPECT_EQ(root->scaleX(), 1);
        EXPECT_EQ(root->scaleY(), 1);
        EXPECT_FALSE(page->busy());
    }

    HeldSaveDialog dialog;
    PrintLog printed;
};

TEST_F(ShowPageTest, SlidesUpFromBelowTheScreenOneSecondAfterItIsShown) {
    EXPECT_EQ(page->y(), UIShowPage::kBelowY);
    harness.advanceMs(950);
    EXPECT_EQ(page->y(), UIShowPage::kBelowY);
    // The clock now stands at 1300 ms, 0.3 s into the slide; the last step below takes it to 1700
    // ms, when the page must be at rest.
    harness.advanceMs(350);
    EXPECT_GT(page->y(), 0);
    EXPECT_LT(page->y(), UIShowPage::kBelowY / 2);  // the ease-out has covered most of the way
    harness.advanceMs(400);
    EXPECT_EQ(page->y(), 0);
}

class ShowButtonTest : public ShowPageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShowButtonTest, GlowsAndGrowsWhileThePointerIsOverIt) {
    slideIn();
    auto button = page->getChild<InteractiveObject>(GetParam());
    ASSERT_TRUE(button);
    Point at = harness.centreOf(*button);
    harness.pointerMove(at.x, at.y);
    harness.advanceFrames(1);
    ASSERT_EQ(button->filters().size(), 1u);
    const GlowFilter& glow = button->filters().front();
    EXPECT_EQ(glow.color, 0xFFFF00u);
    EXPECT_EQ(glow.alpha, 1);
    EXPECT_EQ(glow.blurX, 6);
    EXPECT_EQ(glow.blurY, 6);
    EXPECT_EQ(glow.strength, 10);
    EXPECT_DOUBLE_EQ(button->scaleX(), UIShowPage::kHoverScale);
    auto* sprite = dynamic_cast<Sprite*>(button.get());
    EXPECT_TRUE(sprite && sprite->buttonMode() && sprite->useHandCursor());
    // A point away from the button, to show that the glow and the growth are both undone when the
    // pointer leaves.
    harness.pointerMove(640, 300);
    harness.advanceFrames(1);
    EXPECT_TRUE(button->filters().empty());
    EXPECT_EQ(button->scaleX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShowButtonTest,
                         ::testing::Values("replayBtn", "saveBtn", "printBtn", "moreBtn"));

class SavedPictureTest : public ShowPageTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SavedPictureTest, Is700By550WhateverTheWindowAndShowsNothingOfThePage) {
    slideIn();
    // Something of the page's own over the part of the scene that is saved.
    auto marker = std::make_shared<Shape>();
    marker->graphics().beginFill(0xFF0000);
    marker->graphics().drawRect(100, 100, 80, 80);
    marker->graphics().endFill();
    page->addChild(marker);
    // Proves that the marker covers this point in an ordinary capture. Without it, its absence
    // from the saved picture could simply mean that it was never drawn there.
    ASSERT_EQ(ScenePicture::capture(*root)->getPixel32(140, 140), 0xFFFF0000u);  // as the screen shows it

    // The window is resized before the tap, yet the saved size must stay 700 by 550.
    harness.setOutputSize(GetParam().first, GetParam().second);
    tapAt("saveBtn");
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].name, "Tovaleen.jpg");
    EXPECT_TRUE(page->visible());
    const std::vector<std::uint8_t>& jpeg = dialog.calls[0].bytes;
    ASSERT_TRUE(JpegCodec::looksLikeJpeg(jpeg));
    // In a JFIF file the start marker, the APP0 marker and the segment length take two bytes each,
    // so the identifier begins at byte 6.
    EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF");
    auto picture = JpegCodec::decode(jpeg, "saved picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 700);
    EXPECT_EQ(picture->height(), 550);
    std::uint32_t at = picture->getPixel32(140, 140);
    // JPEG is lossy, so the test is for any strong red, not for the marker's exact colour.
    EXPECT_FALSE((at >> 16 & 0xFF) > 200 && (at >> 8 & 0xFF) < 80 && (at & 0xFF) < 80) << std::hex << at;
    // The scene itself is there: the room's wall, not the white the bitmap starts as.
    EXPECT_NE(picture->getPixel32(600, 60) & 0xFFFFFF, 0xFFFFFFu);
    dialog.answer({true, "/somewhere/Tovaleen.jpg", ""});
    expectUsable();
}

INSTANTIATE_TEST_SUITE_P(Windows, SavedPictureTest,
                         ::testing::Values(std::pair{1280, 768}, std::pair{1920, 1080}, std::pair{800, 480}));

TEST_F(ShowPageTest, ASaveOrPrintWhileOneIsUnderWayIsIgnored) {
    slideIn();
    printWith(true, PrintJob::Result{true, ""});
    // The held dialog does not answer, so the page stays busy and the two taps that follow must be
    // turned away.
    tapAt("saveBtn");
    tapAt("saveBtn");
    tapAt("printBtn");
    EXPECT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(printed.jobs, 0);
    EXPECT_TRUE(harness.log().contains("[Show] save tapped while a picture is on its way: ignored"));
    EXPECT_TRUE(harness.log().contains("[Show] print tapped while a picture is on its way: ignored"));
    // A cancelled save is an answer too, and it must free the page just as a finished one does.
    dialog.answer({false, "", "cancelled"});
    EXPECT_TRUE(harness.log().contains("[Show] the picture was not saved: cancelled"));
    {
        SCOPED_TRACE("after the save");
        expectUsable();
    }

    // The same the other way round: the job answers only after kAnswerMs, so a save tapped before
    // then must not reach the dialog.
    tapAt("printBtn");
    tapAt("saveBtn");
    EXPECT_EQ(printed.jobs, 1);
    EXPECT_EQ(dialog.calls.size(), 1u);
    harness.advanceMs(kAnswerMs);
    {
        SCOPED_TRACE("after the print");
        expectUsable();
    }
    tapAt("saveBtn");
    EXPECT_EQ(dialog.calls.size(), 2u);
}

TEST_F(ShowPageTest, ReplayResetsTheRecordAndHandsOverOnce) {
    slideIn();
    // Differs from the starting record in most places, so the reset shows.
    GameData::TPL_DATA = {0, 2, 3, 4, 1, 2, 3, 4, 1};
    tapAt("replayBtn");
    EXPECT_EQ(GameData::TPL_DATA, GameData::recordDatas);
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"start", 1, 1}}));
    // A second tap, with the card over the page or out of the way, does nothing.
    tapAt("replayBtn");
    // With the card hidden the tap is no longer covered by it, so the page itself has to refuse
    // the second replay.
    root->card().setVisible(false);
    // A second reset would put this back to 1. Changing it also shows that TPL_DATA is a copy:
    // recordDatas must still hold its own values at the end.
    GameData::TPL_DATA[1] = 4;
    tapAt("replayBtn");
    EXPECT_EQ(root->card().handovers().size(), 1u);
    EXPECT_EQ(GameData::TPL_DATA[1], 4);
    EXPECT_EQ(GameData::recordDatas, (GameData::Record{0, 1, 1, 1, 0, 0, 0, 0, 0}));
}

struct PrintCase {
    const char* what;
    bool takesPage;
    // None means that the job never replies, which suits the refused page and the job that cannot
    // be made.
    std::optional<PrintJob::Result> answer;
    bool throws;
    const char* logged;
};

class PrintFailureTest : public ShowPageTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintFailureTest, LeavesTheRootAtScaleOneAndThePageInView) {
    slideIn();
    const PrintCase& c = GetParam();
    if (c.throws) {
        PrintJob::setMaker(
            []() -> std::unique_ptr<PrintJob> { throw std::runtime_error("no print system"); });
    } else {
        printWith(c.takesPage, c.answer);
    }
    tapAt("printBtn");
    EXPECT_TRUE(page->visible());
    EXPECT_EQ(root->scaleX(), 1);
    // Lets the jobs that answer do so; the refused page and the throwing maker have no reply to
    // wait for.
    harness.advanceMs(kAnswerMs);
    expectUsable();
    EXPECT_TRUE(harness.log().contains(c.logged)) << c.what;
    if (!c.throws) {
        // Paper width over stage width, about 0.409. The throwing case is left out because no job
        // was made to note a scale.
        EXPECT_DOUBLE_EQ(printed.rootScaleAtPage, 523.0 / 1280);  // scaled only while printing
    }
    EXPECT_FALSE(page->lastPrint().ok);
}

// The cases are named by index because their descriptions contain spaces, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFailureTest,
    ::testing::Values(PrintCase{"the page is refused", false, std::nullopt, false,
                                "[Show] print failed: the page could not be made"},
                      PrintCase{"no printer", true, PrintJob::Result{false, "no printer"}, false,
                                "[Show] print failed: no printer"},
                      PrintCase{"the player cancels", true, PrintJob::Result{false, "cancelled"}, false,
                                "[Show] print failed: cancelled"},
                      PrintCase{"the job cannot be made", true, std::nullopt, true,
                                "[Show] print failed: no print system"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The desktop's own job against a print system that is not there (CUPS_SERVER names a socket that
// does not exist, no printer is named): the page is usable again and the spool folder left empty.
TEST_F(ShowPageTest, WithoutAPrinterTheDesktopsJobFailsAndThePageIsUsable) {
    slideIn();
    test::TempFolder dir;
    ProcessEnvironment env{{"CUPS_SERVER", dir / "no-cups.sock"},
                           {"HOME", dir / "home"},  // no lpoptions of the machine's user
                           {"LPDEST", std::nullopt},
                           {"PRINTER", std::nullopt}};
    // Only a look at a job the page owns. It is used before the next frame runs, since the page
    // may let the job go once it has the answer.
    CupsPrintJob* job = nullptr;
    PrintJob::setMaker([&] {
        auto made = std::make_unique<CupsPrintJob>("Tovaleen", [](const char*) { return std::string(); });
        made->setSpoolFolder(dir.path().string());
        job = made.get();
        return made;
    });
    tapAt("printBtn");
    ASSERT_NE(job, nullptr);
    // Waits for the job's own work to end; the frame after it lets the result reach the page.
    job->wait();
    harness.advanceFrames(1);
    expectUsable();
    EXPECT_EQ(page->lastPrint().error, "no printer");
    EXPECT_TRUE(harness.log().contains("[Show] print failed: no printer"));
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "");
}

TEST_F(ShowPageTest, PrintsOnePageOfTheSavedPartScaledToThePaperWidth) {
    slideIn();
    test::TempFolder dir;
    const std::string pdf = dir / PdfFilePrintJob::kFileName;
    PrintJob::setMaker([&dir] { return std::make_unique<PdfFilePrintJob>(dir.path().string()); });
    tapAt("printBtn");
    harness.advanceFrames(2);
    expectUsable();
    ASSERT_TRUE(page->lastPrint().ok) << page->lastPrint().error;

    std::string text = test::TempFolder::read(pdf);
    auto count = [&](const std::regex& re) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), re), {});
    };
    // The [^s] leaves out /Type /Pages, the node of the page tree, so only real pages are counted.
    EXPECT_EQ(count(std::regex(R"(/Type\s*/Page[^s])")), 1);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(text, size, std::regex(R"(/Width (\d+)\s*/Height (\d+))")));
    const double width = std::stod(size[1]);
    const double height = std::stod(size[2]);
    EXPECT_NEAR(width / height, 700.0 / 550.0, 0.01);
    // 700 stage points at the paper's width / 1280, UIShowPage::kPrintPixelsPerPoint pixels a point.
    const double paperWidth = CupsPrintJob::localePaperSize().first - 2 * CupsPrintJob::kMarginPt;
    EXPECT_NEAR(width, std::ceil(700 * paperWidth / 1280 * UIShowPage::kPrintPixelsPerPoint), 1);
}

TEST_F(ShowPageTest, APrintedPageIsTheSavedPartAtThePapersScale) {
    slideIn();
    printWith(true, PrintJob::Result{true, ""});
    tapAt("printBtn");
    harness.advanceMs(kAnswerMs);
    EXPECT_TRUE(page->lastPrint().ok);
    EXPECT_EQ(printed.pixelsPerPoint, UIShowPage::kPrintPixelsPerPoint);
    // Part pixels are rounded up: 700 * 523 / 1280 * 4 is 1144.06, which gives 1145, and the
    // height, 898.91, gives 899.
    EXPECT_EQ(printed.pageWidthPx, static_cast<int>(std::ceil(700 * 523.0 / 1280 * 4)));
    EXPECT_EQ(printed.pageHeightPx, static_cast<int>(std::ceil(550 * 523.0 / 1280 * 4)));
    expectUsable();
}

// The saved and printed pictures draw the scene at scales no screen shows: their rasters are not
// kept in the art cache, where they would push out the screen's own.
TEST_F(ShowPageTest, PicturesLeaveTheArtCacheAsTheScreenFilledIt) {
    slideIn();
    ArtCache& cache = ArtCache::shared();
    // Starts from an empty cache, so the counts taken below come only from the screen's drawing
    // and the hit masks.
    cache.clear();
    BitmapData screen(1280, 768, false, 0xFFFFFFFF);
    screen.draw(*root);  // the screen's art at its own scale, through the shared cache
    for (const char* button : {"printBtn", "saveBtn"}) {  // their hit masks, kept as any screen's
        Point p = harness.centreOf(*child<DisplayObject>(button));
        harness.pointerMove(p.x, p.y);
    }
    const std::size_t rasters = cache.size(), bytes = cache.bytes();
    ASSERT_GT(rasters, 0u) << "the screen draws its art through the shared cache";
    // Must grow while the pictures are made. Otherwise the size checks at the end could pass
    // merely because nothing was drawn at a new scale.
    const std::uint64_t misses = cache.misses();
    printWith(true, PrintJob::Result{true, ""});
    tapAt("printBtn");
    harness.advanceMs(kAnswerMs);
    tapAt("saveBtn");
    ASSERT_EQ(dialog.calls.size(), 1u);
    dialog.answer({true, "/somewhere/Tovaleen.jpg", ""});
    EXPECT_TRUE(page->lastPrint().ok);
    EXPECT_GT(cache.misses(), misses) << "the pictures' scales were rasterised";
    EXPECT_LE(cache.size(), rasters);
    EXPECT_LE(cache.bytes(), bytes);
}

// Saving into a folder on disk, as with --save-dir.
class ShowPageFolderTest : public ShowPageTest {
protected:
    // The base SetUp installs the held dialog, so the desktop one has to be set after it. The base
    // TearDown clears whichever is current.
    void SetUp() override {
        ShowPageTest::SetUp();
        SaveDialog::setCurrent(&desktop);
        slideIn();
    }
    SaveDialog::Result saveOnce() {
        tapAt("saveBtn");
        desktop.wait();
        // Once the dialog's work is done, the answer still has to reach the page through the frame
        // loop; 30 frames is the limit for that.
        harness.advanceUntil([&] { return !page->busy(); }, 30);
        EXPECT_FALSE(page->busy());
        return page->lastSave();
    }

    test::TempFolder dir;
    DesktopSaveDialog desktop{[](const char*) { return std::string(); }};
};

TEST_F(ShowPageFolderTest, AMissingFolderIsMadeAndAnEarlierPictureKept) {
    desktop.setTargetFolder(dir / "new/pictures");
    EXPECT_TRUE(saveOnce().ok);
    EXPECT_TRUE(saveOnce().ok);
    // The second save takes a numbered name instead of replacing the first. It is listed first
    // because '-' sorts before '.'.
    EXPECT_EQ(test::TempFolder::listing(dir / "new/pictures"), "Tovaleen-1.jpg,Tovaleen.jpg");
    expectUsable();
}

TEST_F(ShowPageFolderTest, AFolderThatCannotBeWrittenIsLoggedAndLeavesNothingBehind) {
    // A plain file in the place of a parent folder makes it impossible to create blocked/pictures,
    // for the superuser as well.
    dir.write("blocked", "a file where the folder should be");
    std::filesystem::create_directories(dir / "locked");
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::vector<std::string> folders{dir / "blocked/pictures"};
    if (::geteuid() != 0) folders.push_back(dir / "locked");  // the superuser writes anyway
    for (const auto& folder : folders) {
        desktop.setTargetFolder(folder);
        SaveDialog::Result result = saveOnce();
        EXPECT_FALSE(result.ok) << folder;
        EXPECT_TRUE(harness.log().contains("[Platform] save failed: ")) << folder;
        expectUsable();
    }
    EXPECT_EQ(test::TempFolder::listing(dir / "locked"), "");
    // Only the two entries made above may remain, so a failed save leaves no partly written file
    // beside them.
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "blocked,locked");
    // Gives back full rights before the temporary folder is cleared away.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tov
