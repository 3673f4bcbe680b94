// UGUIDrag: the draggable portrait of a hero panel row (one per class, on the same object
// as the class's swordsmen panel; the rows are UIManager::HeroAttribute by class).
//
// Dragging the portrait spawns the class's field model ("Prefabs/model/<name>") under
// "Canvas" at the pointer, lights the positions it may take, and at the release:
//   - over the placed hero of the same class ("Player"-tagged child): buys levels, if the
//     balance covers the class price the row shows and the class is below level 100;
//   - over a free position ("Pos"): places the hero there for 200 gold, within the slot
//     limit and once per class, and tells the game state (heroPlaced), where the save,
//     the class prices and the slot limit hear of it;
//   - anywhere else: nothing changes.
// Every refusal is told through the prompt banner. The dragged model is destroyed unless
// it was placed. A drag cut short (the row switched off) drops the model like a release
// over nothing.
//
// Saves: a placement and a level-up save; a release over another class's hero, an
// occupied position, any other object, a class already placed or a placement the player
// cannot pay saves the unchanged game; a release over nothing, a refused level-up or a
// full field saves nothing.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

namespace game {

class UGUIDrag : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
  ENGINE_COMPONENT(UGUIDrag)
 public:
  int isMen = 0;                                 // class index (scene)
  engine::Ref<engine::Object> canvas;            // "Canvas", found when first active
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the row's, then the dragged model's
  engine::Vec2 offest;                           // model minus pointer at drag begin
  bool IsHeroUp = false;                         // this class stands on the field
  int level = 0;                                 // class level at drag begin
  double sprice = 0;                             // class price at drag begin
  engine::Ref<engine::Object> lockImg;           // the row's child "lock"
  engine::Ref<engine::Object> hero;              // the model being dragged

  // The row's "lock" shows while the class is off the field and no slot is free.
  void unlck();

  // The slot-limit refusal for a slot limit of `heroUpNumber`.
  static std::string SlotLimitMessage(int heroUpNumber);

  // The lock is set at creation too, so that the game manager's first slot-limit pass
  // (its OnFirstActive, which may come before this row's) sees which classes are placed.
  void OnCreate() override;
  void OnFirstActive() override;
  void OnDeactivate() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  void FindSceneParts();
  // Drop on a placed hero ("Player"-tagged child of a model). Returns false when it is
  // another class's hero (the closing step follows).
  bool DropOnHero(engine::Object& hit);
  // Drop on a free position. Returns false when the closing step follows.
  bool DropOnPosition(engine::Object& position);
  // The closing step of a drop that changed nothing: the model goes, the game is saved.
  void CloseDrop();
  void DestroyModel();
  void Prompt(const std::string& text);
  void Save();
};

}  // namespace game
