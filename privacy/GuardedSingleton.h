#pragma once
#include <memory>
#include <stdexcept>

namespace tov {

// A single instance made only through init(). Constructing T any other way fails with
// "Instantiate with init() first"; instance() before init() fails with "Call init method first".
// dispose() lets the instance go (the end of a run, tests).
template <class T>
class GuardedSingleton {
public:
    static T& init() {
        if (!slot()) {
            permitted() = true;
            slot() = std::make_shared<T>();
        }
        return *slot();
    }
    static T& instance() {
        if (!slot()) throw std::logic_error("Call init method first");
        return *slot();
    }
    static std::shared_ptr<T> shared() { return slot(); }
    static bool exists() { return slot() != nullptr; }
    static void dispose() { slot().reset(); }

protected:
    GuardedSingleton() {
        if (!permitted()) throw std::logic_error("Instantiate with init() first");
        permitted() = false;
    }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static bool& permitted() {
        static bool flag = false;
        return flag;
    }
};

}  // namespace tov
