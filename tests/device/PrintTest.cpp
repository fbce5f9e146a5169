/*
 * Exercises the path from a bitmap in memory to a printed page: pictures become PDF pages, and a
 * print job then writes the PDF into a folder or hands it to CUPS. The PDFs are checked as raw
 * text by counting regex matches, so the tests need no PDF reader. Both job fixtures make their
 * own Scheduler the current one, and a job's result arrives through it after send() has returned,
 * which the two sent() helpers check. The CUPS fixture also changes environment variables of the
 * process and puts them back in TearDown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/device/CupsPrintJob.h"
#include "platform/device/PdfDocument.h"
#include "platform/device/PdfFilePrintJob.h"
#include "tests/device/TempFolder.h"

namespace tov {
namespace {

// Premultiplied ARGB32 rows with padding at each row's end.
struct TestBitmap {
    int width;
    int height;
    // Bytes from the start of one row to the start of the next, padding included: 700 pixels with
    // 8 bytes of padding give 2808.
    int stride;
    std::vector<std::uint8_t> pixels;

    // The buffer is filled with 0xAB first, so the padding keeps a value that the pixel loop does
    // not write there. Red rises with x and green with y, so neighbouring areas differ: at width
    // 700 the last column gets 699 * 255 / 700 = 254. Alpha is 255 throughout, which makes
    // premultiplied and plain colours equal.
    TestBitmap(int w, int h, int padding = 8) : width(w), height(h), stride(w * 4 + padding) {
        pixels.assign(static_cast<std::size_t>(stride) * h, 0xAB);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t argb = 0xFF000000u | (x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x40;
                // The row offset uses stride, not width * 4, or the rows would drift into the
                // padding. memcpy stores the 32-bit value in the machine's byte order without
                // needing an aligned address.
                std::memcpy(&pixels[static_cast<std::size_t>(y) * stride + x * 4], &argb, 4);
            }
        }
    }
    // The view points into pixels and owns nothing, so this TestBitmap has to outlive it.
    PageBitmap view() const { return PageBitmap{width, height, stride, pixels.data()}; }
};

// Counts matches that do not overlap. The {} is a default-constructed sregex_iterator, which
// serves as the end of the range.
int count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

TEST(PdfDocumentTest, PagesBecomeAPdfWithOneImageEach) {
    test::TempFolder dir;
    PdfDocument document(595.28, 841.89, 36);
    TestBitmap picture(700, 550);
    TestBitmap small(10, 10, 0);
    ASSERT_TRUE(document.addPage(picture.view()));
    // The second argument is a scale in pixels per point. It does not resample the picture: the
    // image is still expected as 10 by 10 pixels below.
    ASSERT_TRUE(document.addPage(small.view(), 2.0));
    // writeTo returns an error text, and an empty one means success.
    ASSERT_EQ(document.writeTo(dir / "out.pdf", "Tovaleen"), "");

    std::string pdf = test::TempFolder::read(dir / "out.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The [^s] keeps the page tree's /Type /Pages entry from being counted as a page.
    EXPECT_EQ(count(pdf, std::regex(R"(/Type\s*/Page[^s])")), 2);
    EXPECT_EQ(count(pdf, std::regex(R"(/MediaBox\s*\[\s*0 0 595\.28 841\.89\s*\])")), 2);
    EXPECT_EQ(count(pdf, std::regex(R"(/Subtype\s*/Image)")), 2);
    EXPECT_EQ(count(pdf, std::regex(R"(/Width 700\s*/Height 550)")), 1);
    EXPECT_EQ(count(pdf, std::regex(R"(/Width 10\s*/Height 10)")), 1);
}

TEST(PdfDocumentTest, MalformedBitmapsAreRefused) {
    TestBitmap good(4, 4);
    struct Case {
        const char* what;
        PageBitmap bitmap;
        double pixelsPerPoint;
    };
    // Each row breaks one rule and keeps the rest valid. Four pixels need 16 bytes, so a stride of
    // 15 is one short. The too wide row has a matching stride but just 4 by 4 pixels behind it, so
    // it has to be refused before its pixels are read. NaN compares false with everything, so a
    // plain test for scale <= 0 would let it through.
    const Case cases[] = {
        {"no pixels", PageBitmap{4, 4, 16, nullptr}, 1},
        {"zero width", PageBitmap{0, 4, 16, good.pixels.data()}, 1},
        {"negative height", PageBitmap{4, -1, 16, good.pixels.data()}, 1},
        {"stride shorter than a row", PageBitmap{4, 4, 15, good.pixels.data()}, 1},
        {"too wide",
         PageBitmap{PdfDocument::kMaxSide + 1, 1, (PdfDocument::kMaxSide + 1) * 4, good.pixels.data()}, 1},
        {"zero scale", good.view(), 0},
        {"negative scale", good.view(), -2},
        {"scale not a number", good.view(), std::nan("")},
    };
    // One document takes every bad bitmap in turn. The count of 0 and the good page accepted at
    // the end show that a refusal leaves neither a page nor a lasting error behind.
    PdfDocument document(100, 100);
    for (const auto& c : cases) EXPECT_FALSE(document.addPage(c.bitmap, c.pixelsPerPoint)) << c.what;
    EXPECT_EQ(document.pageCount(), 0);
    EXPECT_TRUE(document.addPage(good.view()));
}

