#pragma once

#include "RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

// A list that holds one reference to each element, released when the
// element is removed or the list is destroyed.
template <class T>
class RefList {
public:
    void pushBack(T* object) { items_.emplace_back(object); }
    void clear() { items_.clear(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t index) const { return items_.at(index).get(); }
    T* operator[](std::size_t index) const { return items_[index].get(); }

    class Iterator {
    public:
        explicit Iterator(typename std::vector<RefPtr<T>>::const_iterator it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        Iterator& operator++() { ++it_; return *this; }
        bool operator!=(const Iterator& other) const { return it_ != other.it_; }

    private:
        typename std::vector<RefPtr<T>>::const_iterator it_;
    };
    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }

private:
    std::vector<RefPtr<T>> items_;
};

} // namespace engine
