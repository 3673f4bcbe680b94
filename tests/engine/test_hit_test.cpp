// The pointer's hit test passes over subtrees it cannot land in. Its answer must be the one a
// plain walk of the whole tree gives, for every scene and every point, however the scene
// changed since the last test: random scenes, changed between taps in every way the bounds
// kept for the passing over depend on, each tap checked against that plain walk.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

// The walk with nothing passed over: every active object in draw order, the last one hit wins.
void PlainWalk(Object& o, Vec2 p, Object*& top, LayerWalk& layers, bool inLayer = false) {
  if (!o.activeInTree() || o.destroyPending()) return;
  bool letsThrough = false, catches = false;
  const DrawInLayer* member = nullptr;
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = CastComponent<CanvasGroup>(c.get()); g && !g->blocksPointer) letsThrough = true;
    if (auto* g = CastComponent<Graphic>(c.get()); g && g->catchesPointer) catches = true;
    if (auto* d = CastComponent<DrawInLayer>(c.get())) member = d;
  }
  if (letsThrough) return;
  if (!inLayer && layers.Postpone(o, member, 0)) return;
  if (catches && o.worldRect().Contains(p)) top = &o;
  for (int i = 0; i < o.childCount(); ++i) PlainWalk(*o.child(i), p, top, layers);
  for (auto [m, unused] : layers.Release(o)) PlainWalk(*m, p, top, layers, true);
}

Object* PlainTop(Scene& scene, Vec2 p) {
  Object* top = nullptr;
  LayerWalk layers(scene);
  for (int i = 0; i < scene.root().childCount(); ++i) PlainWalk(*scene.root().child(i), p, top, layers);
  for (auto [m, unused] : layers.Leftovers()) PlainWalk(*m, p, top, layers, true);
  return top;
}

const char* const kLayers[] = {"LayerA", "LayerB", "Missing"};

class RandomScene {
 public:
  explicit RandomScene(unsigned seed) : rng_(seed) {
    log_.SetEcho(false);
    for (int i = 0; i < 30; ++i) Add();
    scene_.Load();
  }

  Scene& scene() { return scene_; }

  Vec2 Point() {
    // Anywhere on the canvas, inside some object's rectangle, or right on one of its edges.
    const Rect r = Any()->worldRect();
    switch (Pick(3)) {
      case 0:
        return {Real(-50, 770), Real(-50, 1330)};
      case 1:
        return {r.x + r.w * Real(0, 1), r.y + r.h * Real(0, 1)};
      default:
        return {Pick(2) ? r.x : r.x + r.w, Pick(2) ? r.y : r.y + r.h};
    }
  }

  // One random change of the kind a frame of play makes.
  void Change() {
    // Often the object changed last: a second change of an object already marked is where a
    // mark can go missing.
    Object* o = last_ && Pick(3) == 0 ? last_.get() : Any();
    last_.Reset(o);
    switch (Pick(12)) {
      case 0:
        o->SetLocalPosition({Real(-200, 400), Real(-200, 400)});
        break;
      case 1:
        // Now and then a size no point lies in, as a broken layout might leave.
        o->SetSize(Pick(4) == 0 ? Vec2{std::nanf(""), 50} : Vec2{Real(-20, 300), Real(-20, 300)});
        break;
      case 2:
        o->SetPivot({Real(0, 1), Real(0, 1)});
        break;
      case 3:
        o->SetScale({Real(-2, 2), Pick(5) == 0 ? 0.0f : Real(0.2f, 2)});
        break;
      case 4:
        o->SetRotation(Real(-90, 90));
        break;
      case 5:
        o->SetActive(!o->ownActive());
        break;
      case 6:
        Add();
        break;
      case 7: {
        Object* to = Any();
        if (Pick(4) == 0) to = nullptr;
        o->SetParent(to, Pick(2) == 0);
        break;
      }
      case 8:
        o->SetIndexInParent(Pick(4));
        break;
      case 9:
        if (Graphic* g = o->Get<Graphic>()) {
          if (Pick(2))
            g->catchesPointer = !g->catchesPointer;
          else
            g->SetEnabled(!g->enabled());
        } else {
          AddParts(*o);
        }
        break;
      case 10:
        if (!o->components().empty())
          o->DestroyComponent(*o->components()[Pick(static_cast<int>(o->components().size()))]);
        break;
      case 11:
        o->Destroy();
        break;
    }
  }