TEST(PdfDocumentTest, AnUnwritablePathIsReported) {
    test::TempFolder dir;
    PdfDocument document(100, 100);
    TestBitmap good(4, 4);
    document.addPage(good.view());
    // The parent folders do not exist, and writeTo is expected to report that instead of creating
    // them.
    EXPECT_NE(document.writeTo(dir / "missing/folder/out.pdf", "x"), "");
}

TEST(PdfDocumentTest, InMemoryItIsTheSameDocument) {
    test::TempFolder dir;
    PdfDocument document(595.28, 841.89, 36);
    TestBitmap picture(70, 55);
    ASSERT_TRUE(document.addPage(picture.view()));
    ASSERT_TRUE(document.addPage(picture.view(), 2.0));
    std::vector<std::uint8_t> bytes{1, 2, 3};  // emptied first
    ASSERT_EQ(document.writeTo(bytes, "Tovaleen"), "");
    // The same document is written a second time, so the first writeTo must not use up its pages.
    ASSERT_EQ(document.writeTo(dir / "out.pdf", "Tovaleen"), "");
    const std::string inMemory(bytes.begin(), bytes.end());
    const std::string onDisk = test::TempFolder::read(dir / "out.pdf");
    // Had the three bytes put in beforehand survived, the text would not begin with the PDF
    // header.
    EXPECT_EQ(inMemory.substr(0, 5), "%PDF-");
    for (const char* pattern : {R"(/Type\s*/Page[^s])", R"(/Width 70\s*/Height 55)", R"(/Title)"})
        EXPECT_EQ(count(inMemory, std::regex(pattern)), count(onDisk, std::regex(pattern))) << pattern;
    // The two outputs need not match byte for byte. Equal counts of the key entries and sizes
    // within 200 bytes of each other are enough.
    EXPECT_NEAR(static_cast<double>(inMemory.size()), static_cast<double>(onDisk.size()), 200);
}

// Printing into files on the virtual clock.
class PdfFilePrintJobTest : public ::testing::Test {
protected:
    PdfFilePrintJobTest() { Log::setEchoToStderr(false); }
    void SetUp() override { Scheduler::setCurrent(&scheduler); }
    // The scheduler is a member of the fixture, so the global pointer is cleared before the object
    // goes away.
    void TearDown() override { Scheduler::setCurrent(nullptr); }

    // Sends the job and returns its single result. The callback appends to a local vector, so it
    // has to run before this method returns; advancing by 0 ms runs what is already due without
    // moving the clock. If no result came, the size check fails and an empty Result is returned,
    // since back() on an empty vector is undefined.
    PrintJob::Result sent(PrintJob& job) {
        std::vector<PrintJob::Result> results;
        job.send([&](const PrintJob::Result& r) { results.push_back(r); });
        EXPECT_TRUE(results.empty());  // never inside the call
        scheduler.advanceMs(0);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? PrintJob::Result{} : results.back();
    }

    Scheduler scheduler;
    test::TempFolder dir;
    TestBitmap picture{70, 55};
};

TEST_F(PdfFilePrintJobTest, EachPrintIsAFileOfItsOwnInTheFolder) {
    LogCapture log;
    // Each round makes a new job for the same folder. The first gets the plain name, and the
    // second finds it taken and gets the suffix -1.
    for (const char* name : {"Tovaleen-print.pdf", "Tovaleen-print-1.pdf"}) {
        PdfFilePrintJob job(dir.path().string());
        // The margin is taken off twice, once for each of the two opposite edges.
        EXPECT_EQ(job.pageWidth(), CupsPrintJob::localePaperSize().first - 2 * CupsPrintJob::kMarginPt);
        EXPECT_EQ(job.pageHeight(), CupsPrintJob::localePaperSize().second - 2 * CupsPrintJob::kMarginPt);
        ASSERT_TRUE(job.addPage(picture.view(), 2.0));
        const PrintJob::Result result = sent(job);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(job.path(), dir / name);
        EXPECT_TRUE(log.contains("[Platform] printed into " + (dir / name)));
        const std::string pdf = test::TempFolder::read(dir / name);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_EQ(count(pdf, std::regex(R"(/Width 70\s*/Height 55)")), 1);
    }
    // The suffixed name comes first because '-' sorts before '.' in ASCII.
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "Tovaleen-print-1.pdf,Tovaleen-print.pdf");
}

