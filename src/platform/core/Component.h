// A component: the unit of behaviour on a scene object. The engine calls its hooks at fixed
// places of the frame (see Engine::frame); a component has always started before its first
// fixed step, contact or per-frame step.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace hr {

class SceneObject;
class Scene;
class Engine;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Enabled, created and on an object that is active in the hierarchy (SceneObject.h; the
    // frame asks it of every component it visits).
    inline bool live() const;

    // Creation step: the first time the object is active in the hierarchy.
    virtual void onCreate() {}
    // Start step: before the first fixed step, contact or per-frame step.
    virtual void onStart() {}
    // The stepped hooks. The frame calls only the ones the component's class overrides (see
    // Steps), so the base versions do nothing and an override may call them freely.
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    // Trigger contacts, delivered after the physics step, with the other collider's object.
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    // Removal: the object or its scene is going away.
    virtual void onRemove() {}

    // Timed sequences owned by this component's object. The first step runs at once.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);

    // Operations callable by name: delayed calls, button bindings, scripts.
    void expose(std::string name, std::function<void()> operation);
    bool hasOperation(std::string_view name) const;
    // Runs the named operation now; logs an error and returns false when there is none.
    bool call(std::string_view name);
    // Delayed call of a named operation after `delay` seconds of scaled time.
    void invoke(std::string_view name, float delay);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    // The stepped hooks a component takes part in: those its class, or a class between it and
    // Component, overrides. Read from the type when the component is added to an object, so a
    // component with no per-frame work costs the frame nothing (the reading needs the overrides
    // public, as they are in Component).
    struct Steps {
        bool update = false;
        bool fixedUpdate = false;
        bool lateUpdate = false;
    };
    template <class T> static constexpr Steps stepsOf() {
        return {!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>,
                !std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>,
                !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>};
    }
    const Steps& steps() const { return steps_; }

    template <class T = Component> Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }
    std::weak_ptr<Component> weakSelf() { return weak_from_this(); }

  private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    void runCreate();
    void runStart();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool removed_ = false;
    Steps steps_;
    std::map<std::string, std::function<void()>, std::less<>> operations_;
};

} // namespace hr
