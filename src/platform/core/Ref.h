// A weak handle to an object or component: reads as empty once its target is gone (destroyed
// objects go at the end of the frame, with their scene, or with their parent).
// Every reference from one object or component to another is one of these.
#pragma once

#include "platform/core/Assert.h"

#include <memory>
#include <type_traits>

namespace hr {

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : ptr_(target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    // The target for use within this frame, or nullptr once it is gone.
    T* get() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
    // Reaching through an empty handle is a bug of the caller: test the handle or use get().
    T* operator->() const { return target(); }
    T& operator*() const { return *target(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

  private:
    T* target() const {
        T* t = get();
        HR_ASSERT(t != nullptr, "empty handle dereferenced");
        return t;
    }

    std::weak_ptr<T> ptr_;
};

} // namespace hr
