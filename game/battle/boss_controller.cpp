/*
 * Runs the stage's waves. While no monster is targetable, OnFrame counts down, and at zero
 * NewBossDie advances the wave counter and spawns a table wave or the boss. Spawned monsters enter
 * AllMonster through a delayed routine, which halts the countdown, and Damage() picks its target
 * from that list by index. The counter, the stage number and the list live in GameState; the
 * countdown, the postpone flag and the boss name are kept here.
 */
#include "game/battle/boss_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/battle/moster.h"
#include "game/core/game_rules.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

constexpr int kBossWave = 10;
constexpr int kStageVariants = 9;  // wave rows come in nine variants: checkout = stage % 9
constexpr size_t kBossAnchor = 7;
constexpr size_t kEffectAnchor = 8;
// The total of 0.6 s must stay below the 1 s countdown: until then a spawned wave is not in
// AllMonster, and a countdown ending first would spawn another wave over it.
constexpr float kJoinStep = 0.3f;  // two steps: a monster joins when its slide ends

// A whole wave-table entry as a decimal integer ("3", " 12", "-1"); false for anything else.
bool ParseDecimal(const std::string& text, int& out) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  if (*first == '+') ++first;
  if (first == last) return false;
  // Trailing text or overflow gives false, but "12x" has already stored 12 in out by then, so
  // callers may use out only on true.
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

}  // namespace

BossController* BossController::instance(engine::Scene& scene) {
  return StateOf(scene).shared.Find<BossController>(scene, FirstActive<BossController>);
}

// ---- Lifecycle -------------------------------------------------------------------------------

void BossController::OnFirstActive() {
  NewBossDie();
  if (BossGet) {
    engine::Ref<BossController> self(this);
    BossGet->onClick.AddListener([self] {
      if (self) self->BossGetAgin();
    });
  }
}

void BossController::OnFrame() {
  // A monster destroyed without leaving the list (by content, say) must not hold the
  // wave forever.
  std::erase_if(state().BossController.AllMonster, [](const engine::Ref<engine::Object>& r) { return !r; });
  if (!state().BossController.AllMonster.empty()) return;
  // The countdown stands still while targets remain. A wave spawned at time = 1 uses up 0.6 s
  // before its monsters join, so about 0.4 s is left to run once the last one is gone.
  time -= scene().time().delta;
  if (time <= 0) {
    // Reset first: whatever the wave's data holds, the next try is a full second away.
    time = 1;
    NewBossDie();
  }
}

void BossController::DescribeFields(engine::FieldList& out) const {
  out.Add("BossController.IsBossGet", IsBossGet);
  out.Add("BossController.time", time);
  out.Add("BossController.Bossname", Bossname);
}

// ---- Hits ------------------------------------------------------------------------------------

void BossController::Damage(bool _bool, int a, Money damage) {
  if (state().BossController.AllMonster.empty()) return;
  if (a < 0 || static_cast<size_t>(a) >= state().BossController.AllMonster.size()) {
    scene().log().Error("BossController: hit on target " + std::to_string(a) + " of " +
                        std::to_string(state().BossController.AllMonster.size()) + " ignored");
    return;
  }
  // The list is purged in OnFrame, so an entry may still hold a reference whose object is gone;
  // such a hit is dropped.
  engine::Object* target = state().BossController.AllMonster[static_cast<size_t>(a)].get();
  Moster* moster = target ? target->Get<Moster>() : nullptr;
  if (!moster) return;
  moster->StartRoutine(moster->CuttimeDamage(1, damage, _bool));
}

// ---- Waves -----------------------------------------------------------------------------------

void BossController::NewBossDie() {
  UIManager* ui = UIManager::instance(scene());
  if (!IsBossGet) {
    // The counter moves before the wave is chosen: 0 becomes wave 1, and 9 becomes 10, the boss.
    // In postpone mode it stays put, which makes the same wave come again.
    state().UIManager.WaveTime += 1;
    if (ui) {
      ui->ChangeLevelImg();
      if (ui->monsterlevel) ui->monsterlevel->SetText(std::to_string(state().UIManager.CheckPoint));
      if (ui->nextmosterlevel) ui->nextmosterlevel->SetText(std::to_string(state().UIManager.CheckPoint + 1));
    }
  }
  if (state().UIManager.WaveTime == kBossWave) {
    if (!IsBossGet) SpawnBoss();
    return;  // postpone mode at wave 10: nothing comes
  }
  SpawnWave();
}

