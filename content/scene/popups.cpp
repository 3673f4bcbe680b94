// What is drawn over the screen: the skill popups, the hero-upgrade banner, the VIP panel
// and the function menu over it, the other dialogs, the tutorial and, last and on top of
// everything, the prompt banner.
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/platform/android_sdk_control.h"
#include "game/progression/zhuan_sheng_layer.h"
#include "game/rewards/gems_layer.h"
#include "game/rewards/gift_layer.h"
#include "game/rewards/vip_layer.h"

namespace content {

using namespace kit;

namespace {

constexpr Vec2 kScreenCentre{360, 640};
constexpr Vec2 kScreen{720, 1280};

// A dialog: a full-screen shade that swallows presses, a panel and its title, drawn in that
// order under the dialog's own object; the dialog's content goes on as further children.
engine::Object& MakeDialog(engine::Object& ui, const std::string& name, Vec2 centre, Vec2 size,
                           const std::string& title) {
  engine::Object& dialog = *MakeObject(ui, name, kScreenCentre, kScreen);
  MakeImage(dialog, "Shade", kScreenCentre, kScreen, "", colour::Shade);
  MakeFrame(dialog, "Panel", centre, size);
  Vec2 top{centre.x, centre.y + size.y / 2};
  MakeImage(dialog, "Ribbon", top, {320, 70}, sprite::Ribbon)->catchesPointer = false;
  MakeText(dialog, "TxtTitle", {top.x, top.y + 4}, {280, 48}, title, 28, colour::Cream)->bold = true;
  return dialog;
}

engine::Button* MakeDialogButton(engine::Object& parent, const std::string& name, Vec2 at, const std::string& label,
                                 const std::string& sprite = sprite::ButtonBlue) {
  return MakeButton(parent, name, at, {200, 68}, sprite, label, 26);
}

// A listener that reaches the game manager only while it exists.
template <class Fn>
void OnClick(engine::Button& button, game::UIManager& manager, Fn fn) {
  engine::Ref<game::UIManager> ref(&manager);
  button.onClick.AddListener([ref, fn] {
    if (game::UIManager* m = ref.get()) fn(*m);
  });
}

void BuildSkillPopups(engine::Object& ui, game::UIManager& manager) {
  // The skill description, under the attribute panel's skill buttons. It lets presses
  // through: any press closes it, and one on the next skill button opens that one at once.
  engine::Image* frame = MakeFrame(ui, "SkillShow", {360, 420}, {640, 170});
  frame->catchesPointer = false;
  engine::Object& show = frame->object();
  MakeText(show, game::objects::kCaption, {360, 420}, {590, 140}, "", 24, colour::DarkBrown);
  show.SetActive(false);
  manager.SkillShow = &show;

  // The first skill's hint; a tap closes it.
  engine::Object& release = MakeFrame(ui, "Skillrelease", {360, 700}, {600, 190}, sprite::PanelDark)->object();
  MakeImage(release, "Icon", {110, 720}, {72, 72}, sprite::Auto)->catchesPointer = false;
  MakeText(release, "Text", {395, 720}, {450, 120},
           "Skill unlocked! When the blue bar over a hero is full, drag from the glowing hero into the upper right "
           "of the field to cast it.",
           22, colour::Gold);
  MakeText(release, "TxtClose", {360, 628}, {500, 28}, "Tap to close", 18, {0.8f, 0.75f, 0.65f, 1});
  engine::Ref<engine::Object> releaseRef(&release);
  release.Add<engine::Button>()->onClick.AddListener([releaseRef] {
    if (releaseRef) releaseRef->SetActive(false);
  });
  release.SetActive(false);
  manager.Skillrelease = &release;
}

void BuildHeroUpBanner(engine::Object& ui, game::UIManager& manager) {
  // Parked off-screen to the right; it slides to the centre (local x 0) when shown.
  engine::Image* banner = MakeImage(ui, "HeroUp", {1000, 860}, {480, 140}, "heroUp/00");
  banner->catchesPointer = false;
  banner->object().SetActive(false);
  manager.HeroUp = &banner->object();
}

void BuildOfflineGold(engine::Object& ui, game::UIManager& manager) {
  engine::Object& dialog = MakeDialog(ui, game::objects::kOfflineGold, {360, 700}, {560, 420}, "Welcome back!");
  MakeText(dialog, "TxtInfo", {360, 780}, {480, 70}, "Your heroes kept fighting while you were away:", 24,
           colour::DarkBrown);
  MakeImage(dialog, "GoldIcon", {260, 700}, {64, 64}, sprite::GoldIcon)->catchesPointer = false;
  MakeText(dialog, game::objects::kOfflineGoldAmount, {412, 700}, {220, 64}, "0", 40, colour::Gold,
           engine::TextAnchor::MiddleLeft)
      ->bold = true;
  // Either button settles the offer and closes the dialog, so one offer pays once.
  engine::Ref<engine::Object> self(&dialog);
  auto close = [self] {
    if (self) self->SetActive(false);
  };
  engine::Button* collect = MakeDialogButton(dialog, game::objects::kOfflineGoldTake, {240, 580}, "Collect");
  OnClick(*collect, manager, [close](game::UIManager& m) {
    m.GoldAddOnClick();
    close();
  });
  engine::Button* twice =
      MakeDialogButton(dialog, game::objects::kOfflineGoldTakeMore, {480, 580}, "x2 (Ad)", sprite::ButtonGreen);
  OnClick(*twice, manager, [close](game::UIManager& m) {
    m.GaungGaoGoldOnClick();
    close();
  });
  dialog.SetActive(false);
  manager.offlineGold = &dialog;
}

void BuildVipPanel(engine::Object& ui, game::UIManager& manager) {
  // Set up by its VIPLayer at the game manager's creation, which also hides it.
  engine::Object& dialog = MakeDialog(ui, game::objects::kVipPanel, {360, 680}, {580, 480}, "VIP");
  MakeImage(dialog, "VipIcon", {360, 800}, {96, 96}, sprite::Vip)->catchesPointer = false;
  MakeText(dialog, game::objects::kVipOffer, {360, 700}, {500, 90},
           "Watch 5 videos today to become VIP until midnight: rebirths keep your stage.", 22, colour::DarkBrown);
  MakeText(dialog, game::objects::kVipProgress, {360, 625}, {400, 40},
           "Progress\xEF\xBC\x9A\xEF\xBC\x88"
           "0/5\xEF\xBC\x89",
           24, colour::DarkBrown);
  // Shown instead of the explanation and the progress while the player is VIP.
  MakeText(dialog, game::objects::kVipOn, {360, 660}, {500, 150},
           "You are VIP until midnight!\nRebirths keep your stage, full rebirths pay more Holy Stones and the "
           "Rebirth button of every star panel is open.",
           22, colour::DarkBrown)
      ->object()
      .SetActive(false);
  // A video watched here counts toward VIP and pays nothing else: it asks with RewardCode::None, so
  // the reward of whatever was asked for last is not paid again.
  engine::Button* watch = MakeDialogButton(dialog, game::objects::kVipWatch, {360, 530}, "Watch", sprite::ButtonGreen);
  OnClick(*watch, manager, [](game::UIManager& m) {
    m.threeBuffChase = game::RewardCode::None;
    if (game::AdBridge* sdk = game::FindAdBridge(m.scene())) sdk->testRewardShow(true);
  });
  engine::Ref<engine::Object> self(&dialog);
  auto close = [self] {
    if (self) self->SetActive(false);
  };
  engine::Button* sure = MakeDialogButton(dialog, game::objects::kVipConfirm, {360, 530}, "OK");
  sure->onClick.AddListener(close);
  sure->object().SetActive(false);
  MakeButton(dialog, "BtnClose", {620, 890}, {64, 64}, sprite::Close, Color::White())->onClick.AddListener(close);
  dialog.Add<game::VIPLayer>();
}

void BuildPromptBanner(engine::Object& ui, game::UIManager& manager) {
  // Along the bottom edge, over the hero panel's hint: every dialog and the boss stand
  // higher, so a refusal never hides what it is about. It rests at 0.8 of this size and
  // reaches the whole of it at the top of its pop.
  engine::Object& banner = MakeImage(ui, "PromptImg", {360, 66}, {700, 120}, sprite::Banner)->object();
  banner.Get<engine::Image>()->catchesPointer = false;
  // Drawn over every dialog, also those spawned on the canvas after the game manager.
  banner.Add<engine::DrawInLayer>()->layer = kTopLayer;
  MakeText(banner, game::objects::kCaption, {360, 66}, {620, 104}, "", 30, colour::Cream);
  banner.SetActive(false);
  manager.PromptImg = &banner;
}

// Shown by the game manager while the progress cannot be written (a full disk, a read-only
// data folder), over everything but below nothing: the player must know play is not kept.
void BuildSaveFailureBanner(engine::Object& ui) {
  engine::Object& banner = MakeImage(ui, "SaveFailBanner", {360, 1110}, {680, 110}, sprite::Banner)->object();
  banner.Get<engine::Image>()->catchesPointer = false;
  MakeText(banner, "Text", {360, 1110}, {630, 100}, "Saving is failing!\nYour progress is not being kept.", 26,
           colour::Cream);
  banner.SetActive(false);
}

}  // namespace

void BuildRebirthCountDialog(engine::Object& ui, game::UIManager& manager) {
  // Set up by its ZhuanShengLayer at the game manager's creation, which also hides it.
  engine::Object& dialog = MakeDialog(ui, game::objects::kRebirthCountDialog, {360, 680}, {560, 440}, "Rebirth");
  MakeButton(dialog, game::objects::kRebirthCountDown, {230, 730}, {76, 76}, sprite::ButtonOrange, "-", 40);
  MakeText(dialog, game::objects::kRebirthCount, {360, 730}, {150, 72}, "", 44, colour::DarkBrown)->bold = true;
  MakeButton(dialog, game::objects::kRebirthCountUp, {490, 730}, {76, 76}, sprite::ButtonGreen, "+", 40);
  MakeText(dialog, game::objects::kRebirthPrice, {360, 652}, {500, 40}, "0", 26, colour::DarkBrown);
  MakeText(dialog, game::objects::kRebirthStones, {360, 610}, {500, 36}, "", 24, colour::DarkBrown);
  MakeDialogButton(dialog, game::objects::kRebirthExit, {240, 540}, "Close", sprite::ButtonGrey);
  MakeDialogButton(dialog, game::objects::kRebirthConfirm, {480, 540}, "Rebirth", sprite::ButtonGreen);
  dialog.Add<game::ZhuanShengLayer>();
  manager.ZhuanSheng = &dialog;
}

void BuildGemsDialog(engine::Object& ui, game::UIManager& manager) {
  engine::Object& dialog = MakeDialog(ui, game::objects::kStoneDialog, {360, 680}, {560, 400}, "Holy Stones");
  engine::Object& amount =
      MakeFrame(dialog, game::objects::kStoneAmountFrame, {360, 700}, {420, 84}, sprite::PanelDark)->object();
  MakeImage(amount, "StoneIcon", {200, 700}, {56, 56}, sprite::StoneIcon)->catchesPointer = false;
  MakeText(amount, game::objects::kStoneAmount, {390, 700}, {320, 60}, "", 28, colour::Cream);
  MakeDialogButton(dialog, game::objects::kStoneTake, {240, 570}, "Take");
  MakeDialogButton(dialog, game::objects::kStoneTakeMore, {480, 570}, "More (Ad)", sprite::ButtonGreen);
  dialog.Add<game::GemsLayer>();
  dialog.SetActive(false);
  manager.Gems = &dialog;
}

void BuildGiftDialog(engine::Object& ui) {
  engine::Object& dialog = MakeDialog(ui, game::objects::kGiftDialog, {360, 680}, {560, 400}, "Gift Code");
  MakeText(dialog, "TxtInfo", {360, 780}, {480, 40}, "Enter your gift code:", 24, colour::DarkBrown);
  engine::Image* box = MakeFrame(dialog, game::objects::kGiftInput, {360, 700}, {420, 72}, sprite::Slot);
  auto* field = box->object().Add<engine::InputField>();
  field->characterLimit = 32;
  field->textComponent = MakeText(box->object(), "Text", {360, 700}, {390, 60}, "", 30, colour::DarkBrown);
  field->placeholder =
      MakeText(box->object(), "Placeholder", {360, 700}, {390, 60}, "Tap to type", 26, {0.45f, 0.35f, 0.25f, 0.8f});
  MakeDialogButton(dialog, game::objects::kGiftConfirm, {360, 580}, "Claim", sprite::ButtonGreen);
  engine::Ref<engine::Object> self(&dialog);
  MakeButton(dialog, "BtnClose", {616, 860}, {60, 60}, sprite::Close)->onClick.AddListener([self] {
    if (self) self->SetActive(false);
  });
  dialog.Add<game::GiftLayer>();
  dialog.SetActive(false);
}

void BuildPopups(engine::Object& ui, game::UIManager& manager) {
  BuildSkillPopups(ui, manager);
  BuildHeroUpBanner(ui, manager);
  // The dialogs of the function menu, then the menu over them, so it stays in reach.
  BuildVipPanel(ui, manager);
  BuildGiftDialog(ui);
  BuildFunctionMenu(ui, manager);
  BuildOfflineGold(ui, manager);
  BuildRebirthCountDialog(ui, manager);
  BuildGemsDialog(ui, manager);
  // The first-hunt tutorial; the save loader switches it on for a new game.
  BuildNewbieGuide(ui, manager);
  BuildPromptBanner(ui, manager);
  BuildSaveFailureBanner(ui);
}

void BuildAdBridge(engine::Object& canvas) {
  // The bridge writes short status lines on its first child. They are for whoever debugs
  // the host ("testRewardLoad call"), not for the player: the text is kept, not drawn.
  engine::Object& bridge = *MakeObject(canvas, game::objects::kAdBridge, {110, 12}, {220, 24});
  MakeText(bridge, "Text", {110, 12}, {220, 24}, "", 14, {1, 1, 1, 0.35f}, engine::TextAnchor::MiddleLeft)
      ->object()
      .SetActive(false);
  bridge.Add<game::AndroidSDKControl>()->rewardedAdUnitId = game::kRewardedAdUnitId;
}

}  // namespace content
