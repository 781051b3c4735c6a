#pragma once
// Memory for large buffers written once and then only read (a map file read whole, the arenas
// of a 200,000-row table): taken in huge pages where the system offers them, so that filling
// a fresh buffer of tens of megabytes costs a few dozen page faults instead of thousands.
#include <cstddef>
#include <memory>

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
