/*
 * Keeps the waiting pictures sorted by size, so that finding the next one is a search from the
 * back for the first that may begin. Adding inserts in order, allowing changes only the
 * permissions, and taking removes one entry without disturbing the rest.
 */
#include "DecodingQueue.h"

#include <algorithm>
#include <iterator>

namespace engine {

void DecodingQueue::add(std::weak_ptr<PendingPicture> picture, long pixels, bool mayBegin)
{
    // Before every picture as large: taken after those asked for earlier.
    const auto asLarge = [pixels](const Waiting& waiting) { return waiting.pixels >= pixels; };
    // With 100, 200 and 200 waiting, a new 200 goes in at index 1 and is taken after both older
    // ones.
    waiting_.insert(std::find_if(waiting_.begin(), waiting_.end(), asLarge), Waiting{pixels, std::move(picture), mayBegin});
}

std::size_t DecodingQueue::allowAll()
{
    std::size_t allowed = 0;
    for (Waiting& waiting : waiting_) {
        allowed += waiting.mayBegin ? 0 : 1;
        waiting.mayBegin = true;
    }
    return allowed;
}

std::vector<DecodingQueue::Waiting>::reverse_iterator DecodingQueue::nextAllowed()
{
    return std::find_if(waiting_.rbegin(), waiting_.rend(), [](const Waiting& waiting) { return waiting.mayBegin; });
}

bool DecodingQueue::anyAllowed() const
{
    return std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting& waiting) { return waiting.mayBegin; });
}

std::weak_ptr<PendingPicture> DecodingQueue::takeNext()
{
    const auto next = nextAllowed();
    std::weak_ptr<PendingPicture> picture = std::move(next->picture);
    // A reverse iterator's base lies one element further on, so it is advanced first to make the
    // base point at this entry.
    waiting_.erase(std::next(next).base());
    return picture;
}

} // namespace engine
