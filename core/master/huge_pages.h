#pragma once
// Memory for large buffers written once and then only read (a map file read whole, the arenas
// of a 200,000-row table): taken in huge pages where the system offers them, so that filling
// a fresh buffer of tens of megabytes costs a few dozen page faults instead of thousands.
#include <cstddef>
#include <future>
#include <memory>
#include <new>

inline constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;

struct HugePagesFree {
    void operator()(char* p) const;
};
using HugePagesBuffer = std::unique_ptr<char, HugePagesFree>;

// Null when there is no memory. A size of whole huge pages is aligned to a huge page and
// asked for in huge pages; any other size is plain memory.
HugePagesBuffer allocateHugePages(std::size_t size);
// The size rounded up to whole huge pages.
std::size_t wholeHugePages(std::size_t size);

// Has the system back [p, p + size) with memory now, on a thread of its own and from the end
// backwards, so that the thread that fills it (from the beginning, later or at once) does not
// wait for each fresh page to be zeroed on first touch, or only for the pages before the two meet.
// What the memory holds is never changed, whatever the filling thread writes meanwhile. The
// future is done when the pages are in; wait for it before the memory is freed. Where the
// system cannot do this the future is done at once and the filler pays as before.
std::future<void> faultInAhead(char* p, std::size_t size);

// Memory just taken that its thread is about to fill whole (a day's orders, the board's texts
// of a day): its whole huge pages asked for as such and all of it backed now, in two calls, so
// that the filler meets no fault of its own. On this kind of machine a fresh small page cost
// its first writer some ten microseconds, a hundred megabytes of them a third of a second.
// What the memory holds is never changed. Where the system cannot, the filler faults as before.
void backBeforeFilling(void* p, std::size_t size);

// Room for n elements in a vector about to be filled to them, backed as above.
template <class Vector>
void reserveBacked(Vector& v, std::size_t n) {
    if (v.capacity() >= n)
        return;
    v.reserve(n);
    backBeforeFilling(v.data(), v.capacity() * sizeof(typename Vector::value_type));
}

// An allocator for a container that grows large once and is then read (the row lists of a
// 200,000-row table): a block of half a huge page or more is taken in whole huge pages, so
// filling it costs a fault or two instead of one per small page.
template <class T>
struct HugePagesAllocator {
    using value_type = T;
    HugePagesAllocator() = default;
    template <class U>
    HugePagesAllocator(const HugePagesAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        char* p = allocateHugePages(bytes >= kHugePageBytes / 2 ? wholeHugePages(bytes) : bytes).release();
        if (!p)
            throw std::bad_alloc();
        return reinterpret_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { HugePagesFree()(reinterpret_cast<char*>(p)); }
    template <class U>
    bool operator==(const HugePagesAllocator<U>&) const noexcept { return true; }
};
