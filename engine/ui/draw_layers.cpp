/*
 * Files each postponed object under its resolved layer in a map that lasts one walk. Release hands
 * back and erases one layer's entry, and Leftovers empties the rest, so no member is returned
 * twice.
 */
#include "engine/ui/draw_layers.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

Object* DrawInLayer::Resolve(Scene& scene) const {
  if (layer.empty()) return nullptr;
  return scene.Find(layer);
}

bool LayerWalk::Postpone(Object& o, float value) {
  const DrawInLayer* member = nullptr;
  for (const auto& c : o.components())
    if (auto* d = CastComponent<const DrawInLayer>(c.get()); d && d->enabled()) member = d;
  return Postpone(o, member, value);
}

bool LayerWalk::Postpone(Object& o, const DrawInLayer* member, float value) {
  if (!member) return false;
  Object* layer = member->Resolve(scene_);
  // Postponing skips the subtree of `o`, so a layer at or inside it would not be reached to
  // release `o`.
  if (!layer || !layer->activeInTree() || layer == &o || layer->IsDescendantOf(&o)) return false;
  layers_[layer].emplace_back(Ref<Object>(&o), value);
  return true;
}

std::vector<std::pair<Object*, float>> LayerWalk::Release(Object& o) {
  std::vector<std::pair<Object*, float>> out;
  if (layers_.empty()) return out;  // the usual case: no member met
  auto it = layers_.find(&o);
  if (it == layers_.end()) return out;
  for (auto& [member, value] : it->second)
    if (Object* m = member.get()) out.emplace_back(m, value);
  // A member met after this starts a new entry, which ends up in Leftovers.
  layers_.erase(it);
  return out;
}

bool LayerWalk::WaitsWithin(const Object& o) const {
  for (auto& [layer, waiting] : layers_)
    if (layer == &o || layer->IsDescendantOf(&o)) return true;
  return false;
}

std::vector<std::pair<Object*, float>> LayerWalk::Leftovers() {
  std::vector<std::pair<Object*, float>> out;
  // Members of one layer keep the order met, but the order between layers is the hash map's and
  // unspecified.
  for (auto& [layer, waiting] : layers_)
    for (auto& [member, value] : waiting)
      if (Object* m = member.get()) out.emplace_back(m, value);
  layers_.clear();
  return out;
}

}  // namespace engine
