#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/render/BitmapData.h"

namespace tov {

// Decodes images on one worker thread and delivers each result on the main thread through
// Scheduler::post, in submission order. A failed decode delivers null (the error is logged).
// Destroying the decoder drops the jobs not yet started; their callbacks never run. The
// scheduler must outlive the decoder.
class AsyncImageDecoder {
public:
    using Done = std::function<void(std::shared_ptr<BitmapData>)>;

    explicit AsyncImageDecoder(Scheduler& scheduler = Scheduler::current());
    ~AsyncImageDecoder();
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    void decode(std::vector<std::uint8_t> bytes, std::string source, Done done);
    // Blocks until every submitted job has been decoded and posted (shutdown and tests).
    void waitIdle();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        std::string source;
        Done done;
    };

    void run();

    Scheduler& _scheduler;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace tov
