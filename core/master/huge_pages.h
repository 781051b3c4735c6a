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
