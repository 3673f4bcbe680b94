// A child looked up by its name (not a path) once and kept while it stays that child.
//
// Some components ask for the same child every frame. Object::Find walks the children and
// compares names each time; this keeps the answer and looks again only when the kept object
// is gone, has moved to another parent or was renamed. Children are only ever appended, so
// a kept child stays the first of its name under its parent while it lives there. Found
// under the parent passed in, so a copied component does not use the original's child.
#pragma once
#include <string_view>

#include "engine/object.h"
#include "engine/ref.h"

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

}  // namespace game
