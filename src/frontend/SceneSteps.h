// Small steps the front-end operations share: switching author-set objects that may be
// missing, and reaching list elements by 1-based number. A missing object skips the step.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

#include <cstddef>
#include <vector>

namespace hr::steps {

inline void setActive(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

inline void setChildActive(const SceneObject* parent, std::size_t index, bool on) {
    if (!parent) return;
    if (SceneObject* c = parent->child(index)) c->setActive(on);
}

// Element number-1 of the list, or nullptr when the number names none.
template <class T> T* element(const std::vector<Ref<T>>& list, long long number) {
    if (number < 1 || number > static_cast<long long>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(number - 1)].get();
}

// The first text label on the object or among its descendants.
inline Text* firstText(const SceneObject& object) {
    return object.getComponentInChildren<Text>(true);
}

} // namespace hr::steps
