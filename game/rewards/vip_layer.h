// VIPLayer: the VIP progress panel on the game manager's child "ImgVIP".
//
// Five watched advertisements in a calendar day make VIP ("VIP" = 1) until the date
// changes; every watched advertisement counts, whatever it was for ("VIPVideoNum"). The
// panel has two looks:
//   not VIP  "BtnSure" and "TxtVIPOn" (what VIP gives) hidden; "TxtInformation3",
//            "TxtVideoNum", the watch button "BtnVideo", the menu's "ImgVIPMask" and every
//            attribute panel's rebirth cover "zhuanshengforVIPBtn" shown
//   VIP      the other way round
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/manager_services.h"

namespace game {

class VIPLayer : public engine::Component, public VipStatus {
  ENGINE_COMPONENT(VIPLayer)

 public:
  static constexpr int kVideosForVip = 5;

  engine::Ref<engine::Object> GetCard;  // "getcard" beside the panel: portraits and attribute panels

  // Sets the panel up at the game manager's creation; it ends hidden.
  void ISVIP() override;
  // Counts one watched advertisement; the fifth of a day makes VIP.
  void VIPVideoOnClick() override;
  // Ends VIP (a new calendar day).
  void VIPexpire() override;

  // "Progress：（n/5）" with the full-width colon and brackets.
  static std::string ProgressText(int count);

 private:
  void ApplyLook(bool vip);
  void SetProgress(engine::Object* textObject, int count);
};

}  // namespace game
