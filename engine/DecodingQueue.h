#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class PendingPicture;

// The pictures waiting for a decoding thread, the largest first: a scene is
// ready when its slowest picture is, so that one should not wait behind
// small ones. Of pictures of one size, the one asked for first goes first
// (the scene's first drawn, often). A picture waits until it is allowed to
// begin. Its owner locks it.
class DecodingQueue {
public:
    // `pixels`: the picture's size, which says how long it takes;
    // `mayBegin`: whether it is allowed to begin already.
    void add(std::weak_ptr<PendingPicture> picture, long pixels, bool mayBegin = false);
    // Allows every picture waiting; how many were not allowed before.
    std::size_t allowAll();
    bool anyAllowed() const;
    // Takes the first allowed picture out of the queue (it may be gone by
    // now: nobody holds it any more). Only when `anyAllowed`.
    std::weak_ptr<PendingPicture> takeNext();
    std::size_t size() const { return waiting_.size(); }
    void clear() { waiting_.clear(); }

private:
    struct Waiting {
        long pixels;
        std::weak_ptr<PendingPicture> picture;
        bool mayBegin = false;
    };
    std::vector<Waiting>::reverse_iterator nextAllowed();

    // The largest last, where the next is taken from.
    std::vector<Waiting> waiting_;
};

} // namespace engine
