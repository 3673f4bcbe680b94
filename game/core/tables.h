// The seven data tables: their records and the loaders of UIManager.
//
// Every table is a JSON array of objects; each object is one record whose keys are the
// field names below. A key that is absent leaves the field at its default. Int fields
// take only JSON integers that fit 32 bits.
#pragma once
#include <string>
#include <vector>

namespace game {

struct HeroLevel {  // "Json/gold", key = position + 1
  int heroLevel = 0;
  int gold = 0;
  int swordsmen_v = 0, swordmen_s = 0, swordmen_atk = 0;
  int mage_v = 0, mage_s = 0, mage_atk = 0;
  int shoter_v = 0, shoter_s = 0, shoter_atk = 0;
  int thieves_v = 0, thieves_s = 0, thieves_atk = 0;
  int alchemist_v = 0, alchemist_s = 0, alchemist_atk = 0;
};

struct SkillLevel {  // "Json/needGold", key = position + 1
  int damage = 0, damageNum = 0;
  int PctDamage = 0, PctDamageNum = 0;
  int crit = 0, critNum = 0;
  int PctCrit = 0, PctCritNum = 0;
  int skill = 0, skillNum = 0;
};

struct BossHp {  // "Json/BossHp", key = bossLevel, value = Hp
  int bossLevel = 0;
  int Hp = 0;
};

struct Skill {  // "Json/Skill", key = position (class index)
  int ID = 0;
  std::string oneSkill, twoSkill, threeSkill, fourSkill, fiveSkill;
};

struct mosterPos {  // "Json/moster", key = position
  int id = 0;
  int checkout = 0;
  std::vector<std::string> moster;
};

struct HeroUpStar {  // "Json/StarUp", key = position (star rank)
  int level = 0;
  int stone = 0;
  int rewardStone = 0;
  int buff_0 = 0, buff_1 = 0, buff_2 = 0, buff_3 = 0, buff_4 = 0;
  std::string starColor;
};

struct Achievement {  // "Json/achievement", key = position
  int ID = 0;
  int IsStone = 0;
  int IsType = 0;
  std::string describe;
  int reward = 0;
  int condition = 0;
};

}  // namespace game