void BossController::SpawnBoss() {
  if (BossGet) BossGet->object().SetActive(false);
  if (BossIdImg) BossIdImg->SetActive(false);
  // Cutting the folder off the full path leaves the bare name that bossName() returns. The path
  // must be at least as long as the folder, or substr throws.
  Bossname = BossTemplateFor(state().UIManager.CheckPoint).substr(std::string(templates::kMonsterFolder).size());
  engine::Object* anchor = Anchor(kBossAnchor);
  if (!anchor) return;
  const std::string path = templates::kMonsterFolder + Bossname;
  if (!scene().resources().FindTemplate(path)) {
    ReportOnce("BossController: no template \"" + path + "\"; the boss wave is empty");
    return;
  }
  engine::Object* boss = scene().Spawn(path, anchor);
  if (!boss) return;
  boss->SetLocalPosition({0, 1000});
  engine::Ref<BossController> self(this);
  engine::Tween::LocalMoveY(*boss, 0, 0.2f).SetEasing(engine::Ease::InQuad).WhenDone([self] {
    if (!self) return;
    engine::Object* effectAnchor = self->Anchor(kEffectAnchor);
    if (!effectAnchor) return;
    if (engine::Object* effect = self->scene().Spawn(templates::kBossCome, effectAnchor)) {
      effect->SetLocalPosition({-100, -200});
      self->StartRoutine(self->violenttime(effect));
    }
  });
  if (auto* moster = boss->Get<Moster>()) moster->MosterHp = StageHitPoints(true);
  // The boss's slide takes 0.2 s but it joins after 0.6 s like the others, so it cannot be hit for
  // its first 0.4 s at the anchor.
  StartRoutine(cutTime(boss));
}

void BossController::SpawnWave() {
  const int wave = state().UIManager.WaveTime;
  // Stages 3, 12 and 21 share variant 3; stage 9 uses variant 0.
  const int variant = state().UIManager.CheckPoint % kStageVariants;
  bool anyRow = false;
  for (const auto& [row, entry] : state().UIManager.mosterPosDic) {
    if (entry.id != wave || entry.checkout != variant) continue;
    anyRow = true;
    for (size_t i = 0; i < entry.moster.size(); ++i) {
      const std::string& cell = entry.moster[i];
      int n = 0;
      if (!ParseDecimal(cell, n)) {
        ReportOnce("BossController: wave table row " + std::to_string(row) + " place " + std::to_string(i) +
                   " holds \"" + cell + "\", not a monster number; that place stays empty");
        continue;
      }
      if (n == 0) continue;
      const std::string path = templates::MonsterTemplate(n);
      if (!scene().resources().FindTemplate(path)) {
        ReportOnce("BossController: wave table row " + std::to_string(row) + " asks for \"" + path +
                   "\", which has no template; that place stays empty");
        continue;
      }
      // The place in the row is also the anchor index, so empty places keep their gap. An eighth
      // place would use anchor 7, the boss's.
      engine::Object* anchor = Anchor(i);
      if (!anchor) continue;
      engine::Object* monster = scene().Spawn(path, anchor);
      if (!monster) continue;
      monster->SetLocalPosition({1000, 0});
      engine::Tween::LocalMoveX(*monster, 0, 0.6f);
      if (auto* moster = monster->Get<Moster>()) moster->MosterHp = StageHitPoints(false);
      StartRoutine(cutTime(monster));
    }
  }
  if (!anyRow)
    ReportOnce("BossController: the wave table has no row for wave " + std::to_string(wave) + " of stage variant " +
               std::to_string(variant) + "; the wave is empty");
}

engine::Object* BossController::Anchor(size_t index) {
  engine::Object* anchor = index < bossPos.size() ? bossPos[index].get() : nullptr;
  if (!anchor) ReportOnce("BossController: no spawn anchor bossPos[" + std::to_string(index) + "]");
  return anchor;
}

