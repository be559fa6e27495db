#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// The times frames are ready at, in steps, and when each is shown.
struct Case {
    const char* name;
    std::vector<double> ready;
    std::vector<double> shown;
};

TEST(FramePacer, FramesAreShownOneStepApartWhateverEachTook)
{
    const std::vector<Case> cases{
        {"quick frames", {0, 0.1, 1.1, 2.1}, {0, 1, 2, 3}},
        // A quick frame and one that takes most of a step: still a step apart.
        {"quick then slow", {0, 0.1, 1.9, 2.2}, {0, 1, 2, 3}},
        {"a frame ready late is shown at once", {0, 0.1, 2.5, 2.6}, {0, 1, 2.5, 3.5}},
        {"lost time is not made up", {0, 4.0, 4.2, 5.3}, {0, 4.0, 5.0, 6.0}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kStep);
        for (std::size_t i = 0; i < c.ready.size(); ++i) {
            EXPECT_NEAR(pacer.nextDue(c.ready[i] * kStep), c.shown[i] * kStep, 1e-9) << c.name << ", frame " << i;
        }
    }
}

TEST(FramePacer, CountsAfreshAfterARestart)
{
    FramePacer pacer(kStep);
    pacer.nextDue(0);
    pacer.nextDue(0.5 * kStep);
    pacer.restart();
    EXPECT_NEAR(pacer.nextDue(100.0), 100.0, 1e-9);
    EXPECT_NEAR(pacer.nextDue(100.0 + 0.2 * kStep), 100.0 + kStep, 1e-9);
}

TEST(FramePacer, RestsOnTheClockItReads)
{
    const double start = secondsNow();
    restUntil(start + 0.02);
    EXPECT_GE(secondsNow() - start, 0.02);
}

} // namespace
