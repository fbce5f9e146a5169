#pragma once
#include <cstddef>
#include <memory>

namespace tov::test {

// Counts the blocks it has handed out and not taken back. With std::allocate_shared it shows
// whether a shared object's memory (allocated with its count) has gone back: only when no weak
// pointer to it is left either.
template <class T>
struct CountingAllocator {
    using value_type = T;
    explicit CountingAllocator(int* live) : live(live) {}
    template <class U>
    CountingAllocator(const CountingAllocator<U>& other) : live(other.live) {}
    T* allocate(std::size_t n) {
        ++*live;
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        --*live;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>& other) const {
        return live == other.live;
    }
    int* live;
};

}  // namespace tov::test
