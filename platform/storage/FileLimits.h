#pragma once
#include <cstddef>

#include "platform/storage/LengthPrefixedFile.h"

namespace tov {

// The most bytes the game reads from each kind of file. A file over its limit is unreadable,
// as a damaged one is, so that a huge or endless file can neither exhaust memory nor keep the
// start waiting. Each limit is far above what the game itself ever writes or ships there.
struct FileLimits {
    // A storage object holds a few settings and, for the consent record, the last popup script
    // (answers are cut at 1 MiB), which JSON escaping can grow up to six-fold.
    static constexpr std::size_t kStorageObject = 16u << 20;
    // The 2-byte count and the most text it can count.
    static constexpr std::size_t kLengthPrefixed = 2 + LengthPrefixedFile::kMaxBytes;
    // Packaged text tables are a few KB each.
    static constexpr std::size_t kTextTable = 1u << 20;
    // The sound manifest lists a few dozen sounds.
    static constexpr std::size_t kSoundManifest = 1u << 20;
    // A sound file: about six minutes of 16-bit stereo at 44.1 kHz (the longest asset, the music, is 16 s).
    static constexpr std::size_t kSound = 64u << 20;
    // One symbol library file or one SVG art file; the largest shipped is about 50 KB.
    static constexpr std::size_t kLibraryFile = 16u << 20;
    static constexpr std::size_t kArtFile = 16u << 20;
    // The desktop's own small files read by line: the user-dirs.dirs folder list and the
    // machine id are a few lines each.
    static constexpr std::size_t kDesktopFile = 64u << 10;
};

}  // namespace tov
