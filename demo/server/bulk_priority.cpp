#include "demo/server/bulk_priority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The lowest priority a nice value names.
constexpr int kLowestNice = 19;
thread_local bool t_lowered = false;

// Linux keeps a nice value per thread: "0" names the calling thread, not the whole process.
int niceOf(int who) {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(who));
    return errno == 0 ? nice : 0;
}

} // namespace

int threadNice() { return niceOf(0); }

void lowerThreadToBulk() { lowerThreadBelowServer(kBulkNiceSteps); }

void lowerThreadBelowServer(int steps) {
    if (t_lowered)
        return;
    t_lowered = true;
    // From the process's own priority (the main thread's), whatever this thread had; a raise is
    // never asked for, so this needs no privilege.
    const int target = std::min(niceOf(int(getpid())) + steps, kLowestNice);
    if (target > threadNice())
        setpriority(PRIO_PROCESS, 0, target);
}
