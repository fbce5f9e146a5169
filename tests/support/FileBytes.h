#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tov::test {

// Plain stream I/O, independent of the code under test, to set up and inspect files.
inline void putBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tov::test
