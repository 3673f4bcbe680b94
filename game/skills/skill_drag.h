// SkillDrag: a skill card, the draggable card of one of the three timed boosts.
//
// SkillIdex picks the boost and the face shown when the card first becomes active:
// 1 ATK SPD X2 ("violent"), 2 Double DMG ("wild"), 3 Double Gold ("MoreGold"); other values
// show no face. The faces "ShoterSkill" and "SwordSkill" are looked up but never shown.
//
// Dragging the card drags a copy of it (0.8 of its size, under "Canvas", letting the drop
// hit what lies beneath); the card itself stays where it is. At the release:
//   - over nothing: the copy goes;
//   - over the card tray (an object tagged "collection"): the copy goes;
//   - over anything else (the field): the card's puff (CardDisappear) shows where the copy
//     was and the copy goes. While the card's boost runs the player is told "Please use it
//     later."; while it is idle the card opens that boost's offer dialog, so a card is a
//     shortcut to its boost. A card never starts a boost by itself.
//
// BuyOnClick (bound by the scene to the card's buy button) shows the "MoreGold" face and
// hides the buy button.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "game/progression/hero_card.h"

namespace game {

class SkillDrag : public engine::Component,
                  public SkillCardIndex,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
  ENGINE_COMPONENT(SkillDrag)
 public:
  int SkillIdex = 0;                   // 1 ATK SPD X2, 2 Double DMG, 3 Double Gold
  engine::Ref<engine::Object> buyBtn;  // the card's buy button (scene)
  engine::Ref<engine::Object> moreGold, violent, wild, ShoterSkill, SwordSkill;  // the faces
  engine::Ref<engine::Object> canvas;                                            // "Canvas": where the copy is dragged
  engine::Ref<engine::CanvasGroup> canvasGroup;                                  // the card's, then the copy's
  engine::Vec2 offest;                                                           // copy minus pointer at drag begin
  engine::Ref<engine::Object> hero;                                              // the copy being dragged

  void BuyOnClick();
  // The card refresher's choice of boost.
  void SetSkillIdex(int index) override { SkillIdex = index; }
  // The card's boost is running (its flag is set); false for a card of no boost.
  bool BoostRunning() const;

  void OnFirstActive() override;
  void OnDeactivate() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  void DestroyCopy();
  void OpenBoostOffer();
};

}  // namespace game
