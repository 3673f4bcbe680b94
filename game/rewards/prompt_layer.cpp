/*
 * Shows what a found box offers and turns the player's answer into an advertisement request.
 * Textcontrol fills the dialog and keeps the reward kind; a confirm copies that kind to the UI
 * manager and then calls the bridge, while a close drops the offer. Nothing is paid here. The
 * dialog is hidden rather than destroyed, so the listeners added on first activation serve later
 * boxes too.
 */
#include "game/rewards/prompt_layer.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

constexpr const char* kGoldSprite = "Sprite/Gold";
constexpr const char* kStoneSprite = "Sprite/Stone";
constexpr float kPop = 0.15f;  // how far the opening pop swells the dialog, at most

template <class Fn>
void OnClick(engine::Object& dialog, const char* child, engine::Ref<PromptLayer> ref, Fn fn) {
  engine::Object* o = dialog.Find(child);
  auto* button = o ? o->Get<engine::Button>() : nullptr;
  if (!ENGINE_CHECK(dialog.scene().log(), button,
                    std::string("PromptLayer: no button \"") + child + "\" in " + dialog.path()))
    return;
  // The listener holds a ref, so a click after the component is gone does nothing.
  button->onClick.AddListener([ref, fn] {
    if (PromptLayer* layer = ref.get()) fn(*layer);
  });
}

}  // namespace

void PromptLayer::OnFirstActive() {
  engine::Ref<PromptLayer> ref(this);
  OnClick(object(), objects::kBoxConfirm, ref, [](PromptLayer& l) { l.TrueOnClick(); });
  OnClick(object(), objects::kBoxClose, ref, [](PromptLayer& l) { l.CloseOnClick(); });
}

void PromptLayer::OnFrame() {
  if (engine::Object* button = object().Find(objects::kBoxConfirm))
    if (UIManager* ui = UIManager::instance(scene())) ui->Breathe(*button);
}

void PromptLayer::Textcontrol(const std::string& text, int index) {
  engine::Object& dialog = object();
  // A pop from the dialog's own size, even if the last one was cut short. It is small
  // enough that the confirm button stays under a finger that taps it during the pop.
  engine::Tween::KillAll(dialog);
  // A pop killed halfway can leave the scale in between, and the next one would then start from
  // that odd size.
  dialog.SetScale({1, 1});
  engine::Tween::PunchScale(dialog, {kPop, kPop}, 0.3f, 10, 1);
  if (engine::Object* info = dialog.Find(objects::kBoxText))
    if (auto* t = info->Get<engine::Text>()) t->SetText(text);
  boxindex = index;
  if (engine::Object* picture = dialog.Find(objects::kBoxPicture))
    if (auto* image = picture->Get<engine::Image>()) {
      // Any other index leaves the previous picture in place.
      if (index == 1) image->SetSprite(kStoneSprite);
      if (index == 0) image->SetSprite(kGoldSprite);
    }
}

void PromptLayer::TrueOnClick() {
  if (UIManager* ui = UIManager::instance(scene())) {
    // Both fields are set before the request, so the reward kind is already known when the
    // advertisement starts.
    ui->threeBuffChase = RewardCode::TreasureBox;
    ui->Box_index = boxindex;
  }
  // Without a bridge the error is logged and the dialog still closes, with no reward.
  if (AdBridge* sdk = FindAdBridge(scene()))
    sdk->testRewardShow(true);
  else
    scene().log().Error("PromptLayer: no advertisement bridge for the treasure box");
  object().SetActive(false);
}

void PromptLayer::CloseOnClick() { object().SetActive(false); }

void PromptLayer::DescribeFields(engine::FieldList& out) const { out.Add("PromptLayer.boxindex", boxindex); }

}  // namespace game
