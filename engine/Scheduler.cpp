/*
 * Keeps two lists, one of nodes wanting a call each frame and one of keyed timers, and runs both
 * from update(): node updates first, then timers through fireTimer(). Code called from there may
 * schedule or unschedule, so removal during an update only clears an entry's alive flag, and
 * update() erases dead entries once both loops are done.
 */
#include "Scheduler.h"

#include "Node.h"
#include "RefPtr.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scheduler::scheduleUpdate(Node* target)
{
    for (const Updater& updater : updaters_) {
        // A dead entry awaiting the sweep does not count, so a target dropped and scheduled again
        // within one update gets a new entry.
        if (updater.target == target && updater.alive) {
            return;
        }
    }
    updaters_.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (Updater& updater : updaters_) {
        if (updater.target == target) {
            updater.alive = false;
        }
    }
    // Erasing during update() would shift the entries its index loops are walking.
    if (!updating_) {
        std::erase_if(updaters_, [](const Updater& u) { return !u.alive; });
    }
}

void Scheduler::schedule(Node* target, std::string key, std::function<void(float)> callback, float interval)
{
    for (Timer& timer : timers_) {
        if (timer.alive && timer.target == target && timer.key == key) {
            timer.callback = std::move(callback);
            timer.interval = interval;
            return;
        }
    }
    // An interval of zero or less is stored as 0, which fireTimer() takes as once per update.
    timers_.push_back({target, std::move(key), std::move(callback), interval > 0 ? interval : 0.0});
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    for (Timer& timer : timers_) {
        if (timer.target == target && timer.key == key) {
            timer.alive = false;
        }
    }
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
    }
}

void Scheduler::unscheduleAll(Node* target)
{
    unscheduleUpdate(target);
    for (Timer& timer : timers_) {
        if (timer.target == target) {
            timer.alive = false;
        }
    }
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
    }
}

std::size_t Scheduler::timerCount() const
{
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; });
}

void Scheduler::fireTimer(std::size_t index, double seconds)
{
    // Call-backs may schedule more timers, so the vector is indexed afresh
    // after every call.
    timers_[index].elapsed += seconds;
    if (timers_[index].interval <= 0) {
        timers_[index].callback(static_cast<float>(seconds));
        return;
    }
    // Counting from the total time keeps the ticks from drifting.
    const auto due = static_cast<std::int64_t>(std::floor(timers_[index].elapsed / timers_[index].interval + 1e-7));
    // fired counts calls since the timer began. With a 0.01 s interval and 1/60 s frames, the
    // first frame gives due = 1 and one call, the second due = 3 and two more. The loop ends early
    // if a call-back unschedules its own timer.
    while (timers_[index].alive && timers_[index].fired < due) {
        ++timers_[index].fired;
        // The copy outlives a reallocation of timers_ or a replaced call-back while it runs.
        auto callback = timers_[index].callback;
        callback(static_cast<float>(timers_[index].interval));
    }
}

void Scheduler::update(double seconds)
{
    updating_ = true;
    // What is scheduled during this update first runs in the next one.
    const std::size_t updaterCount = updaters_.size();
    for (std::size_t i = 0; i < updaterCount; ++i) {
        Node* target = updaters_[i].target;
        // Checked at each turn, since an earlier node's update may have unscheduled this one.
        if (updaters_[i].alive && target->isRunning()) {
            RefPtr<Node> keep(target);
            target->update(static_cast<float>(seconds));
        }
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].alive && timers_[i].target->isRunning()) {
            RefPtr<Node> keep(timers_[i].target);
            fireTimer(i, seconds);
        }
    }
    updating_ = false;
    std::erase_if(updaters_, [](const Updater& u) { return !u.alive; });
    std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
}

} // namespace engine
