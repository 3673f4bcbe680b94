/*
 * Passes a component's enabling, routine and delayed-call requests on to its scene. The scene is
 * reached through object_, which stays null until Object::AttachComponent sets it. Routines,
 * delayed calls and time() therefore need an attached component, while SetEnabled and
 * activeAndEnabled also work before that.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/routine_runner.h"
#include "engine/scene.h"

namespace engine {

// Members not listed take their defaults, so the copy has its own life token and a null object_.
Component::Component(const Component& other) : enabled_(other.enabled_) {}
Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first, so activeAndEnabled() already gives the new answer inside this call.
  if (object_) object_->scene().OnEnabledChanged(*this);
}

bool Component::activeAndEnabled() const { return enabled_ && object_ && object_->activeInTree(); }

RoutineId Component::StartRoutine(Routine routine) { return scene().routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopAllRoutines() { scene().routines().StopAll(*this); }
void Component::CallLater(std::string name, float delaySeconds, std::function<void()> fn) {
  scene().routines().CallLater(*this, std::move(name), delaySeconds, std::move(fn));
}
void Component::CancelCall(std::string_view name) { scene().routines().CancelCall(*this, name); }
bool Component::IsCallPending(std::string_view name) const { return scene().routines().IsCallPending(*this, name); }

}  // namespace engine
