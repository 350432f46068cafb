// Where the components that speak for their scene (a level's controller, the menu's, the advert
// service) are found by the others, and where small per-engine objects shared by a scene's
// components (a drag event) live. One per engine: two engines side by side share nothing.
#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace hr {

class Directory {
  public:
    // `component` is now the one of its kind; it reads as gone once the component is removed.
    template <class T> void publish(T& component) { published_[typeid(T)] = component.weakSelf(); }
    // The last published component of the kind, or nullptr once it is gone.
    template <class T> T* find() const {
        const auto it = published_.find(typeid(T));
        if (it == published_.end() || it->second.expired()) return nullptr;
        return static_cast<T*>(it->second.lock().get());
    }
    // The engine's one object of the kind, made on first use and kept until the engine goes.
    template <class T> T& shared() {
        std::shared_ptr<void>& slot = shared_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

  private:
    std::unordered_map<std::type_index, std::weak_ptr<Component>> published_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};

} // namespace hr
