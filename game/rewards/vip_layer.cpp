/*
 * Counts videos towards VIP and keeps the panel, the menu entry and the hero cards in step with
 * the stored state. ISVIP restores the look from the preferences and closes the panel,
 * VIPVideoOnClick raises the count and grants VIP at kVideosForVip, and VIPexpire takes it back.
 * All of them switch widgets through ApplyLook, which reaches the cards by way of GetCard, looked
 * up in ISVIP.
 */
#include "game/rewards/vip_layer.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"

namespace game {

namespace {

void SetActiveAt(engine::Object* from, const char* path, bool active) {
  if (!from) return;
  if (engine::Object* o = from->Find(path)) o->SetActive(active);
}

}  // namespace

std::string VIPLayer::ProgressText(int count) {
  return "Progress\xEF\xBC\x9A\xEF\xBC\x88" + std::to_string(count) + "/5\xEF\xBC\x89";
}

void VIPLayer::SetProgress(engine::Object* textObject, int count) {
  if (!textObject) return;
  if (auto* text = textObject->Get<engine::Text>()) text->SetText(ProgressText(count));
}

void VIPLayer::ApplyLook(bool vip) {
  SetActiveAt(&object(), objects::kVipConfirm, vip);
  SetActiveAt(&object(), objects::kVipOffer, !vip);
  SetActiveAt(&object(), objects::kVipProgress, !vip);
  // While VIP the panel says so and what it gives; there is nothing left to watch for.
  SetActiveAt(&object(), objects::kVipOn, vip);
  SetActiveAt(&object(), objects::kVipWatch, !vip);
  engine::Object* parent = object().parent();
  SetActiveAt(
      parent,
      objects::Path({objects::kFunctionMenu, objects::kMenuEntries, objects::kVipEntry, objects::kVipMask}).c_str(),
      !vip);
  // Cards are skipped while GetCard is empty, and child 0 of the panel is left as it is.
  if (engine::Object* cards = GetCard.get())
    for (int i = 1; i < cards->childCount(); ++i)
      SetActiveAt(cards->child(i), "Attribute/breakthrough/zhuanshengforVIPBtn", !vip);
}

void VIPLayer::ISVIP() {
  engine::Prefs& prefs = scene().prefs();
  if (engine::Object* parent = object().parent()) GetCard = parent->Find(objects::kHeroPanel);
  const bool stored = keys::Exists(prefs, keys::VIP);
  const int vip = keys::Get(prefs, keys::VIP);
  // An absent key counts as not VIP and is then stored as 0. A stored value other than 0 or 1
  // changes no widget, but the panel still closes below.
  if (!stored || vip == 0) {
    ApplyLook(false);
    if (!stored) keys::Set(prefs, keys::VIP, 0);
    // The panel keeps one progress text, its direct child kVipProgress.
    if (!keys::Exists(prefs, keys::VIPVideoNum)) keys::Set(prefs, keys::VIPVideoNum, 0);
    SetProgress(object().Find(objects::kVipProgress), keys::Get(prefs, keys::VIPVideoNum));
  } else if (vip == 1) {
    ApplyLook(true);
  }
  object().SetActive(false);
}

void VIPLayer::VIPVideoOnClick() {
  engine::Prefs& prefs = scene().prefs();
  const int count = keys::Get(prefs, keys::VIPVideoNum) + 1;
  keys::Set(prefs, keys::VIPVideoNum, count);
  engine::Object* progress = object().Find(objects::kVipProgress);
  SetProgress(progress, count);
  // Short of the target only the count and its text change. On reaching it the count returns to 0,
  // so after VIPexpire a new round starts from nothing.
  if (count != kVideosForVip) return;
  keys::Set(prefs, keys::VIP, 1);
  keys::Set(prefs, keys::VIPVideoNum, 0);
  if (AdBridge* sdk = FindAdBridge(scene())) sdk->LogEvent("become_VIP");
  SetProgress(progress, 0);
  ApplyLook(true);
}

void VIPLayer::VIPexpire() {
  keys::Set(scene().prefs(), keys::VIP, 0);
  ApplyLook(false);
}

}  // namespace game
