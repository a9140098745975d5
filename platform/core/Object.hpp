#pragma once

#include <cstdint>
#include <type_traits>

namespace sk {

// Base of everything a Ref<T> can point at (game objects and components).
// Each live object owns one slot of a process-wide handle table; the slot's
// generation changes when the object dies, so old handles read as null
// instead of dangling.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }

  private:
    uint32_t index_;
    uint32_t generation_;
};

namespace detail {
Object* ResolveHandle(uint32_t index, uint32_t generation);
}

// Generational handle: the only way a behaviour keeps a reference to another
// object across frames. Reads as null once the object has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            index_ = p->handleIndex();
            generation_ = p->handleGeneration();
        }
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (index_ == 0) return nullptr;
        return dynamic_cast<T*>(detail::ResolveHandle(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { index_ = generation_ = 0; }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace sk
