/*
 * Carries a component through creation and start, and runs its named operations now or later.
 * Creation puts it in the scene manager's queue for starting; delays and sequences go to the
 * engine's sequencer. The engine is reached through the owning object, so apart from enabling and
 * exposing, these methods count on an owner being set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace hr {

Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an owner there is no engine to tell; the flag alone is kept.
    if (owner_) owner_->engine().noteActivityChange();
}

void Component::runCreate() {
    if (created_ || removed_) return;
    // Set before the hook runs, so a nested call cannot create it twice.
    created_ = true;
    owner_->engine().noteActivityChange();
    owner_->engine().scenes().awaitStart(*this);
    onCreate();
}

void Component::runStart() {
    if (started_ || removed_) return;
    started_ = true;
    owner_->engine().scenes().noteStart();
    onStart();
}

SequenceId Component::startSequence(Sequence sequence) {
    if (!owner_->activeInHierarchy()) return 0; // an inactive object runs nothing
    return engine().sequencer().start(std::move(sequence), *owner_);
}

void Component::stopSequence(SequenceId id) {
    engine().sequencer().stop(id);
}

void Component::expose(std::string name, std::function<void()> operation) {
    // Exposing a name again replaces its earlier operation.
    operations_[std::move(name)] = std::move(operation);
}

bool Component::hasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool Component::call(std::string_view name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        engine().log().error("No operation '" + std::string(name) + "' on object '" +
                             owner_->path() + "'");
        return false;
    }
    auto op = it->second; // the operation may replace the table while it runs
    op();
    return true;
}

void Component::invoke(std::string_view name, float delay) {
    if (!hasOperation(name)) {
        engine().log().error("Cannot schedule '" + std::string(name) + "' on object '" +
                             owner_->path() + "': no such operation");
        return;
    }
    // An owned copy, since the caller's text may be gone when the delay ends.
    std::string key(name);
    // The name is looked up again when the delay ends, so an operation exposed anew meanwhile is
    // the one that runs.
    engine().sequencer().invoke(*this, key, delay, [this, key] { call(key); });
}

void Component::cancelInvoke(std::string_view name) {
    engine().sequencer().cancelInvoke(*this, name);
}

bool Component::isInvoking(std::string_view name) const {
    return owner_->engine().sequencer().isInvoking(*this, name);
}

} // namespace hr
