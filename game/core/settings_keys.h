// Every stored-settings key the game uses, with its type and its value when absent.
// Game code names keys only through this file.
//
//   int stones = keys::Get(prefs, keys::stone);
//   keys::Set(prefs, keys::Rebirth(heroClass), count);
//   keys::Add(prefs, keys::stone, reward);     // clamped to the int range
//   if (!keys::Exists(prefs, keys::OfflineTime)) keys::StoreOfflineTime(prefs, clock.Now());
//
// The class keys and the achievement keys share one key space: rebirth counts are "0".."4",
// star ranks "5".."9", and an achievement is stored under the decimal text of its ID (the
// data keeps achievement IDs out of 0..9).
#pragma once
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/clock.h"
#include "engine/prefs.h"

namespace game::keys {

struct IntKey {
  std::string name;
  int absent = 0;
};
struct FloatKey {
  std::string name;
  float absent = 0.0f;
};
struct StringKey {
  std::string name;
  std::string absent;
};

// ---- Stones, classes, achievements -----------------------------------------------------------
inline const IntKey stone{"stone"};  // Holy Stone balance
// Rebirth count of a class ("0".."4") and star rank of a class ("5".."9").
inline IntKey Rebirth(int heroClass) {
  if (heroClass < 0 || heroClass > 4) throw std::out_of_range("no hero class " + std::to_string(heroClass));
  return {std::to_string(heroClass)};
}
inline IntKey StarRank(int heroClass) {
  if (heroClass < 0 || heroClass > 4) throw std::out_of_range("no hero class " + std::to_string(heroClass));
  return {std::to_string(heroClass + 5)};
}
// 1 once the reward of the achievement with this ID has been collected.
inline IntKey AchievementClaimed(int achievementId) { return {std::to_string(achievementId)}; }
// The rebirth total written after a rebirth; nothing reads it back.
inline const IntKey zhuanshangTimes{"zhuanshangTimes"};
// Stone rewards of a rebirth that wait for the player: stored with the rebirth and cleared
// with the payment, so a game stopped while the reward dialog is open offers it again.
// 1 while the full-rebirth reward dialog of a class is open ("RebirthReward0".."4").
inline IntKey RebirthRewardOpen(int heroClass) {
  if (heroClass < 0 || heroClass > 4) throw std::out_of_range("no hero class " + std::to_string(heroClass));
  return {"RebirthReward" + std::to_string(heroClass)};
}
// 1 while the stone reward dialog of a class's star upgrade is open ("StarReward0".."4").
inline IntKey StarRewardOpen(int heroClass) {
  if (heroClass < 0 || heroClass > 4) throw std::out_of_range("no hero class " + std::to_string(heroClass));
  return {"StarReward" + std::to_string(heroClass)};
}
// The rebirths bought whose stone dialog is open; 0 when none wait.
inline const IntKey RebirthRewardBought{"RebirthRewardBought"};

// ---- Boost timers (seconds left) and free-use cooldowns -------------------------------------
inline const FloatKey MoreGoldLeft{"time-1"};     // Double Gold running
inline const FloatKey AttackSpeedLeft{"time-2"};  // ATK SPD X2 running
inline const FloatKey AttackLeft{"time-3"};       // Double DMG running
inline const FloatKey MoreGoldCooldown{"time1"};
inline const FloatKey AttackSpeedCooldown{"time2"};
inline const FloatKey AttackCooldown{"time3"};
// 1 once the boost's offer dialog has been opened; written as 0 by the boost bar when absent.
inline const IntKey MoreGold1{"MoreGold1"};
inline const IntKey AtteckSpeed2{"AtteckSpeed2"};
inline const IntKey Atteck3{"Atteck3"};

// ---- VIP ---------------------------------------------------------------------------------------
inline const IntKey VIP{"VIP"};                  // 1 active, 0 not; written as 0 when absent
inline const IntKey VIPVideoNum{"VIPVideoNum"};  // advertisements watched toward VIP, 0..4

// ---- Offline time ------------------------------------------------------------------------------
// The last moment the game was known to run, as engine::DateTime::ToText ("2026-12-22 10:00:00").
inline const StringKey OfflineTime{"离线时间", ""};
// The amount of an offline offer shown and not yet taken, as text ("1234.5", a JSON number); absent when
// none is open. A game stopped with the offer open offers it again at the next start.
inline const StringKey OfflineOfferOpen{"OfflineOfferOpen", ""};

// ---- Sound, treasure box, gift code ------------------------------------------------------------
inline const IntKey MusicOn{"MusicOn", 1};  // absent counts as on
inline const IntKey BoxNum{"BoxNum"};       // boxes opened in the current cycle of four
inline const IntKey GiftNum{"GiftNum"};     // 1 once the gift code has been redeemed

// ---- Typed access --------------------------------------------------------------------------------
inline int Get(const engine::Prefs& p, const IntKey& k) { return p.GetInt(k.name, k.absent); }
inline float Get(const engine::Prefs& p, const FloatKey& k) { return p.GetFloat(k.name, k.absent); }
inline std::string Get(const engine::Prefs& p, const StringKey& k) { return p.GetString(k.name, k.absent); }
inline void Set(engine::Prefs& p, const IntKey& k, int v) { p.SetInt(k.name, v); }
inline void Set(engine::Prefs& p, const FloatKey& k, float v) { p.SetFloat(k.name, v); }
inline void Set(engine::Prefs& p, const StringKey& k, const std::string& v) { p.SetString(k.name, v); }
// Adds `amount` to a stored int, stores and returns the sum. A sum past the int range stops
// at its end instead of wrapping, so a large reward never turns a balance negative.
inline int Add(engine::Prefs& p, const IntKey& k, long long amount) {
  const long long sum = static_cast<long long>(Get(p, k)) + amount;
  const int value =
      static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  Set(p, k, value);
  return value;
}
template <class Key>
bool Exists(const engine::Prefs& p, const Key& k) {
  return p.HasKey(k.name);
}

// "离线时间" as a date and time: nullopt when absent or unreadable.
inline std::optional<engine::DateTime> LoadOfflineTime(const engine::Prefs& p) {
  if (!p.HasKey(OfflineTime.name)) return std::nullopt;
  return engine::DateTime::Parse(p.GetString(OfflineTime.name));
}
inline void StoreOfflineTime(engine::Prefs& p, engine::DateTime now) { p.SetString(OfflineTime.name, now.ToText()); }

}  // namespace game::keys
