#pragma once
#include <deque>

namespace tov {

// The scripted outcomes of a simulated network's loads: queued ones in order, then the default.
class SimulatedAdScript {
public:
    struct Load {
        enum class Result { Loads, Fails, RequestRefused };
        Result result = Result::Loads;
        // Reported with a failed load.
        int errorCode = 3;
        double delayMs = 200;
    };

    static Load loads(double delayMs = 200) { return Load{Load::Result::Loads, 0, delayMs}; }
    static Load fails(int errorCode, double delayMs = 200) {
        return Load{Load::Result::Fails, errorCode, delayMs};
    }
    // The request cannot be made at all: the load call itself says so.
    static Load refused() { return Load{Load::Result::RequestRefused, 0, 0}; }

    void queue(Load load) { _queued.push_back(load); }
    void setDefault(Load load) { _default = load; }
    Load next() {
        ++_count;
        if (_queued.empty()) return _default;
        Load load = _queued.front();
        _queued.pop_front();
        return load;
    }
    // Loads asked for so far.
    int count() const { return _count; }

private:
    std::deque<Load> _queued;
    Load _default;
    int _count = 0;
};

}  // namespace tov
