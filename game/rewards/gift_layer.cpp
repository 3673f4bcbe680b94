#include "game/rewards/gift_layer.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/game_settings.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/panel_helpers.h"

namespace game {

void GiftLayer::OnFirstActive() { OnChildClick(*this, objects::kGiftConfirm, &GiftLayer::GiftNum); }

void GiftLayer::GiftNum() {
  UIManager* ui = UIManager::instance(scene());
  engine::Object* o = object().Find(objects::kGiftInput);
  engine::InputField* input = o ? o->Get<engine::InputField>() : nullptr;
  if (!ui || !input) {
    scene().log().Error(std::string("GiftLayer: no UIManager or no input field \"") + objects::kGiftInput +
                        "\" under " + object().path());
    return;
  }
  // Exact text: case and blanks count.
  if (input->text() != settings::GiftCode) {
    ui->PromptTxt("Wrong Giftcode. Please re-enter!");
    return;
  }
  // Once per device.
  engine::Prefs& prefs = scene().prefs();
  if (keys::Exists(prefs, keys::GiftNum) && keys::Get(prefs, keys::GiftNum) == 1) {
    ui->PromptTxt("This has already been claimed!");
    return;
  }
  StateOf(*ui).wallet.Earn(settings::GiftGold);
  ui->PromptTxt("Congratulations on receiving " + UIManager::GoldShow(settings::GiftGold) +
                " Gold gifted by the game admins!");
  object().SetActive(false);
  keys::Set(prefs, keys::GiftNum, 1);
  // The gold lives in the save file and the claim in the stored settings: both go to disk
  // now, so a crash can neither lose the gift nor let it be claimed again.
  ui->SaveByJson();
}

}  // namespace game
