// The main screen, built by area. Each builder adds its objects under the game manager's
// object `ui` (the full-screen "UIManager" under "Canvas") in drawing order and hands the
// game manager the references it keeps.
//
// Screen areas (canvas units, y up):
//   1170..1280  top bar: gold, stage, wave progress, menu button
//   1096..1160  boost buttons and boost timers
//   1036..1094  the treasure box's path, clear of the field
//    430..1035  battle field: hero positions on the left, monster anchors on the right
//      0..420   hero panel: the purchase and auto-skill toggles, the five hero portraits
#pragma once

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace game {
class UIManager;
}

namespace content {

// Background, the position marks, the field "Player" (15 positions tagged "Pos") and the
// stage controller's object "Boss" with its nine anchors.
void BuildBattleField(engine::Object& ui);
// Gold, stage texts, wave slider and markers; the boost bar "bg" and the boost timers.
void BuildTopBar(engine::Object& ui, game::UIManager& manager);
// The function menu "BtnFunction" in the top bar's corner, with its list of entries. It is
// drawn over the dialogs it opens and under every other one.
void BuildFunctionMenu(engine::Object& ui, game::UIManager& manager);
// "getcard": the toggles, and under "CardSlot_Up" the five hero panel rows.
void BuildHeroPanel(engine::Object& ui, game::UIManager& manager);
// Everything drawn over the screen: skill popups, hero-upgrade banner, the VIP panel, the
// function menu over it, the other dialogs, the tutorial and the prompt banner (last, on top).
void BuildPopups(engine::Object& ui, game::UIManager& manager);
// The dialogs of hero growth, each hidden under `ui`: the rebirth-count dialog
// "ImgZhuanSheng" (UIManager::ZhuanSheng), the stone dialog "Gems" (UIManager::Gems) and the
// gift code dialog "ImgGift". BuildPopups builds them in its drawing order.
void BuildRebirthCountDialog(engine::Object& ui, game::UIManager& manager);
void BuildGemsDialog(engine::Object& ui, game::UIManager& manager);
void BuildGiftDialog(engine::Object& ui);
// The tutorial "NewbieGuide" (switched off): its overlays, speech box, hand and marker.
void BuildNewbieGuide(engine::Object& ui, game::UIManager& manager);
// "Guanggao", the advertisement bridge's object, with its status text.
void BuildAdBridge(engine::Object& canvas);

// The treasure box "Prefabs/BtnTreasureBox".
void RegisterTreasureBoxTemplate(engine::Resources& resources);
// Under "Canvas", after the game manager's object: the treasure box's path
// "TreasureBoxPosition" and its reward dialog "ImgPromptTreasureBox".
void BuildTreasureBox(engine::Object& canvas);
// The boost offer dialogs and the boost effects over the heroes.
void RegisterBoostTemplates(engine::Resources& resources);
// The achievement panel "AllPanel/achievementPanel" and its row "Prefabs/achievementItem".
void RegisterAchievementTemplates(engine::Resources& resources);

}  // namespace content
