/*
 * Passes a component's requests on to its object's world and to the app's sequence runner.
 * Enabling needs an attached component, and the sequence calls rely on a current App.
 */
#include "engine/scene/Component.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"

namespace cw {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) { gameObject_->world_->SetEnabled(this, enabled); }

void Component::Wake() {
    // Only a sleeping component is listed again, so repeated wakes do nothing more.
    if (!asleep_) return;
    asleep_ = false;
    gameObject_->world_->List(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // A destroyed component gets an empty handle without a warning. Being disabled does not matter
    // here, only an inactive object does.
    if (destroyed_) return {};
    if (!gameObject_->ActiveInHierarchy()) {
        Log::Warning("[Sequence] not started: {} is inactive", gameObject_->name);
        return {};
    }
    return App::Current()->Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { App::Current()->Sequences().Stop(handle); }

void Component::StopAllSequences() { App::Current()->Sequences().StopAll(this); }

} // namespace cw
