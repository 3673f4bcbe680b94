// Small requests the end-to-end tests share: each checks that the game answered "ok" and
// returns what the test looks at.
//
//   Set(game, "UIManager.CheckPoint", 15);
//   Tap(game, "bg/MoreGold");                  // the tap and one more frame
//   EXPECT_EQ(Prompt(game), "Insufficient Gold");
//   Loaded(game, "ad-1");                      // the scripted host: a rewarded ad is loaded
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/driver.h"

namespace e2e {

inline json Ok(GameProcess& game, const json& request) {
  const json answer = game.Request(request, 60s);
  EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump() << "\n" << game.Stderr();
  return answer;
}
inline json Field(GameProcess& game, const std::string& name) { return Ok(game, {{"cmd", "state"}})["fields"][name]; }
// A stored setting's value, null when absent.
inline json Pref(GameProcess& game, const std::string& key) {
  const json prefs = Ok(game, {{"cmd", "prefs"}})["prefs"];
  return prefs.contains(key) ? prefs[key]["value"] : json(nullptr);
}
inline void SetPref(GameProcess& game, const std::string& key, int value) {
  Ok(game, {{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
}
// The object description, null when the path finds nothing.
inline json Object(GameProcess& game, const std::string& path) {
  const json answer = Ok(game, {{"cmd", "find"}, {"path", path}});
  return answer.value("found", false) ? answer["object"] : json(nullptr);
}
inline std::string TextOf(GameProcess& game, const std::string& path) {
  const json o = Object(game, path);
  return o.is_null() || !o["text"].is_string() ? std::string("(no text at ") + path + ")"
                                               : o["text"].get<std::string>();
}
inline bool Shown(GameProcess& game, const std::string& path) {
  const json o = Object(game, path);
  return !o.is_null() && o["activeInHierarchy"] == true;
}
inline void Set(GameProcess& game, const std::string& field, const json& value) {
  Ok(game, {{"cmd", "set"}, {"field", field}, {"value", value}});
}
inline void Tap(GameProcess& game, const std::string& path) {
  Ok(game, {{"cmd", "tap"}, {"path", path}});
  Ok(game, {{"cmd", "step"}});
}
// Opens the function menu, waits for its entries to slide out and taps `entry`.
inline void TapMenuEntry(GameProcess& game, const std::string& entry) {
  Tap(game, "BtnFunction/Dropdown");
  Ok(game, {{"cmd", "advance"}, {"seconds", 0.4}});
  Tap(game, entry);
}
inline std::string Prompt(GameProcess& game) { return Object(game, "PromptImg/Text")["text"]; }

// The arguments of every host call of `method` so far, in order.
inline std::vector<json> HostCalls(GameProcess& game, const std::string& method) {
  std::vector<json> out;
  const json answer = Ok(game, {{"cmd", "host_calls"}});
  for (const json& c : answer["calls"])
    if (c["method"] == method) out.push_back(c["args"]);
  return out;
}
inline void HostSays(GameProcess& game, const std::string& method, const std::string& text) {
  EXPECT_EQ(Ok(game, {{"cmd", "host_callback"}, {"method", method}, {"json", text}})["delivered"], true);
}
// The scripted host reports a rewarded advertisement loaded under `unionId`.
inline void Loaded(GameProcess& game, const std::string& unionId) {
  HostSays(game, "adCallback", R"({"code":"0","payload":"getRewardedAd","unionId":")" + unionId + "\"}");
}

inline void Quit(GameProcess& game) {
  Ok(game, {{"cmd", "quit"}});
  ASSERT_TRUE(game.Wait(20s));
}

}  // namespace e2e
