#pragma once

#include <vector>

namespace engine {

// Intrusive reference count shared by every engine object. A new object
// starts with one reference, owned by whoever made it; `autorelease` hands
// that reference to the pool, which gives it up at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references_; }
    void release();
    Ref* autorelease();
    int referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int references_ = 1;
};

// Hands a fresh object to the pool and returns it: what every `create` does.
template <class T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

// Objects handed over by `autorelease`, released together once a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object) { objects_.push_back(object); }
    void drain();

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
