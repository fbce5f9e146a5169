/*
 * Sends each debug line to stderr, to an optional file opened for appending and to the registered
 * sinks, in that order. All settings live in one LogState behind one mutex. LogCapture is itself a
 * sink: it registers on construction and must unregister on destruction, because its callback
 * holds a pointer to it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace tov {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextHandle = 1;
    bool echo = true;
    std::unique_ptr<std::ofstream> file;
};

LogState& state() {
    // Built on first use, so static initialisers in other files can log too.
    static LogState s;
    return s;
}

void writeLine(std::string_view line, bool echo) {
    auto& s = state();
    std::map<int, Log::Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (echo && s.echo) {
            // The length is passed explicitly because a string_view need not end in a null.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
        if (s.file) {
            *s.file << line << '\n';
            s.file->flush();
        }
        // Sinks run from a copy once the lock is released. The mutex is not recursive, so a sink
        // that logs or adds or removes a sink would otherwise deadlock.
        sinks = s.sinks;
    }
    for (auto& [handle, sink] : sinks) sink(line);
}

}  // namespace

void Log::write(std::string_view line) {
    writeLine(line, true);
}

void Log::record(std::string_view line) {
    writeLine(line, false);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int handle = s.nextHandle++;
    s.sinks[handle] = std::move(sink);
    return handle;
}

void Log::removeSink(int handle) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

void Log::setEchoToStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

LogCapture::LogCapture() {
    _handle = Log::addSink([this](std::string_view line) { _lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(_handle);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tov
