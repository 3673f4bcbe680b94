// BossController: the stage controller on the scene object "Boss".
//
// A stage (UIManager::CheckPoint) has ten waves counted by UIManager::WaveTime: waves 1..9
// come from the wave table (mosterPosDic, rows whose id is the wave and whose checkout is
// CheckPoint % 9), wave 10 is the stage boss. The next wave comes when the last monster has
// left AllMonster: 0.4 s of game time after it (1 s after a wave that spawned nothing).
// Every monster gets its hit points from the stage table (BossHpDic) and becomes
// targetable 0.6 s after it was spawned, at the end of its entry slide. Hero hits reach
// monsters through Damage(). In postpone mode (BossGo) wave 9 repeats until BossGetAgin.
//
// Lifecycle:
//   OnFirstActive()   spawns the first wave; BossGet's click calls BossGetAgin
//   OnFrame()  while AllMonster is empty, counts `time` down and spawns the next wave
//
// Bad data never stalls the field: a wave with no table row, an entry that is not a
// decimal integer, a monster number without a template or a stage missing from the
// hit-point table is logged once, the valid part of the wave still spawns and the next
// wave follows on time.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "engine/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/money.h"

namespace game {

class BossController : public engine::Component {
  ENGINE_COMPONENT(BossController)

 public:
  // The scene's stage controller: the one found last while it lives, else the first active
  // BossController of `scene`, else null.
  static BossController* instance(engine::Scene& scene);

  // ---- Scene references ---------------------------------------------------------------------
  engine::Ref<engine::Button> BossGet;  // calls the boss back; shown only in postpone mode
  engine::Ref<engine::Object> BossIdImg;
  // Spawn anchors: entry i for the monster at place i of a wave row, 7 the boss,
  // 8 the boss-entry effect (also used by skills and the tutorial).
  std::vector<engine::Ref<engine::Object>> bossPos;

  // ---- Operations ---------------------------------------------------------------------------
  // A hero hit on element `a` of AllMonster, landing 0.5 s later; nothing with no targets.
  void Damage(bool _bool, int a, Money damage);
  // Leaves postpone mode: the monsters on the field go, and the next wave is the boss.
  void BossGetAgin();
  // Enters postpone mode: the wave before the boss repeats.
  void BossGo();
  // Spawns the next wave (advancing WaveTime unless in postpone mode).
  void NewBossDie();

  // Hit points from the table value `tableHp`: H(stage) up to stage 110, H(110) beyond it
  // (scaled by 8% a stage in single precision). Ordinary monsters have a tenth.
  static double HitPoints(int stage, bool boss, int tableHp);
  // The template path of the boss of `checkPoint`.
  static std::string BossTemplateFor(int checkPoint);

  bool isBossGet() const { return IsBossGet; }
  const std::string& bossName() const { return Bossname; }

  // ---- Lifecycle ----------------------------------------------------------------------------
  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  void SpawnBoss();
  void SpawnWave();
  // Table lookups with their fallback; each problem is logged once.
  double StageHitPoints(bool boss);
  int TableHp(int stage);
  void ReportOnce(const std::string& text);
  engine::Object* Anchor(size_t index);
  engine::Routine cutTime(engine::Ref<engine::Object> monster);
  engine::Routine violenttime(engine::Ref<engine::Object> effect);

  bool IsBossGet = false;
  float time = 1;  // countdown to the next wave while the field is empty
  std::string Bossname;
  engine::ReportOnce errors_;
};

}  // namespace game
