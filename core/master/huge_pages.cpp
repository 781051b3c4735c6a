/*
 * Allocates large buffers, in huge pages where the system offers them, and has memory backed
 * before it is filled. Both ways of backing, one on a helper thread and one on the caller's, only
 * populate pages and ignore a failed call, which leaves the faults to the filler. Without
 * MADV_POPULATE_WRITE they do nothing.
 */
#include "core/master/huge_pages.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

void HugePagesFree::operator()(char* p) const { std::free(p); }

// 3 MiB becomes 4 MiB; exact multiples and 0 stay as they are.
std::size_t wholeHugePages(std::size_t size) {
    return (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

std::future<void> faultInAhead(char* p, std::size_t size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (p && size > 0) {
        try {
            // From the end backwards, a huge page at a time: a filler that starts at the beginning
            // meets it midway instead of faulting the same pages beside it.
            return std::async(std::launch::async, [p, size] {
                std::size_t end = size;
                while (end > 0) {
                    // An odd remainder goes first: 5 MiB is done as 1, 2 and 2 MiB, so the later
                    // steps end on multiples of the huge page size.
                    const std::size_t step = end % kHugePageBytes ? end % kHugePageBytes : kHugePageBytes;
                    madvise(p + end - step, step, MADV_POPULATE_WRITE);
                    end -= step;
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: the filler faults the pages in itself.
        }
    }
#else
    Q_UNUSED(p);
    Q_UNUSED(size);
#endif
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}

void backBeforeFilling(void* p, std::size_t size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounded inwards to whole pages, so no page shared with neighbouring memory is touched.
    const std::uintptr_t from = (std::uintptr_t(p) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(p) + size) & ~(page - 1);
    if (!p || to <= from + 8 * page)
        return;
#ifdef MADV_HUGEPAGE
    // The huge page request must precede the populate call, which could otherwise fill the range
    // with small pages. Of a range from 3 MiB to 9 MiB, only 4 to 8 MiB qualifies.
    const std::uintptr_t hugeFrom = (from + kHugePageBytes - 1) & ~std::uintptr_t(kHugePageBytes - 1);
    const std::uintptr_t hugeTo = to & ~std::uintptr_t(kHugePageBytes - 1);
    if (hugeTo > hugeFrom)
        madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_HUGEPAGE);
#endif
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(p);
    Q_UNUSED(size);
#endif
}

HugePagesBuffer allocateHugePages(std::size_t size) {
    // Asking for at least one byte at size 0 keeps null meaning only that there is no memory.
    if (size == 0 || size % kHugePageBytes != 0)
        return HugePagesBuffer(static_cast<char*>(std::malloc(qMax<std::size_t>(size, 1))));
    void* p = std::aligned_alloc(kHugePageBytes, size);
#ifdef MADV_HUGEPAGE
    if (p)
        madvise(p, size, MADV_HUGEPAGE);
#endif
    return HugePagesBuffer(static_cast<char*>(p));
}
