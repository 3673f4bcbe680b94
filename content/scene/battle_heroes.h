// Scene content of the field heroes and of everything that flies in battle: the five hero
// models, the projectiles and strikes, the gold coin, the falling-fire and wind effects,
// and the "PoolManager" object under which pooled objects get their roots.
#pragma once

namespace engine {
class Object;
class Resources;
class Scene;
}  // namespace engine

namespace content {

// "Prefabs/model/swordsmen" ... "assassin", "Prefabs/buttle/..." (SwordMenAtteck, arrow,
// mageButtle, fire, bottle, AssassinAtteck, goldDrop), "Prefabs/effects/fireEffect" and
// "Prefabs/effects/windEffect"; also registers the hero look controllers "hero/<class>_<1..3>".
void RegisterHeroTemplates(engine::Resources& resources);

// The top-level "PoolManager" object (once; a scene that has one keeps it).
void BuildPoolManager(engine::Scene& scene);

// The falling fireball (carries fireEffect: "down", then "huo" and "yan") and the wind
// gust (carries windEffect: "bg", "Img", "Img_1"), built onto `root`; for effect templates
// that use them.
void BuildFireEffect(engine::Object& root);
void BuildWindEffect(engine::Object& root);

}  // namespace content