engine::Routine BossController::cutTime(engine::Ref<engine::Object> monster) {
  co_await engine::Wait{kJoinStep};
  co_await engine::Wait{kJoinStep};
  // Only a live monster joins: one that died or fled meanwhile never becomes a target.
  engine::Object* o = monster.get();
  if (!o || o->destroyPending()) co_return;
  if (auto* moster = o->Get<Moster>(); moster && (moster->isDead() || moster->isTime())) co_return;
  state().BossController.AllMonster.emplace_back(o);
  state().BossController.IsAttack = true;
}

engine::Routine BossController::violenttime(engine::Ref<engine::Object> effect) {
  co_await engine::Wait{1};
  co_await engine::Wait{1};
  if (effect) effect->Destroy();
}

// ---- Postpone mode ---------------------------------------------------------------------------

void BossController::BossGetAgin() {
  for (auto& monster : state().BossController.AllMonster)
    if (monster) monster->Destroy();
  // Emptying the list here lets the countdown resume on the next OnFrame, without waiting for the
  // destroyed objects to go.
  state().BossController.AllMonster.clear();
  if (BossGet) BossGet->object().SetActive(false);
  if (BossIdImg) BossIdImg->SetActive(false);
  IsBossGet = false;
}

void BossController::BossGo() {
  if (BossGet) BossGet->object().SetActive(true);
  if (BossIdImg) BossIdImg->SetActive(true);
  // Steps back from 10 to 9, and NewBossDie leaves the counter alone while IsBossGet is set. A
  // second call without BossGetAgin in between would step back once more.
  state().UIManager.WaveTime -= 1;
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeLevelImg();
  IsBossGet = true;
}

// ---- Hit points ------------------------------------------------------------------------------

std::string BossController::BossTemplateFor(int checkPoint) {
  // In C++ the remainder of a negative number is not positive: -1 gives -1, which is moved up to
  // 2. Stage 7 gives 1.
  int r = checkPoint % 3;
  if (r < 0) r += 3;
  return templates::BossTemplate(r);
}

double BossController::HitPoints(int stage, bool boss, int tableHp) {
  // The ordinary tenth is an integer division here, so 57 gives 5; beyond the table the fraction
  // is kept.
  if (stage <= rules::kLastTableStage) return boss ? tableHp : tableHp / 10;
  // Beyond the table every step is single precision, as the stage scale was tuned with it.
  const float stagesBeyond = static_cast<float>(stage - rules::kLastTableStage);
  // With 110 as the last table stage, stage 120 has growth 0.8 and scale 1.8, so a table value of
  // 1000 becomes about 1800 for a boss and 180 for an ordinary monster.
  const float growth = stagesBeyond * 0.08f;
  const float scale = growth + 1.0f;
  float hp = scale * static_cast<float>(tableHp);
  if (!boss) hp = hp / 10.0f;
  return static_cast<double>(hp);
}

double BossController::StageHitPoints(bool boss) {
  const int stage = state().UIManager.CheckPoint;
  // Only the lookup is capped: stage 150 reads the entry for 110, while HitPoints still gets 150
  // and scales by the 40 stages beyond.
  return HitPoints(stage, boss, TableHp(std::min(stage, rules::kLastTableStage)));
}

int BossController::TableHp(int stage) {
  const auto& table = state().UIManager.BossHpDic;
  if (auto it = table.find(stage); it != table.end()) return it->second;
  if (table.empty()) {
    ReportOnce("BossController: the hit-point table is empty; monsters keep their default hit points");
    return 0;
  }
  // The nearest stage below that the table knows, else the first one it has.
  auto above = table.lower_bound(stage);
  // An exact match has already returned, so above is the first later stage or end(). With stages
  // 1, 5 and 10 in the table, 7 uses 5, 12 uses 10 and 0 uses 1.
  auto used = above == table.begin() ? above : std::prev(above);
  ReportOnce("BossController: the hit-point table has no stage " + std::to_string(stage) + "; using stage " +
             std::to_string(used->first));
  return used->second;
}

void BossController::ReportOnce(const std::string& text) { errors_.Report(scene().log(), text); }

}  // namespace game
