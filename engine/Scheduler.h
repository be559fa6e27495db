#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and repeating timers of nodes, in the order they were
// scheduled. Nodes that are not part of the running scene wait. A timer
// shorter than a frame fires once for every interval that has passed, so a
// 0.01 s timer fires 100 times per second of game time.
class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // Scheduling a key again changes its call-back and interval.
    void schedule(Node* target, std::string key, std::function<void(float)> callback, float interval);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    std::size_t timerCount() const;

    void update(double seconds);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        double interval;
        double elapsed = 0;
        std::int64_t fired = 0;
        bool alive = true;
    };
    struct Updater {
        Node* target;
        bool alive = true;
    };
    void fireTimer(std::size_t index, double seconds);

    std::vector<Updater> updaters_;
    std::vector<Timer> timers_;
    bool updating_ = false;
};

} // namespace engine
