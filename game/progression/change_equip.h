// ChangeEquip: lets the player move a hero that already stands on the field.
//
// Lives on every hero model root (next to `hero` and the model's CanvasGroup). A drag that
// begins on the model lifts it under "Canvas" and lights every free field position; at
// the release the model lands on the free position under the pointer, or goes back to the
// position it left (occupied position, anything else, or nothing under the pointer). Its
// local position is zeroed and its pointer blocking restored in every case. Any release
// over something saves the game; a release over nothing saves nothing. The model stays
// the same object, so PlayerController::players is not rebuilt.
//
// The skill code switches this component off (SetEnabled(false)) while a hero's skill is
// charged or a skill marker is dragged; while off, the hero cannot be moved. Switched off
// in the middle of a move, the hero goes straight back to the position it left (the drag's
// end would never reach it), as a release over nothing would.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

namespace game {

class ChangeEquip : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
  ENGINE_COMPONENT(ChangeEquip)
 public:
  engine::Ref<engine::Object> canvas;            // the "Canvas" object, found when first active
  engine::Ref<engine::Object> originalParent;    // the position the model left at drag begin
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the model's own, found when first active
  engine::Vec2 offset;                           // model position minus pointer at drag begin

  void OnFirstActive() override;
  void OnDeactivate() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  void FindSceneParts();
  // Back under `home` (or kept where it is when that position is gone), at local zero,
  // blocking the pointer again.
  void Land(engine::Object* home);
  bool lifted_ = false;  // a drag began here and has not ended
};

}  // namespace game
