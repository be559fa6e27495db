#include "engine/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <thread>
#include <vector>

namespace {

// The cores this thread may use, in order.
std::vector<int> allowedCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) {
            cores.push_back(core);
        }
    }
    return cores;
}

// The answer on a thread of its own, pinned to the first `count` allowed cores.
unsigned usableCoresPinnedTo(std::size_t count)
{
    unsigned answer = 0;
    std::thread pinned([&] {
        const std::vector<int> cores = allowedCores();
        cpu_set_t only;
        CPU_ZERO(&only);
        for (std::size_t i = 0; i < count && i < cores.size(); ++i) {
            CPU_SET(cores[i], &only);
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof only, &only), 0);
        answer = engine::usableCores();
    });
    pinned.join();
    return answer;
}

TEST(UsableCores, CountsTheCoresTheThreadMayUseNotAllTheMachineHas)
{
    EXPECT_EQ(engine::usableCores(), allowedCores().size());
    EXPECT_EQ(usableCoresPinnedTo(1), 1u);
    if (allowedCores().size() >= 2) {
        EXPECT_EQ(usableCoresPinnedTo(2), 2u);
    }
}

} // namespace