TEST_F(PdfFilePrintJobTest, AJobThatCannotPrintSaysWhyAndWritesNothing) {
    struct Case {
        const char* what;
        std::string folder;
        bool withPage;
        bool sentBefore;
        std::string error;  // "" for any
    };
    // A regular file sits where the third case needs a parent folder, so file/out cannot be
    // created.
    dir.write("file", "not a folder");
    const Case cases[] = {
        {"no page", dir / "out", false, false, "nothing to print"},
        {"sent twice", dir / "out", true, true, "the job has been sent already"},
        {"a folder under a file", dir / "file/out", true, false, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // the check below.
        LogCapture log;
        PdfFilePrintJob job(c.folder);
        if (c.withPage) {
            ASSERT_TRUE(job.addPage(picture.view())) << c.what;
        }
        if (c.sentBefore) {
            sent(job);
            // The first send has written its PDF by now. Removing the folder lets the final
            // exists() check show that the second send wrote nothing.
            std::filesystem::remove_all(c.folder);
            EXPECT_FALSE(job.addPage(picture.view())) << c.what << ": a sent job takes no more pages";
        }
        const PrintJob::Result result = sent(job);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        if (!c.error.empty()) {
            EXPECT_EQ(result.error, c.error) << c.what;
        }
        EXPECT_TRUE(log.contains("[Platform] print failed: " + result.error)) << c.what;
        // For the case under a regular file, exists() returns false rather than throwing, because
        // a path component that is not a folder counts as not found.
        EXPECT_FALSE(std::filesystem::exists(c.folder)) << c.what;
    }
}

// Runs against a print system that is not there: CUPS_SERVER names a socket that does not exist.
class CupsPrintJobTest : public ::testing::Test {
protected:
    CupsPrintJobTest() { Log::setEchoToStderr(false); }

    Scheduler scheduler;
    test::TempFolder dir;
    // Variables as the job sees them through the lookup function from makeJob. They are separate
    // from the process environment that setProcessEnv changes.
    std::map<std::string, std::string> env;
    // Outlives a single send, so a test that sends more than once has to clear it in between, or
    // the checks in sent() fail.
    std::vector<PrintJob::Result> results;
    // The values from before the test, where nullopt records that the variable was not set at all.
    std::map<std::string, std::optional<std::string>> savedEnv;

    void SetUp() override {
        Scheduler::setCurrent(&scheduler);
        setProcessEnv("CUPS_SERVER", dir / "no-cups.sock");
        setProcessEnv("HOME", dir / "home");  // no lpoptions of the machine's user
        // CUPS takes a default printer from LPDEST or PRINTER, so both are removed to start
        // without one.
        setProcessEnv("LPDEST", std::nullopt);
        setProcessEnv("PRINTER", std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : savedEnv) {
            // A variable that was unset is unset again instead of being left as an empty string,
            // which programs can tell apart.
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
        Scheduler::setCurrent(nullptr);
    }
    void setProcessEnv(const std::string& name, std::optional<std::string> value) {
        // Just the first change of a name saves the old value. SetUp already unsets PRINTER, so
        // when a test sets it later, saving again would replace the machine's value with nullopt.
        if (!savedEnv.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied at once because a later setenv may invalidate the pointer that
            // getenv returned.
            savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    // The lookup reads env at the time of the call and gives an empty string for a missing name,
    // so a test can fill env before or after making the job. PDFs are spooled into the test's own
    // folder, where leftovers show up in a listing.
    std::unique_ptr<CupsPrintJob> makeJob() {
        auto job = std::make_unique<CupsPrintJob>("Tovaleen", [this](const char* name) {
            auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        });
        job->setSpoolFolder(dir.path().string());
        return job;
    }
    PrintJob::Result sent(CupsPrintJob& job) {
        job.send([this](const PrintJob::Result& r) { results.push_back(r); });
        EXPECT_TRUE(results.empty());  // never inside the call
        // wait() comes before the clock is advanced, so that the job's work is done when the
        // scheduler runs the callbacks that are due.
        job.wait();
        scheduler.advanceMs(0);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? PrintJob::Result{} : results.back();
    }
};

TEST_F(CupsPrintJobTest, WithoutAPrinterTheJobFailsAndLeavesNoFileBehind) {
    LogCapture log;
    auto job = makeJob();
    TestBitmap picture(700, 550);
    ASSERT_TRUE(job->addPage(picture.view(), 2.0));
    PrintJob::Result result = sent(*job);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no printer");
    EXPECT_TRUE(log.contains("[Platform] print failed: no printer"));
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "");
}

TEST_F(CupsPrintJobTest, AJobWithoutPagesOrSentTwiceFails) {
    auto job = makeJob();
    // Failing for want of pages still uses the job up: the page offered next is refused, and the
    // second send reports a repeat, not an empty job.
    EXPECT_EQ(sent(*job).error, "nothing to print");
    TestBitmap picture(8, 8);
    EXPECT_FALSE(job->addPage(picture.view()));  // a sent job takes no more pages
    results.clear();
    EXPECT_EQ(sent(*job).error, "the job has been sent already");
}

TEST_F(CupsPrintJobTest, ThePlayerConfirmsThePrinterFirst) {
    // A printer named by the environment needs no print server to be found; the submission then
    // fails for want of one.
    setProcessEnv("PRINTER", "Kitchen <b>Printer</b>");
    // The stand-in dialog keeps its arguments and a copy of the PDF waiting to be printed.
    std::string program = dir.write("bin/zenity", R"(#!/bin/sh
bin=$(dirname "$0")
printf '%s\n' "$@" > "$bin/argv.txt"
cp "$bin"/../tovaleen-print-*.pdf "$bin/seen.pdf"
exit $(cat "$bin/answer.txt")
)");
    ::chmod(program.c_str(), 0755);
    // The lookup's PATH holds just the script's folder, so the job finds this zenity and not one
    // installed on the machine. The PATH of the process stays as it was.
    env = {{"PATH", dir / "bin"}, {"DISPLAY", ":0"}};
    struct Case {
        const char* answer;
        const char* error;
    };
    // Exit status 1 counts as the player saying no, while another non-zero status such as 5 counts
    // as a broken dialog.
    const Case cases[] = {{"1", "cancelled"}, {"5", "the print dialog failed"}};
    for (const auto& c : cases) {
        dir.write("bin/answer.txt", c.answer);
        auto job = makeJob();
        TestBitmap picture(8, 8);
        job->addPage(picture.view());
        results.clear();
        EXPECT_EQ(sent(*job).error, c.error);
    }
    EXPECT_EQ(
        test::TempFolder::read(dir / "bin/argv.txt"),
        "--question\n--no-markup\n--title=Print\n--text=Print the picture on Kitchen <b>Printer</b>?\n");
    // This copy was made while the dialog was running, which shows that the PDF is complete before
    // the question is asked.
    std::string pdf = test::TempFolder::read(dir / "bin/seen.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(count(pdf, std::regex(R"(/Width 8\s*/Height 8)")), 1);

    // Status 0 confirms, so the job goes on to the submission. That fails without a server, and
    // the exact error text is left open.
    dir.write("bin/answer.txt", "0");
    auto job = makeJob();
    TestBitmap picture(8, 8);
    job->addPage(picture.view());
    results.clear();
    PrintJob::Result result = sent(*job);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(test::TempFolder::listing(dir.path().string()), "bin");  // the spooled PDF is gone
}

TEST_F(CupsPrintJobTest, PageSizeIsTheLocalesPaperLessTheMargins) {
    // LC_ALL takes precedence over LANG and the single locale categories, so the machine's own
    // settings do not matter here.
    setProcessEnv("LC_ALL", "C");  // the C locale's paper is A4
    auto [width, height] = CupsPrintJob::localePaperSize();
    // A4 is 210 by 297 mm, and at 72 points to 25.4 mm that is 595.28 by 841.89 points.
    EXPECT_NEAR(width, 595.28, 0.01);
    EXPECT_NEAR(height, 841.89, 0.01);
    auto job = makeJob();
    // 36 points come off at each edge, 72 in all, which leaves 523.28 by 769.89 points on A4.
    EXPECT_NEAR(job->pageWidth(), width - 72, 1e-9);
    EXPECT_NEAR(job->pageHeight(), height - 72, 1e-9);
}

}  // namespace
}  // namespace tov
