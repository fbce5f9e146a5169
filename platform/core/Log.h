#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// The one debug log. Lines go to every sink (stderr and the log file by default;
// tests add a capture). Never log secrets or ids in the clear.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Like write, but not echoed to stderr: for a line the caller has just shown on the console.
    static void record(std::string_view line);
    // Returns a handle for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int handle);
    // Stderr output on or off (tests turn it off to keep output readable).
    static void setEchoToStderr(bool on);
    // Appends every line to this file as well ("" stops it).
    static void setFile(const std::string& path);
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(std::string_view fragment) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    int _handle;
};

}  // namespace tov
