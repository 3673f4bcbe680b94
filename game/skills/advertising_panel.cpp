#include "game/skills/advertising_panel.h"

#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/manager_services.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

// The stored seconds left and free-use cooldown of boost n; null for no such boost.
struct BoostKeys {
  const keys::FloatKey* left;
  const keys::FloatKey* cooldown;
};
BoostKeys KeysOf(int n) {
  switch (n) {
    case 1:
      return {&keys::MoreGoldLeft, &keys::MoreGoldCooldown};
    case 2:
      return {&keys::AttackSpeedLeft, &keys::AttackSpeedCooldown};
    case 3:
      return {&keys::AttackLeft, &keys::AttackCooldown};
    default:
      return {nullptr, nullptr};
  }
}
// The dialog asks for an advertisement only below this many stored seconds left.
float RequestLimit(int n) { return n == 3 ? 3600 : 28800; }

void SetButtonShown(engine::Button* button, bool shown) {
  if (button) button->object().SetActive(shown);
}

}  // namespace

void advertisingPanel::OnFirstActive() {
  ShowCooldown();
  engine::Ref<advertisingPanel> self(this);
  if (trueBtn)
    trueBtn->onClick.AddListener([self] {
      if (self) self->trueOnClick(self->btnmum);
    });
  if (falseBtn)
    falseBtn->onClick.AddListener([self] {
      if (self) self->falseOnClick(self->btnmum);
    });
}

void advertisingPanel::OnFrame() { ShowCooldown(); }

void advertisingPanel::ShowCooldown() {
  // Every offer of a boost shows its cooldown, the first one and every later one alike, from
  // its first frame on: a free button shown while the boost cools would only be refused.
  const keys::FloatKey* key = KeysOf(btnmum).cooldown;
  if (!key) return;
  const float cooldown = keys::Get(scene().prefs(), *key);
  if (cooldown > 1) {
    SetButtonShown(CuttimeBut.get(), true);
    if (CuttimeBut)
      if (auto* text = CuttimeBut->object().GetInSubtree<engine::Text>(true))
        text->SetText(UIManager::FormatTime(static_cast<int>(cooldown)));
    SetButtonShown(falseBtn.get(), false);
  } else {
    SetButtonShown(falseBtn.get(), true);
    SetButtonShown(CuttimeBut.get(), false);
  }
}

void advertisingPanel::trueOnClick(int n) {
  const keys::FloatKey* key = KeysOf(n).left;
  if (!key || !(keys::Get(scene().prefs(), *key) < RequestLimit(n))) return;
  if (AdBridge* sdk = FindAdBridge(scene())) sdk->testRewardShow(true);
}

void advertisingPanel::falseOnClick(int n) {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  switch (n) {
    case 1:
      ui->MoreGoldOnClick(false);
      break;
    case 2:
      ui->AttackSpeedOnClick(false);
      break;
    case 3:
      ui->AttackOnClick(false);
      break;
    default:
      break;
  }
}

void advertisingPanel::ClosePanelOnclick() { object().Destroy(); }

void advertisingPanel::DescribeFields(engine::FieldList& out) const { out.Add("advertisingPanel.btnmum", btnmum); }

}  // namespace game
