// panelBtn: the boost bar (child "bg" with "MoreGold", "AtteckSpeed", "Atteck") and the
// settings and achievements entries of the function menu ("BtnFunction/Template/Viewport/
// Content"), on the game manager's object.
//
// A boost button hides its lock cover (its first child) from its unlock stage on (Double
// Gold 15, ATK SPD X2 5, Double DMG 25) and opens the boost's offer dialog: the first time
// from "AllPanel/advertisingPanel", every later time from "AllPanel/advertisingPanel2".
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace game {

class panelBtn : public engine::Component {
  ENGINE_COMPONENT(panelBtn)

 public:
  engine::Ref<engine::Button> SettingBtn, achievement, MoreGoldBtn, AtteckSpeed, Atteck;

  void OnFirstActive() override;
  void OnFrame() override;

  // Opens the offer dialog of boost n (1 Double Gold, 2 ATK SPD X2, 3 Double DMG).
  void OpenOffer(int n);
  // Opens the settings or achievements dialog as one of the menu's (FunctionMenu).
  void OpenMenuDialog(const std::string& templatePath);

 private:
  void HideLockCovers();
  engine::Object* DialogParent() const;
};

}  // namespace game
