// Where the components that speak for their scene (a level's controller, the menu's, the advert
// service) are found by the others, where small per-engine objects shared by a scene's
// components (a drag event) live, and where the services of the layers above the core (the
// settings store, the advert networks) are kept. One per engine: two engines side by side share
// nothing.
#pragma once

#include "platform/core/Assert.h"
#include "platform/core/Component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // `service` is now the engine's one of its kind, kept until the engine goes; whoever builds
    // the engine puts it here, once, before anything looks for it (the hooks it adds to the
    // frame hold on to it). Services go in the reverse order.
    template <class T> T& provide(std::unique_ptr<T> service) {
        HR_ASSERT(service != nullptr, "an empty service was provided");
        HR_ASSERT(this->service<T>() == nullptr, "a service was provided twice");
        T& kept = *service;
        services_.emplace_back(typeid(T), std::shared_ptr<T>(std::move(service)));
        return kept;
    }
    // The service of the kind, or nullptr when the engine was built without one.
    template <class T> T* service() const {
        for (const auto& [type, slot] : services_)
            if (type == typeid(T)) return static_cast<T*>(slot.get());
        return nullptr;
    }

    Directory() = default;
    ~Directory() {
        while (!services_.empty())
            services_.pop_back();
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

  private:
    std::unordered_map<std::type_index, std::weak_ptr<Component>> published_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    // A handful at most: a list keeps the order they were put in.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

} // namespace hr
