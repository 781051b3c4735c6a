#include "core/master/huge_pages.h"

#include <QtGlobal>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

void HugePagesFree::operator()(char* p) const { std::free(p); }

std::size_t wholeHugePages(std::size_t size) {
    return (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

HugePagesBuffer allocateHugePages(std::size_t size) {
    if (size == 0 || size % kHugePageBytes != 0)
        return HugePagesBuffer(static_cast<char*>(std::malloc(qMax<std::size_t>(size, 1))));
    void* p = std::aligned_alloc(kHugePageBytes, size);
#ifdef MADV_HUGEPAGE
    if (p)
        madvise(p, size, MADV_HUGEPAGE);
#endif
    return HugePagesBuffer(static_cast<char*>(p));
}
