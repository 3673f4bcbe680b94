// The gold wallet and what the game manager shows: the gold counter, the prompt and
// hero-upgrade banners, the breathing pulse, the wave progress, the stage background and
// the two skill panels.
#include <algorithm>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace game {

// ---- Wallet ----------------------------------------------------------------------------------

void UIManager::ShowGold(Money gold) {
  if (GoldText) GoldText->SetText(GoldShow(gold));
}

// ---- Prompt banner ---------------------------------------------------------------------------

void UIManager::PromptTxt(const std::string& str) {
  PromptImgTime = 2;
  IsPromptImg = true;
  if (!PromptImg) return;
  engine::Object& banner = *PromptImg;
  banner.SetActive(true);
  // A new prompt restarts the pop from the same size instead of joining a pop in progress.
  // The pop swells by a quarter of the resting size, so at its largest the banner is the
  // size the scene gave it and stays whole on screen.
  engine::Tween::KillAll(banner);
  engine::Tween::Scale(banner, 0.8f, 0);
  engine::Tween::PunchScale(banner, {0.2f, 0.2f}, 0.3f, 10, 1);
  if (engine::Object* child = banner.Find(objects::kCaption))
    if (auto* text = child->Get<engine::Text>()) text->SetText(str);
}

void UIManager::PromptCountdown() {
  if (!IsPromptImg) return;
  PromptImgTime -= time().realDelta;
  if (PromptImgTime > 0) return;
  if (PromptImg) PromptImg->SetActive(false);
  IsPromptImg = false;
}

// ---- Hero-upgrade banner --------------------------------------------------------------------

void UIManager::HeroUpPrompt(const std::string& aa) {
  heroUpNumberTimer = 2;
  IsheroUp = true;
  if (!ENGINE_CHECK(scene().log(), HeroUp, "HeroUpPrompt: no hero-upgrade banner (HeroUp)")) return;
  if (auto* image = HeroUp->Get<engine::Image>()) image->SetSprite("heroUp/" + aa);
  HeroUp->SetActive(true);
  engine::Tween::LocalMoveX(*HeroUp, 0, 0.5f);
}

void UIManager::HeroUpCountdown() {
  if (!IsheroUp) return;
  heroUpNumberTimer -= time().realDelta;
  if (heroUpNumberTimer > 0) return;
  if (HeroUp) {
    HeroUp->SetActive(false);
    engine::Tween::MoveX(*HeroUp, 1000, 0);  // parked off-screen to the right at once
  }
  IsheroUp = false;
}

// ---- Breathing pulse -------------------------------------------------------------------------

void UIManager::Breathe(engine::Object& Obj) {
  constexpr float kIn = 0.85f, kOut = 0.7f, kTurn = 1.1f;
  if (!Obj.ownActive()) return;
  if (breathing_ == &Obj && breath_.active()) return;
  breath_.Kill();
  breathing_.Reset(&Obj);
  engine::Tween::Scale(Obj, kIn, kTurn);
  breath_ = engine::Tween::Scale(Obj, kOut, kTurn).SetDelay(kTurn).SetRepeat(-1, engine::RepeatMode::BackAndForth);
}

// ---- Wave progress ---------------------------------------------------------------------------

void UIManager::ChangeLevelImg() {
  for (auto& marker : levelimg)
    if (marker) marker->SetActive(false);
  int shown = std::clamp(state().UIManager.WaveTime, 0, static_cast<int>(levelimg.size()));
  for (int i = 0; i < shown; ++i)
    if (levelimg[i]) levelimg[i]->SetActive(true);

  if (!levelSlider) return;
  if (auto* text = levelSlider->GetInSubtree<engine::Text>(true))
    text->SetText(std::to_string(state().UIManager.WaveTime) + "/10");
  if (auto* slider = levelSlider->Get<engine::Slider>())
    slider->SetValue(static_cast<float>(state().UIManager.WaveTime) / 10.0f);
}

// ---- Stage background ------------------------------------------------------------------------

void UIManager::ImgBgController() {
  // Twenty stages per background, five backgrounds in turn: 0..19 the first, 100..119 the
  // first again.
  int band = (state().UIManager.CheckPoint / 20) % 5;
  if (band < 0) band += 5;
  // Asked every frame: the names are made once.
  static const std::string kSprites[] = {"Sprite/imgbg1", "Sprite/imgbg2", "Sprite/imgbg3", "Sprite/imgbg4",
                                         "Sprite/imgbg5"};
  engine::Object* bg = imgBg_.Find(object(), "ImgBg");
  auto* image = bg ? bg->Get<engine::Image>() : nullptr;
  if (image) image->SetSprite(kSprites[band]);  // the same sprite again changes nothing
}

// ---- Skill panels ----------------------------------------------------------------------------

namespace {
// Pops a panel in: at 0.8 of its size at once, then a short elastic punch.
void PopIn(engine::Object& panel) {
  panel.SetActive(true);
  engine::Tween::KillAll(panel);
  panel.SetScale({0.8f, 0.8f});
  engine::Tween::PunchScale(panel, {0.7f, 0.7f}, 0.3f, 10, 1);
}
}  // namespace

void UIManager::SkillShowOnClick(const std::string& str) {
  if (!SkillShow) return;
  PopIn(*SkillShow);
  if (engine::Object* text = SkillShow->Find(objects::kCaption))
    if (auto* widget = text->Get<engine::Text>()) widget->SetText(str);
}

void UIManager::SkillreleaseClick() {
  if (Skillrelease) PopIn(*Skillrelease);
}

}  // namespace game
