/*
 * Counts the cores in the calling thread's affinity mask on Linux, falling back to the hardware's
 * count.
 */
#include "UsableCores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

unsigned usableCores()
{
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
#endif
    // hardware_concurrency may return 0.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace engine
