#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace tov::test {

// A fresh folder per test, removed afterwards, with paths as text and small file helpers.
class TempFolder {
public:
    const std::filesystem::path& path() const { return _dir.path(); }
    std::string operator/(const std::string& name) const { return (_dir / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        putBytes(_dir / name, text);
        return (_dir / name).string();
    }
    static std::string read(const std::string& path) { return bytesOf(path); }
    // Names of the entries directly in a folder, sorted.
    static std::string listing(const std::string& folder) {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            names.insert(entry.path().filename().string());
        }
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
        return out;
    }

private:
    TempDir _dir;
};

}  // namespace tov::test
