#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SdlSoundBackend.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/WavFile.h"
#include "platform/storage/FileLimits.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// A 16-bit mono sound of that many bytes in all, silent: a sparse file of any size.
void putSilence(const std::filesystem::path& file, std::size_t bytes) {
    std::string header = "RIFF0000WAVEfmt ";
    auto put = [&header](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) header.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    header += "data";
    put(static_cast<std::uint32_t>((bytes - 44) & ~std::size_t{1}), 4);
    test::putBytes(file, header);
    std::filesystem::resize_file(file, bytes);
}

void putManifest(const std::filesystem::path& file, std::size_t bytes) {
    test::putBytes(file, R"({"sounds": [{"name": "a", "file": "a.wav"}]})" + std::string(bytes - 45, ' '));
}

// Every reader of sound files, with what it gives for a file it cannot read.
struct SoundReader {
    const char* label;
    const char* file;
    std::size_t limit;
    void (*putReadable)(const std::filesystem::path&, std::size_t);
    // True when the reader took the file at path as unreadable.
    std::function<bool(const std::string& path, Scheduler&)> refuses;
};

std::ostream& operator<<(std::ostream& out, const SoundReader& reader) {
    return out << reader.label;
}

bool backendRefuses(SoundBackend& backend, const std::string& path) {
    std::string error;
    if (backend.load("a", path, error)) return false;
    EXPECT_NE(error.find("cannot read " + path), std::string::npos) << error;
    return true;
}

const SoundReader kReaders[] = {
    {"Manifest", "manifest.json", FileLimits::kSoundManifest, putManifest,
     [](const std::string& path, Scheduler&) { return SoundLibrary::load(path).size() == 0; }},
    {"WavFile", "BGM.wav", FileLimits::kSound, putSilence,
     [](const std::string& path, Scheduler&) {
         std::string error;
         return !WavFile::read(path, error);
     }},
    {"NullBackend", "BGM.wav", FileLimits::kSound, putSilence,
     [](const std::string& path, Scheduler& scheduler) {
         NullSoundBackend backend(scheduler);
         return backendRefuses(backend, path);
     }},
    {"SdlBackend", "BGM.wav", FileLimits::kSound, putSilence,
     [](const std::string& path, Scheduler& scheduler) {
         setenv("SDL_AUDIODRIVER", "dummy", 1);
         std::string error;
         auto backend = SdlSoundBackend::open(scheduler, error);
         EXPECT_TRUE(backend) << error;
         return backend && backendRefuses(*backend, path);
     }},
};

class SoundFileKindsTest : public ::testing::TestWithParam<std::tuple<SoundReader, test::NotAFile>> {
protected:
    test::TempDir dir;
    Scheduler scheduler;
};

// A folder or FIFO named like a sound file or the manifest, or one over its size limit, is
// refused with a reason: no exception, no wait, nothing read.
TEST_P(SoundFileKindsTest, IsRefusedWithoutWaitingOrThrowing) {
    Log::setEchoToStderr(false);
    const auto& reader = std::get<SoundReader>(GetParam());
    const auto kind = std::get<test::NotAFile>(GetParam());
    const auto file = dir / reader.file;
    if (kind == test::NotAFile::Oversized) {
        reader.putReadable(file, reader.limit + 2);
    } else {
        test::putInPlace(kind, file, reader.limit);
    }
    bool refused = false;
    ASSERT_TRUE(test::returnsWithinCap(file, [&] { refused = reader.refuses(file.string(), scheduler); }));
    EXPECT_TRUE(refused);
}

INSTANTIATE_TEST_SUITE_P(Readers, SoundFileKindsTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders), test::everyNotAFile()),
                         test::LabelAndKindName());

}  // namespace
}  // namespace tov
