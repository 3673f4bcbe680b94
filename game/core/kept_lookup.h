// Lookups asked for every frame, kept while their answer holds.
//
// KeptChild: a child looked up by its name (not a path). Object::Find walks the children and
// compares names each time; this keeps the answer and looks again only when the kept object
// is gone, has moved to another parent or was renamed. It is meant for a name no sibling
// shares: with two of one name, a reorder of the children could put the other one first,
// and the kept answer would not notice.
//
// KeptImplementation<I>: the first component of an object that implements I. The search
// tries a cast on every component; this keeps the answer while that component lives.
// Components are only ever added after the ones there, so it stays the first.
//
// Both look under the object passed in each time, so a copied component does not use the
// original's answer; an answer of none is not kept.
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/manager_services.h"

namespace game {

class KeptChild {
 public:
  engine::Object* Find(engine::Object& parent, std::string_view name) {
    engine::Object* kept = child_.get();
    if (!kept || kept->parent() != &parent || kept->name() != name) {
      kept = parent.Find(name);
      child_.Reset(kept);
    }
    return kept;
  }

 private:
  engine::Ref<engine::Object> child_;
};

template <class I>
class KeptImplementation {
 public:
  I* Find(engine::Object& owner) {
    engine::Component* kept = component_.get();
    if (!kept || &kept->object() != &owner) {
      found_ = FindImplementation<I>(&owner);
      component_.Reset(dynamic_cast<engine::Component*>(found_));
    }
    return found_;
  }

 private:
  engine::Ref<engine::Component> component_;
  I* found_ = nullptr;
};

}  // namespace game
