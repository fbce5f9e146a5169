/*
 * Jobs go from decode() through a queue to run(), which decodes with the mutex released and posts
 * the callback to the scheduler. The mutex guards the queue and both flags; _wake signals new work
 * or the stop, _idle that nothing is queued or in hand.
 */
#include "platform/render/AsyncImageDecoder.h"

#include "platform/render/ImageDecoder.h"

namespace tov {

AsyncImageDecoder::AsyncImageDecoder(Scheduler& scheduler) : _scheduler(scheduler) {}

AsyncImageDecoder::~AsyncImageDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    // A job already taken is still decoded and its callback posted before the thread ends.
    if (_worker.joinable()) _worker.join();
}

void AsyncImageDecoder::decode(std::vector<std::uint8_t> bytes, std::string source, Done done) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(Job{std::move(bytes), std::move(source), std::move(done)});
        // Started on first use so decoders that never decode cost no thread.
        if (!_worker.joinable()) _worker = std::thread([this] { run(); });
    }
    _wake.notify_one();
}

void AsyncImageDecoder::waitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void AsyncImageDecoder::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set before the unlock, or waitIdle() would take the empty queue for finished work while
        // the last image is being decoded.
        _busy = true;
        lock.unlock();
        std::shared_ptr<BitmapData> bitmap = ImageDecoder::decode(job.bytes, job.source);
        _scheduler.post([done = std::move(job.done), bitmap = std::move(bitmap)] {
            if (done) done(bitmap);
        });
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

}  // namespace tov
