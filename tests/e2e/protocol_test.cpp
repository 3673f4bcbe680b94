// The automation protocol, end to end: every command answers in its documented shape,
// and a bad request is refused without touching the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

// Each test runs its own game process over its own Sandbox folder, sends it JSON requests and
// checks the answers, sometimes also the files left on disk. Ask serves requests that must
// succeed. Refusals go through GameProcess::Request, or through RequestLine where the raw text
// matters, as with malformed JSON. Within a test all requests reach the same running game, so
// their order matters and frame checks are offsets from a count read at the start. Tests of what
// survives an exit end the process first, wait for its exit code, and only then read files or
// start a second process.
class Automation : public ::testing::Test {
 protected:
  void SetUp() override { game_ = std::make_unique<GameProcess>(AutomationArgs(box_.data()), box_.log()); }

  // A missing "ok" counts as a refusal. The check is an EXPECT, so a failure prints both request
  // and answer, but the answer is still returned and the test goes on with it.
  json Ask(const json& request) {
    json answer = game_->Request(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  // Relies on "state" running no frame of its own; otherwise reading the count would shift every
  // offset computed from it.
  long long Frame() { return Ask({{"cmd", "state"}})["frameCount"].get<long long>(); }

  // Declared before game_, so it is destroyed after it: the process object goes first, then the
  // folder it works in.
  Sandbox box_;
  // A pointer, so that a test can put a second process over the same data folder in place of the
  // first.
  std::unique_ptr<GameProcess> game_;
};

TEST_F(Automation, PingEchoesTheIdAndSizeIsThePortraitFrame) {
  // The id comes back with its JSON type kept, a number as a number and a string as a string. A
  // request without one gets no "id" key at all, not a null.
  EXPECT_EQ(Ask({{"cmd", "ping"}, {"id", 41}})["id"], 41);
  EXPECT_EQ(Ask({{"cmd", "ping"}, {"id", "abc"}})["id"], "abc");
  EXPECT_FALSE(Ask({{"cmd", "ping"}}).contains("id"));
  const json size = Ask({{"cmd", "size"}});
  EXPECT_EQ(size["width"], 720);
  EXPECT_EQ(size["height"], 1280);
}

TEST_F(Automation, StepAndAdvanceCountFramesAndUnscaledTime) {
  const long long start = Frame();
  json a = Ask({{"cmd", "step"}});
  EXPECT_EQ(a["frame"], start + 1);
  const double t0 = a["time"].get<double>();
  // Three frames of 0.5 s add 1.5 s of game time. With the single step before, the count is start
  // + 4.
  a = Ask({{"cmd", "step"}, {"frames", 3}, {"dt", 0.5}});
  EXPECT_EQ(a["frame"], start + 4);
  const double t = a["time"].get<double>();
  EXPECT_NEAR(t, t0 + 1.5, 1e-4);
  // One second at 1/60 is 60 frames (not 61 from rounding), and 1 s at 0.4 s is 3 frames.
  a = Ask({{"cmd", "advance"}, {"seconds", 1}});
  // 4 frames so far plus 60 makes 64.
  EXPECT_EQ(a["frame"], start + 64);
  // 1 / 0.4 is 2.5, rounded up to 3 whole frames. So 1.2 s pass rather than 1, which is why the
  // time check below adds 1 + 1.2 to t.
  a = Ask({{"cmd", "advance"}, {"seconds", 1}, {"dt", 0.4}});
  EXPECT_EQ(a["frame"], start + 67);
  EXPECT_NEAR(a["time"].get<double>(), t + 1 + 1.2, 1e-3);
  // Zero frames is a valid request that answers with the unchanged count, whereas -1 is among the
  // refused lines further down.
  EXPECT_EQ(Ask({{"cmd", "step"}, {"frames", 0}})["frame"], start + 67);
}

TEST_F(Automation, StateListsTheSharedFieldsAndSetChangesThem) {
  const json state = Ask({{"cmd", "state"}});
  const json& fields = state["fields"];
  for (const char* name : {"UIManager.Gold", "UIManager.CheckPoint", "UIManager.WaveTime", "UIManager.HeroUpnmber",
                           "UIManager.IsAutomatic", "PlayerController.SwordTop", "BossController.AllMonster"})
    EXPECT_TRUE(fields.contains(name)) << name;
  EXPECT_TRUE(state["timeScale"].is_number());
  EXPECT_TRUE(state["frameCount"].is_number_integer());

  // 1234.5 has an exact binary form, so the value can be compared for equality both in this answer
  // and in the later "state".
  json a = Ask({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", 1234.5}});
  EXPECT_EQ(a["value"], 1234.5);
  a = Ask({{"cmd", "set"}, {"field", "UIManager.CheckPoint"}, {"value", 12}});
  EXPECT_EQ(a["value"], 12);
  // Read back through a new "state" request, so the test does not rest on "set" merely echoing its
  // argument.
  const json after = Ask({{"cmd", "state"}})["fields"];
  EXPECT_EQ(after["UIManager.Gold"], 1234.5);
  EXPECT_EQ(after["UIManager.CheckPoint"], 12);
}

TEST_F(Automation, FindDescribesAnObjectAndFindAllFilters) {
  const json a = Ask({{"cmd", "find"}, {"path", "GoldText"}});
  // An ASSERT, because everything below reads the object.
  ASSERT_EQ(a["found"], true);
  const json& o = a["object"];
  // Only the presence of the keys is checked. A text object must carry "isOn" and "value" too, so
  // a client can read any key without first asking which components the object has.
  for (const char* key : {"name",  "path",       "activeSelf",   "activeInHierarchy",
                          "tag",   "childCount", "children",     "components",
                          "world", "local",      "scale",        "rotation",
                          "size",  "screenRect", "text",         "sprite",
                          "color", "alpha",      "interactable", "isOn",
                          "value", "fields"})
    EXPECT_TRUE(o.contains(key)) << key;
  EXPECT_EQ(o["name"], "GoldText");
  EXPECT_TRUE(o["text"].is_string());
  EXPECT_NE(std::find(o["components"].begin(), o["components"].end(), "Text"), o["components"].end());
  // The screen rectangle is the world rectangle seen from the top-left corner, y down.
  const auto world = o["world"], size = o["size"], rect = o["screenRect"], scale = o["scale"];
  ASSERT_EQ(rect.size(), 4u);
  // The rectangle is left, top, width, height. Its top plus half its height is the centre's
  // distance from the top, so an object at world y 1200 should be centred near 1280 - 1200 = 80.
  // The tolerance of one height plus a pixel allows for a world point that is not the exact
  // centre, yet still catches a y axis pointing the wrong way.
  EXPECT_NEAR(rect[1].get<double>() + rect[3].get<double>() / 2, 1280 - world[1].get<double>(),
              rect[3].get<double>() + 1);
  EXPECT_GT(rect[2].get<double>(), 0);

  // Looking for an absent object is a successful request with "found" false. A tap on an absent
  // path, by contrast, is refused.
  EXPECT_EQ(Ask({{"cmd", "find"}, {"path", "NoSuchObject/Anywhere"}})["found"], false);

  // The full path finds the same object; find_all lists it by name and by component.
  const std::string path = o["path"];
  EXPECT_EQ(Ask({{"cmd", "find"}, {"path", path}})["object"]["path"], path);
  const json byName = Ask({{"cmd", "find_all"}, {"name", "GoldText"}})["paths"];
  EXPECT_NE(std::find(byName.begin(), byName.end(), path), byName.end());
  const json byBoth = Ask({{"cmd", "find_all"}, {"name", "GoldText"}, {"component", "Text"}})["paths"];
  // Name and component must both match. Every GoldText has a Text, so adding that filter changes
  // nothing, while asking for a Slider leaves an empty list.
  EXPECT_EQ(byBoth, byName);
  EXPECT_TRUE(Ask({{"cmd", "find_all"}, {"name", "GoldText"}, {"component", "Slider"}})["paths"].empty());
  // Inactive objects are listed too: the offline dialog exists even while closed.
  const json texts = Ask({{"cmd", "find_all"}, {"component", "Text"}})["paths"];
  EXPECT_GT(texts.size(), byName.size());
}

TEST_F(Automation, PointerCommandsRunTheDocumentedFrames) {
  const long long start = Frame();
  json a = Ask({{"cmd", "tap"}, {"path", "GoldText"}});
  // A tap runs two frames, whether it is aimed at a path or at a pixel, so the second one ends at
  // start + 4.
  EXPECT_EQ(a["frame"], start + 2);
  a = Ask({{"cmd", "tap"}, {"x", 10}, {"y", 10}});
  EXPECT_EQ(a["frame"], start + 4);
  EXPECT_EQ(a["at"], json::array({10, 10}));
  a = Ask({{"cmd", "drag"}, {"from", {{"x", 100}, {"y", 1200}}}, {"to", {{"x", 300}, {"y", 1100}}}, {"frames", 4}});
  // The 4 requested frames plus 2 more give 6, and 4 + 6 brings the count to start + 10.
  EXPECT_EQ(a["framesRun"], 6);
  EXPECT_EQ(a["frame"], start + 10);
  // Without "frames" a drag runs 12, the same 2 extra on top of 10. The two ends may be given in
  // different forms, here a path and a pixel. The count is now start + 22.
  EXPECT_EQ(Ask({{"cmd", "drag"}, {"from", {{"path", "GoldText"}}}, {"to", {{"x", 5}, {"y", 5}}}})["framesRun"], 12);

  // pointer and key only queue: no frame runs until the next step.
  Ask({{"cmd", "pointer"}, {"action", "down"}, {"x", 1}, {"y", 1}});
  Ask({{"cmd", "pointer"}, {"action", "move"}, {"x", 2}, {"y", 2}});
  Ask({{"cmd", "pointer"}, {"action", "up"}, {"x", 2}, {"y", 2}});
  Ask({{"cmd", "key"}, {"key", "back"}});
  EXPECT_EQ(Frame(), start + 22);
  // On the desktop the back key does not end the game.
  EXPECT_EQ(Ask({{"cmd", "step"}})["frame"], start + 23);
  // Shows that the process still answers after the frame that consumed the back key.
  EXPECT_EQ(Ask({{"cmd", "ping"}})["ok"], true);
}

TEST_F(Automation, ClockMovesWithFrameTimeOnce) {
  // The game starts at a fixed time of day, not the machine's own, so the answers can be compared
  // as exact text.
  EXPECT_EQ(Ask({{"cmd", "clock"}})["now"], "2026-12-22T10:00:00");
  // 60 frames at the default length are one second. Were the clock moved twice per frame, or by
  // real time as well, it would not read 10:00:01.
  Ask({{"cmd", "step"}, {"frames", 60}});
  EXPECT_EQ(Ask({{"cmd", "clock"}})["now"], "2026-12-22T10:00:01");
  // 20 frames of 0.5 s: the clock follows game time, not the number of frames.
  Ask({{"cmd", "advance"}, {"seconds", 10}, {"dt", 0.5}});
  EXPECT_EQ(Ask({{"cmd", "clock"}})["now"], "2026-12-22T10:00:11");
  EXPECT_EQ(Ask({{"cmd", "clock"}, {"set", "2027-01-05T23:59:30"}})["now"], "2027-01-05T23:59:30");
  // 23:59:30 plus 45 s passes midnight by 15 s, so the date must move on as well.
  EXPECT_EQ(Ask({{"cmd", "clock"}, {"add_seconds", 45}})["now"], "2027-01-06T00:00:15");
}

TEST_F(Automation, StoredSettingsAreTypedAndSurviveQuit) {
  Ask({{"cmd", "prefs_set"}, {"key", "e2e-int"}, {"type", "int"}, {"value", 42}});
  Ask({{"cmd", "prefs_set"}, {"key", "e2e-float"}, {"type", "float"}, {"value", 0.1}});
  Ask({{"cmd", "prefs_set"}, {"key", "e2e-text"}, {"type", "string"}, {"value", "héllo"}});
  const json prefs = Ask({{"cmd", "prefs"}})["prefs"];
  // The whole entry is compared, so a wrong type or an extra key fails as surely as a wrong value.
  EXPECT_EQ(prefs["e2e-int"], json({{"type", "int"}, {"value", 42}}));
  EXPECT_EQ(prefs["e2e-float"], json({{"type", "float"}, {"value", 0.1}}));  // as stored, not 0.100000001
  EXPECT_EQ(prefs["e2e-text"], json({{"type", "string"}, {"value", "héllo"}}));

  Ask({{"cmd", "quit"}});
  const auto exit = game_->Wait(10s);
  // The result is dereferenced below, so a process that has not ended within 10 s must stop the
  // test here.
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 0);

  // The new process starts before the assignment destroys the old object. The wait above is what
  // ensures the first game has already ended and written its settings.
  game_ = std::make_unique<GameProcess>(AutomationArgs(box_.data()), box_.log());
  const json again = Ask({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(again["e2e-int"], prefs["e2e-int"]);
  EXPECT_EQ(again["e2e-text"], prefs["e2e-text"]);
}

TEST_F(Automation, FocusLossSavesTheGameAndTheSettings) {
  // The file must be absent now, or finding it after the focus loss would prove nothing.
  EXPECT_FALSE(std::filesystem::exists(box_.prefsPath()));
  const json before = Ask({{"cmd", "save_file"}});
  EXPECT_EQ(before["path"], box_.savePath());
  EXPECT_EQ(before["exists"], false);
  // With no save on disk the text is null, not an empty string.
  EXPECT_TRUE(before["text"].is_null());

  Ask({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", 2000}});
  Ask({{"cmd", "focus"}, {"focused", false}});
  // The files are looked at straight after the answer, with no frame stepped in between, so both
  // must be written by the time "focus" answers.
  EXPECT_TRUE(std::filesystem::exists(box_.prefsPath()));
  const json after = Ask({{"cmd", "save_file"}});
  ASSERT_EQ(after["exists"], true);
  // "text" holds the file's contents as one string, so it needs a second parse.
  const json save = json::parse(after["text"].get<std::string>());
  EXPECT_EQ(save["Gold"], 2000.0);
  Ask({{"cmd", "focus"}, {"focused", true}});
}

TEST_F(Automation, HostSoundLogAndScreenshotAnswer) {
  const json calls = Ask({{"cmd", "host_calls"}})["calls"];
  ASSERT_TRUE(calls.is_array());
  for (const auto& c : calls) {
    EXPECT_TRUE(c["method"].is_string());
    EXPECT_TRUE(c["args"].is_array());
  }
  const json cb = Ask({{"cmd", "host_callback"},
                       {"method", "adCallback"},
                       {"json", R"({"code":-5,"payload":"getRewardedAd","unionId":""})"}});
  // Only the key is required. Whether the callback was delivered is left open here.
  EXPECT_TRUE(cb.contains("delivered"));

  // This read also clears the list. No frame runs before the next read, so that one must find it
  // empty.
  const json sounds = Ask({{"cmd", "sounds"}});
  EXPECT_TRUE(sounds["played"].is_array());
  EXPECT_TRUE(sounds["music"].is_boolean());
  // "played" empties on every read.
  EXPECT_TRUE(Ask({{"cmd", "sounds"}})["played"].empty());

  const json lines = Ask({{"cmd", "log"}})["lines"];
  ASSERT_FALSE(lines.empty());
  bool sawStart = false;
  for (const auto& l : lines) {
    EXPECT_TRUE(l["level"] == "info" || l["level"] == "error") << l.dump();
    // Compared by prefix, because the folder named in the line differs from run to run.
    sawStart = sawStart || l["text"].get<std::string>().starts_with("start: data folder");
  }
  EXPECT_TRUE(sawStart);

  // A NUL would cut the name short: refused rather than written under another name.
  const json nul = game_->Request({{"cmd", "screenshot"}, {"path", box_.root / std::string("a\0b.png", 7)}});
  // The default is true, so an answer lacking "ok" fails the check instead of passing as a
  // refusal.
  EXPECT_EQ(nul.value("ok", true), false) << nul.dump();
  EXPECT_FALSE(std::filesystem::exists(box_.root / "a"));

  const std::string png = box_.root / "shot.png";
  Ask({{"cmd", "screenshot"}, {"path", png}});
  const std::string bytes = testing_support::GetFile(png);
  // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type.
  // Width is therefore at offset 16 and height at 20, and 24 bytes are needed to read both.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // Big-endian, as PNG stores integers. The casts stop bytes above 127 from being sign-extended:
  // 720 is stored as 0, 0, 2, 208 and read as 2 * 256 + 208.
  const auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 720);
  EXPECT_EQ(be32(20), 1280);
}

TEST_F(Automation, EndOfInputQuitsCleanlyAndPersists) {
  Ask({{"cmd", "prefs_set"}, {"key", "e2e-eof"}, {"type", "int"}, {"value", 1}});
  // No "quit" is sent: the end of input alone must lead to the same exit code 0 and the same
  // saving.
  game_->CloseInput();
  const auto exit = game_->Wait(10s);
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 0);
  const json stored = json::parse(testing_support::GetFile(box_.prefsPath()));
  EXPECT_TRUE(stored.contains("e2e-eof"));
}

TEST(AutomationOnAndroid, TheBackKeyEndsTheGameAfterSaving) {
  // Not a fixture test, because the fixture starts its game without the platform argument.
  Sandbox box;
  GameProcess game(AutomationArgs(box.data(), {"--platform", "android"}), box.log());
  ASSERT_EQ(game.Request({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", 777}})["ok"], true);
  ASSERT_EQ(game.Request({{"cmd", "key"}, {"key", "back"}})["ok"], true);
  // The frame that sees the key is the last one: its answer says so, and the game ends.
  const json last = game.Request({{"cmd", "step"}, {"frames", 5}, {"id", "last"}});
  EXPECT_EQ(last["ok"], true);
  EXPECT_EQ(last["quit"], true);
  EXPECT_EQ(last["id"], "last");
  // Neither "set" nor "key" ran a frame, so the first of the five requested is frame 1 and the
  // other four never run.
  EXPECT_EQ(last["frame"], 1);
  const auto exit = game.Wait(10s);
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 0);
  EXPECT_EQ(json::parse(testing_support::GetFile(box.savePath()))["Gold"], 777.0);
  // No request here stores a setting, so this entry comes from the game itself.
  EXPECT_TRUE(json::parse(testing_support::GetFile(box.prefsPath())).contains("离线时间"));
}

TEST_F(Automation, BadRequestsAreRefusedAndChangeNothing) {
  Ask({{"cmd", "step"}, {"frames", 5}});
  const json stateBefore = Ask({{"cmd", "state"}});
  const json prefsBefore = Ask({{"cmd", "prefs"}});
  const json clockBefore = Ask({{"cmd", "clock"}});

  // Sent as raw text, since some lines are not JSON. Where a line is only partly wrong, nothing of
  // it may take effect: the clock line with a valid "set" and an impossible "add_seconds" must
  // leave the clock where it was.
  const std::vector<std::string> bad = {
      R"({"cmd": "step")",  // malformed JSON
      R"(not json at all)",
      R"([1, 2, 3])",
      R"("ping")",
      R"({})",
      R"({"cmd": 5})",
      R"({"cmd": "fly"})",
      R"({"cmd": "step", "frames": "ten"})",
      R"({"cmd": "step", "frames": -1})",
      R"({"cmd": "step", "frames": 2.5})",
      R"({"cmd": "step", "dt": 0})",
      R"({"cmd": "step", "dt": -0.1})",
      R"({"cmd": "advance"})",
      R"({"cmd": "advance", "seconds": -3})",
      R"({"cmd": "advance", "seconds": 1e12})",
      R"({"cmd": "advance", "seconds": 2e17})",  // a frame count no integer holds
      R"({"cmd": "advance", "seconds": 1, "dt": 1e-300})",
      R"({"cmd": "step", "dt": 1e-300})",  // above 0 as a double, 0 as a float
      R"({"cmd": "step", "dt": 61})",
      R"({"cmd": "set", "value": 3})",
      R"({"cmd": "set", "field": "UIManager.Gold"})",
      R"({"cmd": "set", "field": "UIManager.NoSuchField", "value": 3})",
      R"({"cmd": "set", "field": "UIManager.Gold", "value": "lots"})",
      R"({"cmd": "set", "field": "UIManager.CheckPoint", "value": 1.5})",
      R"({"cmd": "set", "field": "UIManager.CheckPoint", "value": 0})",           // would not load back
      R"({"cmd": "set", "field": "UIManager.CheckPoint", "value": 2147483647})",  // its next stage overflows
      R"({"cmd": "set", "field": "UIManager.IsAutomatic", "value": 1})",
      R"({"cmd": "set", "field": "BossController.AllMonster", "value": 0})",
      R"({"cmd": "find"})",
      R"({"cmd": "find", "path": 7})",
      R"({"cmd": "find_all"})",
      R"({"cmd": "find_all", "name": 3})",
      R"({"cmd": "tap"})",
      R"({"cmd": "tap", "path": "NoSuchObject"})",
      R"({"cmd": "tap", "x": 10})",
      R"({"cmd": "tap", "x": "10", "y": 10})",
      R"({"cmd": "drag", "from": {"x": 1, "y": 1}})",
      R"({"cmd": "drag", "from": {"path": "NoSuchObject"}, "to": {"x": 1, "y": 1}})",
      R"({"cmd": "drag", "from": {"x": 1, "y": 1}, "to": {"x": 2, "y": 2}, "frames": 0})",
      R"({"cmd": "drag", "from": "GoldText", "to": {"x": 2, "y": 2}})",
      R"({"cmd": "pointer", "action": "press", "x": 1, "y": 1})",
      R"({"cmd": "pointer", "action": "down", "x": 1})",
      R"({"cmd": "key", "key": "enter"})",
      R"({"cmd": "key"})",
      R"({"cmd": "text", "path": "NoSuchObject", "value": "x"})",
      R"({"cmd": "text", "path": "GoldText", "value": "x"})",
      R"({"cmd": "focus"})",
      R"({"cmd": "focus", "focused": "no"})",
      R"({"cmd": "clock", "set": "yesterday"})",
      R"({"cmd": "clock", "set": "2026-02-30T10:00:00"})",
      R"({"cmd": "clock", "add_seconds": "60"})",
      R"({"cmd": "clock", "set": "2026-12-22T10:00:00", "add_seconds": 1e300})",
      R"({"cmd": "prefs_set", "key": "k", "type": "int", "value": "3"})",
      R"({"cmd": "prefs_set", "key": "k", "type": "int", "value": 3.5})",
      R"({"cmd": "prefs_set", "key": "k", "type": "int", "value": 4294967296})",
      R"({"cmd": "prefs_set", "key": "k", "type": "float", "value": "x"})",
      R"({"cmd": "prefs_set", "key": "k", "type": "string", "value": 3})",
      R"({"cmd": "prefs_set", "key": "k", "type": "bool", "value": true})",
      R"({"cmd": "prefs_set", "type": "int", "value": 3})",
      R"({"cmd": "host_callback", "method": "rm -rf", "json": "{}"})",
      R"({"cmd": "host_callback", "method": "adCallback"})",
      R"({"cmd": "screenshot"})",
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    const json answer = game_->RequestLine(line);
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    // The operands are ordered so that "error" is read as a string only once it is known to exist
    // and to be one.
    EXPECT_TRUE(answer.contains("error") && answer["error"].is_string() && !answer["error"].get<std::string>().empty());
  }
  // The id is echoed on refusals too.
  EXPECT_EQ(game_->RequestLine(R"({"cmd": "fly", "id": 9})")["id"], 9);

  // Compared whole, frame count included, so a refused step or drag that had already run a frame
  // would show up here.
  EXPECT_EQ(Ask({{"cmd", "state"}}), stateBefore);
  EXPECT_EQ(Ask({{"cmd", "prefs"}}), prefsBefore);
  EXPECT_EQ(Ask({{"cmd", "clock"}}), clockBefore);
}

// Input an attacker or a broken client might send: each gets its one answer, with an error
// that quotes only a little of it, and what was acknowledged before is not lost.
TEST_F(Automation, HostileRequestsAreAnsweredAndNothingIsLost) {
  // Acknowledged before the oversized lines and looked up in the file after the exit.
  Ask({{"cmd", "prefs_set"}, {"key", "kept"}, {"type", "int"}, {"value", 5}});
  // 600,000 characters, under the 1,048,576-byte line limit, so it is the nesting rule that
  // refuses it. The padded ping below, with 2 << 20 characters, is there for the length rule.
  const std::string deep = std::string(300'000, '[') + std::string(300'000, ']');
  const std::string longText(100'000, 'x');
  // `error` is a fragment the message must contain, not the whole message.
  struct Case {
    std::string line;
    const char* error;
  };
  const Case cases[] = {
      {R"({"cmd": "ping", "id": )" + deep + "}", "nested deeper than 32 levels"},
      {R"({"cmd": "set", "field": "UIManager.Gold", "value": )" + deep + "}", "nested deeper than 32 levels"},
      {R"({"cmd": "ping", "pad": ")" + std::string(2 << 20, 'x') + "\"}", "longer than 1048576 bytes"},
      {R"({"cmd": ")" + longText + "\"}", "unknown command"},
      {R"({"cmd": "tap", "path": ")" + longText + "\"}", "no object at"},
      {R"({"cmd": "set", "field": "UIManager.Gold", "value": [")" + longText + "\"]}", "takes a number"},
      {R"({"cmd": "step", "frames": ")" + longText, "malformed JSON"},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters, so a failure does not print a megabyte of input.
    SCOPED_TRACE(c.line.substr(0, 60));
    const json answer = game_->RequestLine(c.line);
    EXPECT_EQ(answer.value("ok", true), false);
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 300u);
  }
  // The answer carries this request's own id, which shows that each long line got exactly one
  // answer and requests and answers are still paired.
  EXPECT_EQ(Ask({{"cmd", "ping"}, {"id", 3}})["id"], 3);

  Ask({{"cmd", "quit"}});
  const auto exit = game_->Wait(10s);
  ASSERT_TRUE(exit && exit->exited && exit->code == 0);
  EXPECT_EQ(json::parse(testing_support::GetFile(box_.prefsPath()))["kept"]["value"], 5);
}

}  // namespace
}  // namespace e2e
