/*
 * Connects the boost bar and two menu entries on the game manager's object to the dialogs they
 * open. OnFirstActive finds the buttons and adds their listeners; from then on a click leads to
 * OpenMenuDialog or OpenOffer. The table kOffers drives both the lock covers and the offers, so a
 * cover disappears at the same stage from which its offer opens. OpenOffer picks the template,
 * then tells the new dialog which boost it is for.
 */
#include "game/skills/panel_btn.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/function_menu.h"
#include "game/skills/advertising_panel.h"

namespace game {

namespace {

struct Offer {
  RewardCode reward;
  int unlockStage;
  const keys::IntKey* openedBefore;
  const char* lockedText;
  const char* title;
  const char* description;
  const char* adButtonText;  // null: the template's own
};

// Row n - 1 belongs to boost n, the order BoostTimers uses too. The texts repeat numbers kept
// elsewhere and must change with them: the stage in lockedText is unlockStage, 4 hours and 1 hour
// are the grant limits 14400 and 3600, and 10:00 is the 600 seconds an advertisement adds to
// Double DMG.
const Offer kOffers[3] = {
    {RewardCode::MoreGold, 15, &keys::MoreGold1, "This feature unlocks upon Stage 15", "Double Gold",
     "This skill doubles the income of gold; recommended for those who lack gold.\nNote: This skill effect can stack "
     "up to 4 hours.",
     nullptr},
    {RewardCode::AttackSpeed, 5, &keys::AtteckSpeed2, "This feature unlocks upon Stage 5", "ATK SPD X2",
     "This skill doubles heroes ATK SPD.\nNote: This skill effect can stack up to 4 hours.", nullptr},
    {RewardCode::Attack, 25, &keys::Atteck3, "This feature unlocks upon Stage 25", "Double DMG",
     "This skill doubles heroes DMG.\nNote: This skill effect can stack up to 1 hour.", "Duration\xEF\xBC\x9A\n10:00"},
};

// A missing button is reported and returned as null, so the callers have to cope with null.
engine::Button* ButtonAt(engine::Object& owner, const char* path) {
  engine::Object* o = owner.Find(path);
  engine::Button* button = o ? o->Get<engine::Button>() : nullptr;
  ENGINE_CHECK(owner.scene().log(), button, std::string("panelBtn: no button at \"") + path + "\"");
  return button;
}

void SetTextAt(engine::Object& dialog, const char* path, const std::string& text) {
  if (engine::Object* o = dialog.Find(path))
    if (auto* t = o->Get<engine::Text>()) t->SetText(text);
}

}  // namespace

void panelBtn::OnFirstActive() {
  engine::Object& self = object();
  using namespace objects;
  SettingBtn = ButtonAt(self, Path({kFunctionMenu, kMenuEntries, kSettingsEntry}).c_str());
  achievement = ButtonAt(self, Path({kFunctionMenu, kMenuEntries, kAchievementsEntry}).c_str());
  MoreGoldBtn = ButtonAt(self, Path({kBoostBar, kMoreGoldButton}).c_str());
  AtteckSpeed = ButtonAt(self, Path({kBoostBar, kAttackSpeedButton}).c_str());
  Atteck = ButtonAt(self, Path({kBoostBar, kAttackButton}).c_str());

  engine::Ref<panelBtn> ref(this);
  // The inner listener copies ref and fn because it outlives this function, and tests ref at each
  // click, so a click after this component is gone does nothing.
  const auto listen = [&ref](engine::Button* button, auto fn) {
    if (button)
      button->onClick.AddListener([ref, fn] {
        if (panelBtn* p = ref.get()) fn(*p);
      });
  };
  listen(SettingBtn.get(), [](panelBtn& p) { p.OpenMenuDialog(templates::kSettingPanel); });
  listen(achievement.get(), [](panelBtn& p) { p.OpenMenuDialog(templates::kAchievementPanel); });
  listen(MoreGoldBtn.get(), [](panelBtn& p) { p.OpenOffer(1); });
  listen(AtteckSpeed.get(), [](panelBtn& p) { p.OpenOffer(2); });
  listen(Atteck.get(), [](panelBtn& p) { p.OpenOffer(3); });

  HideLockCovers();
  engine::Prefs& prefs = scene().prefs();
  // Only a missing flag is set to 0; one already at 1 stays, so the first-time dialog does not
  // come back at the next start.
  for (const Offer& offer : kOffers)
    if (!keys::Exists(prefs, *offer.openedBefore)) keys::Set(prefs, *offer.openedBefore, 0);
}

// Repeated every frame because the stage can rise during play.
void panelBtn::OnFrame() { HideLockCovers(); }

void panelBtn::HideLockCovers() {
  // Same order as kOffers, since one index serves both. At stage 15 the covers of Double Gold and
  // ATK SPD X2 are hidden, while that of Double DMG waits for 25.
  engine::Button* buttons[3] = {MoreGoldBtn.get(), AtteckSpeed.get(), Atteck.get()};
  for (int i = 0; i < 3; ++i)
    if (buttons[i] && StateOf(*this).UIManager.CheckPoint >= kOffers[i].unlockStage &&
        buttons[i]->object().childCount() > 0)
      buttons[i]->object().child(0)->SetActive(false);
}

void panelBtn::OpenMenuDialog(const std::string& templatePath) {
  // The menu's dialogs take turns; without the menu the dialog simply opens over the screen.
  if (FunctionMenu* menu = FunctionMenu::Of(object()))
    menu->SpawnDialog(templatePath);
  else
    scene().Spawn(templatePath, DialogParent());
}

engine::Object* panelBtn::DialogParent() const {
  // Dialogs go over everything under the canvas.
  engine::Object* canvas = scene().Find(objects::kCanvas);
  return canvas ? canvas : object().parent();
}

void panelBtn::OpenOffer(int n) {
  if (n < 1 || n > 3) return;
  const Offer& offer = kOffers[n - 1];
  UIManager* ui = UIManager::instance(scene());
  // At stage 10, for example, offer 2 opens, while offers 1 and 3 only prompt with their unlock
  // stage.
  if (StateOf(*this).UIManager.CheckPoint < offer.unlockStage) {
    if (ui) ui->PromptTxt(offer.lockedText);
    return;
  }
  // The dialog's request for an advertisement carries no boost number, so the choice is left here
  // on the manager.
  if (ui) ui->threeBuffChase = offer.reward;
  engine::Prefs& prefs = scene().prefs();
  engine::Object* dialog = nullptr;
  if (keys::Get(prefs, *offer.openedBefore) != 0) {
    dialog = scene().Spawn(templates::kAdvertisingPanel2, DialogParent());
  } else {
    dialog = scene().Spawn(templates::kAdvertisingPanel, DialogParent());
    if (dialog) dialog->SetName(templates::kFirstOfferName);
    keys::Set(prefs, *offer.openedBefore, 1);
  }
  if (!dialog) return;  // the scene logged the missing template
  // Without this the dialog keeps btnmum 0, which stands for no boost: it would show no cooldown,
  // and both its buttons would do nothing.
  if (auto* panel = dialog->Get<advertisingPanel>()) panel->btnmum = n;
  SetTextAt(*dialog, "bgImg/Text", offer.title);
  SetTextAt(*dialog, "Text", offer.description);
  if (offer.adButtonText) SetTextAt(*dialog, "TrueBut/Text", offer.adButtonText);
}

}  // namespace game
