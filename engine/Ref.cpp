/*
 * Deletes an object when its last reference goes, and keeps autoreleased ones until drain gives up
 * the pool's reference.
 */
#include "Ref.h"

#include <cassert>

namespace engine {

void Ref::release()
{
    assert(references_ > 0);
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease others.
    while (!objects_.empty()) {
        // Swapped out first: an add() during a release would otherwise grow the vector being
        // walked.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

} // namespace engine
