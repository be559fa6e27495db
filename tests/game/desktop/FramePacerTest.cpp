#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// The times frames end at, in steps from the end of the first, and when
// each next one is due.
struct Case {
    const char* name;
    std::vector<double> ends;
    std::vector<double> due;
};

TEST(FramePacer, FramesAreDueOneStepApartWhateverEachTook)
{
    const std::vector<Case> cases{
        {"quick frames", {0, 1.1, 2.1}, {1, 2, 3}},
        // A short frame and a long one: the gap between them stays a step.
        {"short then long", {0, 1.1, 2.9}, {1, 2, 3}},
        {"a frame longer than a step begins the next at once", {0, 2.5, 3.1}, {1, 2.5, 3.5}},
        {"lost time is not made up", {0, 4.0, 4.2, 5.3}, {1, 4.0, 5.0, 6.0}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kStep);
        for (std::size_t i = 0; i < c.ends.size(); ++i) {
            EXPECT_NEAR(pacer.nextDue(c.ends[i] * kStep), c.due[i] * kStep, 1e-9) << c.name << ", frame " << i;
        }
    }
}

TEST(FramePacer, CountsAfreshAfterARestart)
{
    FramePacer pacer(kStep);
    pacer.nextDue(0);
    pacer.nextDue(kStep);
    pacer.restart();
    EXPECT_NEAR(pacer.nextDue(100.0), 100.0 + kStep, 1e-9);
    EXPECT_NEAR(pacer.nextDue(100.0 + 1.2 * kStep), 100.0 + 2 * kStep, 1e-9);
}

TEST(FramePacer, RestsOnTheClockItReads)
{
    const double start = secondsNow();
    restUntil(start + 0.02);
    EXPECT_GE(secondsNow() - start, 0.02);
}

} // namespace