  // The end of a frame: what was destroyed goes.
  void Flush() {
    scene_.RunFrame(1.0f / 60);
    std::erase_if(objects_, [](const Ref<Object>& r) { return !r; });
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Object* Any() {
    for (;;) {
      Object* o = objects_[static_cast<size_t>(Pick(static_cast<int>(objects_.size())))].get();
      if (o) return o;
    }
  }

  void Add() {
    Object* parent = objects_.empty() || Pick(4) == 0 ? nullptr : Any();
    const int name = Pick(8);
    Object* o = scene_.CreateObject(name < 3 ? kLayers[name % 2] : "Box" + std::to_string(objects_.size()), parent);
    o->SetLocalPosition({Real(0, 720), Real(0, 1280)});
    o->SetSize({Real(0, 400), Real(0, 400)});
    if (Pick(10) == 0) o->SetActive(false);
    if (name >= 3 || Pick(2) == 0) AddParts(*o);  // else a bare layer, nothing in it to hit
    objects_.emplace_back(o);
  }

  void AddParts(Object& o) {
    switch (Pick(6)) {
      case 0:
        break;  // a plain holder
      case 1:
        o.Add<Text>();
        break;
      default:
        o.Add<Image>()->catchesPointer = Pick(5) != 0;
        break;
    }
    if (Pick(8) == 0) o.Add<CanvasGroup>()->blocksPointer = Pick(2) == 0;
    if (Pick(5) == 0) {
      auto* member = o.Add<DrawInLayer>();
      member->layer = kLayers[Pick(3)];
      if (Pick(4) == 0) member->SetEnabled(false);
    }
  }

  engine::Log log_;
  Scene scene_{Services{.log = &log_}};
  std::mt19937 rng_;
  std::vector<Ref<Object>> objects_;
  Ref<Object> last_;
};

// A layer can itself be a member of a later layer. Passed over where it stands (nothing in it
// holds the point, no member waits for it yet), it is never walked, so a member met after it
// would be walked last, over everything: the walk must notice and look again.
TEST(HitTest, MemberWaitingForALayerThatIsPassedOverStaysInItsPlace) {
  engine::Log log;
  log.SetEcho(false);
  Scene scene{Services{.log = &log}};
  const auto box = [&](const char* name, Vec2 at, float size) {
    Object* o = scene.CreateObject(name);
    o->SetPosition(at);
    o->SetSize({size, size});
    o->Add<Image>();
    return o;
  };
  box("Mid", {500, 500}, 20)->Add<DrawInLayer>()->layer = "Top";
  box("Number", {100, 100}, 20)->Add<DrawInLayer>()->layer = "Mid";
  scene.CreateObject("Top");
  box("Cover", {100, 100}, 100);
  scene.Load();

  EXPECT_EQ(PlainTop(scene, {100, 100})->name(), "Cover");
  EXPECT_EQ(scene.events().TopmostUnder({100, 100}), PlainTop(scene, {100, 100}));
}

TEST(HitTest, AgreesWithThePlainWalkOnRandomScenes) {
  int hits = 0, taps = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    RandomScene s(seed);
    for (int round = 0; round < 40; ++round) {
      const int changes = round % 4;  // now and then no change at all: the kept bounds are read as they are
      for (int i = 0; i < changes; ++i) s.Change();
      for (int tap = 0; tap < 6; ++tap) {
        const Vec2 at = s.Point();
        Object* want = PlainTop(s.scene(), at);
        Object* got = s.scene().events().TopmostUnder(at);
        ASSERT_EQ(got, want) << "seed " << seed << ", round " << round << ", at " << at.x << "," << at.y << ": "
                             << (got ? got->path() : "null") << " instead of " << (want ? want->path() : "null");
        ++taps;
        hits += want != nullptr;
      }
      if (round % 4 == 3) s.Flush();
    }
  }
  // The scenes are meant to be hit often and missed often, or the comparison proves little.
  EXPECT_GT(hits, taps / 8);
  EXPECT_LT(hits, taps * 7 / 8);
}

}  // namespace
