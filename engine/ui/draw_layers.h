// Draw layers: an object that carries an enabled DrawInLayer is drawn (and hit-tested) at the
// end of its layer's subtree instead of in its own place. It still belongs to its parent: it
// moves, fades and dies with it. Floating texts use this to show over effects that come
// later in the scene while they still follow the monster that owns them.
//
// The layer is the first object of the scene with the given name, and it is meant to come
// later in scene order than its members. A layer that is missing or inactive, or that is the
// member itself or inside it, leaves the member in its own place; a member whose layer was
// walked before it was met is drawn at the end of the walk. Members wait in the order they
// were met.
//
// LayerWalk is the bookkeeping of one walk of the tree (one frame drawn, one hit test): the
// walk asks Postpone() for every object it enters, Release() when it has finished one, and
// takes the Leftovers() when it is done.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

class Object;
class Scene;

class DrawInLayer : public Component {
  ENGINE_COMPONENT(DrawInLayer)
 public:
  std::string layer;  // name of the layer object

  // The layer object: the scene keeps the last answer for each name, so this is cheap.
  Object* Resolve(Scene& scene) const;
};

class LayerWalk {
 public:
  explicit LayerWalk(Scene& scene) : scene_(scene) {}

  // True when `o` goes with its layer: the walk skips it now, and Release() of the layer
  // hands it back with `value` (what the walk needs to resume there, such as an alpha).
  bool Postpone(Object& o, float value);
  // The same for a walk that has already looked for the object's last enabled DrawInLayer.
  bool Postpone(Object& o, const DrawInLayer* member, float value);
  // The members waiting for `o` (its subtree has just been walked), in the order met.
  std::vector<std::pair<Object*, float>> Release(Object& o);
  // Members whose layer never came (it was walked before they were met).
  std::vector<std::pair<Object*, float>> Leftovers();
  // Whether a layer with members waiting for it is `o` or lies under it.
  bool WaitsWithin(const Object& o) const;
  // Whether any member still waits (for a layer not walked yet, or left over).
  bool AnyWaiting() const { return !layers_.empty(); }

 private:
  using Waiting = std::vector<std::pair<Ref<Object>, float>>;
  Scene& scene_;
  std::unordered_map<const Object*, Waiting> layers_;  // members waiting, by layer
};

}  // namespace engine
