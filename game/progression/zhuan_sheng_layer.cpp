/*
 * Runs the dialog in which the player picks how many rebirths to buy, stepping through a fixed
 * list of counts and showing the price and the Holy Stones for the one picked. The chosen count
 * lives in the dialog's text: SetCount writes it and Count parses it back. A step therefore writes
 * the count first and then calls TxtGoldNum, which reads it again. The price also depends on
 * reincarnate. The purchase itself is not made here; closing only clears the confirm button's
 * listeners and hides the dialog.
 */
#include "game/progression/zhuan_sheng_layer.h"

#include <charconv>
#include <string>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/rebirth_stone_dialog.h"

namespace game {

namespace {
// The counts the dialog offers, in order.
constexpr int kCounts[] = {1, 2, 5, 10};
}  // namespace

// The object found is kept for later calls, while a failed search is repeated and logged each
// time.
engine::Text* ZhuanShengLayer::CountText() {
  if (!ZhuanShengNum) ZhuanShengNum = object().Find(objects::kRebirthCount);
  engine::Text* text = ZhuanShengNum ? ZhuanShengNum->Get<engine::Text>() : nullptr;
  if (!text)
    scene().log().Error(std::string("ZhuanShengLayer: no text \"") + objects::kRebirthCount + "\" under " +
                        object().path());
  return text;
}

void ZhuanShengLayer::OnFirstActive() {
  OnChildClick(*this, objects::kRebirthCountUp, &ZhuanShengLayer::ZhuanShengAdd);
  OnChildClick(*this, objects::kRebirthCountDown, &ZhuanShengLayer::ZhuanShengReduce);
  OnChildClick(*this, objects::kRebirthExit, &ZhuanShengLayer::Close);
}

// Puts the count at 2 and hides the dialog before any unpaid stones are offered.
void ZhuanShengLayer::SetText() {
  SetCount(2);
  object().SetActive(false);
  // Rebirths bought before a stop whose stones were not taken: their dialog opens again.
  if (UIManager* ui = UIManager::instance(scene())) OfferUnpaidBoughtRebirthStones(*ui);
}

void ZhuanShengLayer::SetCount(int count) {
  if (engine::Text* text = CountText()) text->SetText(std::to_string(count));
}

std::optional<int> ZhuanShengLayer::Count() {
  engine::Text* text = CountText();
  if (!text) return std::nullopt;
  const std::string& s = text->text();
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be a number: "5x" stops at the x and is refused, and so is an empty text.
  if (error != std::errc() || end != s.data() + s.size()) {
    scene().log().Error("ZhuanShengLayer: the count \"" + s + "\" is not a number");
    return std::nullopt;
  }
  return value;
}

void ZhuanShengLayer::ZhuanShengAdd() {
  const std::optional<int> count = Count();
  if (!count) return;
  // Stops one short of the end, so 10 has no next count and stays. A count outside the list, such
  // as 3, changes nothing either.
  for (size_t i = 0; i + 1 < std::size(kCounts); ++i)
    if (*count == kCounts[i]) {
      SetCount(kCounts[i + 1]);
      TxtGoldNum();
      return;
    }
}

void ZhuanShengLayer::ZhuanShengReduce() {
  const std::optional<int> count = Count();
  if (!count) return;
  // Starts at the second entry, so 1 has nothing below it and stays.
  for (size_t i = 1; i < std::size(kCounts); ++i)
    if (*count == kCounts[i]) {
      SetCount(kCounts[i - 1]);
      TxtGoldNum();
      return;
    }
}

void ZhuanShengLayer::TxtGoldNum() {
  const std::optional<int> count = Count();
  engine::Object* o = object().Find(objects::kRebirthPrice);
  engine::Text* price = o ? o->Get<engine::Text>() : nullptr;
  if (!ENGINE_CHECK(
          scene().log(), price,
          std::string("ZhuanShengLayer: no text \"") + objects::kRebirthPrice + "\" under " + object().path()))
    return;
  // An unreadable count leaves the old texts standing.
  if (count) price->SetText("Gold Required for Rebirth:" + UIManager::GoldShow(ZS(*count)));
  // What the purchase pays, beside what it costs.
  if (engine::Object* pays = object().Find(objects::kRebirthStones))
    if (auto* text = pays->Get<engine::Text>(); text && count)
      text->SetText("You get " + FloatText(BoughtRebirthStones(*count)) + " Holy Stones");
}

float ZhuanShengLayer::ZS(int num) const { return RebirthPrice(reincarnate, num); }

void ZhuanShengLayer::Close() {
  // Removes all listeners of the confirm button, so a handler must be added again before the next
  // purchase.
  if (engine::Object* o = object().Find(objects::kRebirthConfirm))
    if (auto* confirm = o->Get<engine::Button>()) confirm->onClick.RemoveAllListeners();
  object().SetActive(false);
}

void ZhuanShengLayer::DescribeFields(engine::FieldList& out) const {
  out.Add("ZhuanShengLayer.reincarnate", reincarnate);
}

}  // namespace game
