/*
 * Runs a game session from line-based JSON requests: each line is parsed, matched to a handler by
 * its command name, run, and answered with one JSON line on a file descriptor. Handlers return
 * plain result objects and refuse bad input by throwing, and one place turns both into the final
 * answer. Input goes into the scene's queue, and frames are run through a headless runner bound to
 * the current scene. Loading a save code can replace that scene, so the request loop then builds a
 * new runner before it answers. The stored settings are written when the run ends and when focus
 * is lost.
 */
#include "app/automation.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation_inspect.h"
#include "app/automation_request.h"
#include "app/autoplay.h"
#include "engine/files.h"
#include "engine/headless/headless_runner.h"
#include "engine/input.h"
#include "engine/json_reader.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/save_code.h"
#include "game/platform/host_calls.h"

namespace app {

using nlohmann::json;

namespace {

// The ISO 8601 form of a device time, "2026-12-22T10:00:00".
std::string IsoText(engine::DateTime t) {
  std::string text = t.ToText();
  // Index 10 is the character after the ten of the date, so "2026-12-22 10:00:00" becomes
  // "2026-12-22T10:00:00". Shorter text, or text with something else there, is returned unchanged.
  if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
  return text;
}

// ---- The driver ------------------------------------------------------------------------------

class Driver {
 public:
  // Both the session and the descriptor belong to the caller and must outlive the driver.
  Driver(GameSession& s, int answerFd) : s_(s), answerFd_(answerFd) {
    MakeRunner();
    // Almost every entry captures this, so a copied or moved Driver would have a table still
    // calling into the old one.
    commands_ = {
        {"ping", [](const json&) { return json::object(); }},
        {"size", [this](const json& r) { return Size(r); }},
        {"step", [this](const json& r) { return Step(r); }},
        {"advance", [this](const json& r) { return Advance(r); }},
        {"state", [this](const json& r) { return State(r); }},
        {"set", [this](const json& r) { return Set(r); }},
        {"find", [this](const json& r) { return FindObject(r); }},
        {"find_all", [this](const json& r) { return FindAll(r); }},
        {"tap", [this](const json& r) { return Tap(r); }},
        {"drag", [this](const json& r) { return Drag(r); }},
        {"pointer", [this](const json& r) { return Pointer(r); }},
        {"key", [this](const json& r) { return KeyPress(r); }},
        {"text", [this](const json& r) { return TypeText(r); }},
        {"focus", [this](const json& r) { return Focus(r); }},
        {"clock", [this](const json& r) { return ClockCommand(r); }},
        {"prefs", [this](const json& r) { return PrefsList(r); }},
        {"prefs_set", [this](const json& r) { return PrefsSet(r); }},
        {"save_file", [this](const json& r) { return SaveFile(r); }},
        {"host_calls", [this](const json& r) { return HostCalls(r); }},
        {"host_callback", [this](const json& r) { return HostCallback(r); }},
        {"sounds", [this](const json& r) { return Sounds(r); }},
        {"log", [this](const json& r) { return LogLines(r); }},
        {"screenshot", [this](const json& r) { return Screenshot(r); }},
        {"autoplay", [this](const json& r) { return Autoplay(r); }},
        {"save_code", [this](const json& r) { return SaveCode(r); }},
        {"load_save_code", [this](const json& r) { return LoadCode(r); }},
        {"quit",
         [this](const json&) {
           // Only raises the flag. Run still saves the settings and writes this answer before its
           // loop ends.
           quit_ = true;
           return json::object();
         }},
    };
  }

  // The order after a request matters: restart first, then the check for quitting, then saving,
  // then the save error, and the answer last, so that it can report what the earlier steps did.
  int Run(std::istream& in) {
    std::string line;
    bool tooLong = false;
    while (!quit_ && ReadRequestLine(in, line, tooLong)) {
      // Taken before the request runs, so that comparing it afterwards tells a failure of this
      // request from one left over from an earlier request.
      const unsigned long long failuresBefore = s_.prefs.persistFailures();
      json answer =
          tooLong
              ? Failure(nullptr, "request line longer than " + std::to_string(kMaxRequestBytes) + " bytes; not read")
              : Handle(line);
      // The game asked to start again (a save code was loaded): before the answer, so the
      // next request meets the new game.
      if (RestartIfAsked(s_)) {
        // The old runner was built on the scene that has just been replaced, so no later frame may
        // go through it.
        MakeRunner();
        answer["restarted"] = true;
      }
      if (s_.app->quitRequested()) {
        // The game ended itself (the back key on Android): this answer is the last one.
        answer["quit"] = true;
        // Treated like the quit command from here on: settings are saved, the answer is sent and
        // the loop ends.
        quit_ = true;
      }
      // Saving comes before the answer is written, because a failed write here must still show up
      // as "saveError" in it.
      if (quit_) Persist();
      // A save this request made that did not reach the disk is said in its answer.
      if (s_.prefs.persistFailures() != failuresBefore && s_.prefs.persistFailed())
        answer["saveError"] = s_.prefs.persistError();
      // If this was not already the quitting answer, the settings are still saved after the loop.
      if (!Write(answer)) break;  // nobody reads the answers any more
    }
    // End of input (or a lost client) counts as quit.
    if (!quit_) Persist();
    // By now the final save has been tried on either path, in the loop when quitting or just above
    // otherwise.
    return ExitCodeAfterSaving(s_);
  }

 private:
  // Turns one line into one complete answer. Exceptions derived from std::exception end here as
  // error answers, so a failing command does not stop the loop.
  json Handle(const std::string& line) {
    const ParsedRequest parsed = ParseRequest(line);
    // Null when there is no id to echo, and "id" is then left out of the answer. It is fetched
    // before the error check so that a faulty request can still be matched to its answer.
    const json* id = parsed.id();
    if (!parsed.error.empty()) return Failure(id, parsed.error);
    const json& req = parsed.request;
    const auto it = commands_.find(parsed.cmd);
    // The name comes from the client and can be as long as the line allows, so only an excerpt is
    // quoted.
    if (it == commands_.end()) return Failure(id, "unknown command \"" + engine::Excerpt(parsed.cmd) + "\"");
    try {
      // Handlers have to return a JSON object, since "ok" and "id" are added to it by key.
      json answer = it->second(req);
      answer["ok"] = true;
      if (id) answer["id"] = *id;
      return answer;
    } catch (const RequestError& e) {
      // RequestError is a std::exception too, so its handler must stay first. Otherwise each
      // refused request would be logged and reported as a failure of the game.
      return Failure(id, e.what());
    } catch (const std::exception& e) {
      // A fault inside the game during the request: report it and keep serving.
      s_.log.Error("automation: " + parsed.cmd + " failed: " + e.what());
      return Failure(id, std::string("the game failed during the request: ") + e.what());
    }
  }

  // The id may be null. Run uses that for an overlong line, which was never parsed and so has
  // none.
  static json Failure(const json* id, const std::string& error) {
    json answer = {{"ok", false}, {"error", error}};
    if (id) answer["id"] = *id;
    return answer;
  }

  // Sends the answer as exactly one line. The indent of -1 makes dump add no line breaks, and JSON
  // escapes those inside strings, so the newline appended here is the only one.
  bool Write(const json& answer) {
    // Texts from the game or from files may hold invalid UTF-8; the answer stays valid JSON.
    const std::string text = answer.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    size_t done = 0;
    // write may take only part of the text, for instance on a full pipe, so the loop goes on from
    // the first byte not yet sent.
    while (done < text.size()) {
      const ssize_t n = ::write(answerFd_, text.data() + done, text.size() - done);
      if (n < 0) {
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (errno == EINTR) continue;
        s_.log.Error("automation: the client no longer reads answers; stopping");
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // A failure is only logged here. Run notices it through the failure counter of the settings and
  // adds it to the answer.
  void Persist() {
    if (!s_.prefs.Persist()) s_.log.Error("automation: the stored settings could not be written");
  }

  // ---- Frames ----------------------------------------------------------------------------

  json FrameAnswer() { return {{"frame", scene().time().frameCount}, {"time", scene().time().realElapsed}}; }

  // One frame with pointer events queued for it. False when the game has asked to quit
  // already, so the frame did not run.
  bool RunFrame(float dt) { return runner_->Step(1, dt) == 1; }

  json Size(const json&) {
    return {{"width", engine::sdl::kScreenshotWidth}, {"height", engine::sdl::kScreenshotHeight}};
  }

  // Both arguments are read before the first frame, so a bad "dt" is refused with no frame run.
  // With "frames" 0 the answer just reports the current frame and time.
  json Step(const json& req) {
    const long long frames = StepFrames(req);
    const float dt = DtArg(req);
    runner_->Step(frames, dt);
    return FrameAnswer();
  }

  json Advance(const json& req) {
    const float dt = DtArg(req);
    // The frame count is rounded up, so game time can pass the requested span by less than one
    // frame: 1.1 seconds at a dt of 0.25 gives 4.4, so 5 frames and 1.25 seconds.
    runner_->Step(AdvanceFrames(req, dt), dt);
    return FrameAnswer();
  }

  // ---- Shared state ----------------------------------------------------------------------

  json State(const json&) { return SharedStateAnswer(scene()); }

  // Looks the field up by its exact name. An unknown name, a read-only field and a value the
  // setter rejects are each refused with their own message.
  json Set(const json& req) {
    const std::string name = StringArg(req, "field");
    const json& value = Require(req, "value");
    for (const auto& f : game::SharedFields()) {
      if (f.name != name) continue;
      // A field without a setter is one that clients may only read.
      if (!f.set) throw RequestError("\"" + name + "\" is read-only");
      // The setter reports a refusal as text, and an empty text means that the value was taken.
      const std::string error = f.set(scene(), value);
      if (!error.empty()) throw RequestError(error);
      // The value is read back through the getter, so the client sees what the game now holds
      // rather than an echo of its request.
      return {{"field", name}, {"value", f.get(scene())}};
    }
    throw RequestError("no shared field \"" + engine::Excerpt(name) + "\"");
  }

  // ---- Objects ---------------------------------------------------------------------------

  engine::Object& ObjectAt(const std::string& path) {
    // An empty path is refused without a search. Throwing here spares the callers a null check.
    engine::Object* o = path.empty() ? nullptr : scene().Find(path);
    if (!o) throw RequestError("no object at \"" + engine::Excerpt(path) + "\"");
    return *o;
  }

  json FindObject(const json& req) { return FindAnswer(scene(), StringArg(req, "path")); }

  // The filters narrow each other: with "name" and "tag" both given, an object must match both. No
  // match gives an empty list, not an error.
  json FindAll(const json& req) {
    std::optional<std::string> name, tag, component;
    if (Find(req, "name")) name = StringArg(req, "name");
    if (Find(req, "tag")) tag = StringArg(req, "tag");
    if (Find(req, "component")) component = StringArg(req, "component");
    // Without this check a request with no filter would list the whole scene.
    if (!name && !tag && !component) throw RequestError("give at least one of \"name\", \"tag\", \"component\"");
    json paths = json::array();
    // The walk starts from the children of the root, so the root itself is not listed.
    for (int i = 0; i < scene().root().childCount(); ++i) {
      scene().root().child(i)->Visit([&](engine::Object& o) {
        // Returning leaves only the callback for this object; the walk carries on with the next
        // one.
        if (name && o.name() != *name) return;
        if (tag && o.tag() != *tag) return;
        if (component) {
          bool has = false;
          // Compares the type name as text, so asking for a base class does not find components
          // that report a derived name.
          for (const auto& c : o.components()) has = has || *component == c->typeName();
          if (!has) return;
        }
        paths.push_back(o.path());
      });
    }
    return {{"paths", std::move(paths)}};
  }

  // ---- Pointer and keys ------------------------------------------------------------------

  // A target, {"path": P} or {"x": X, "y": Y} (pixels), as a canvas point.
  engine::Vec2 Target(const json& t, const std::string& what) {
    if (!t.is_object()) throw RequestError(what + " must be {\"path\": P} or {\"x\": X, \"y\": Y}");
    // "path" wins when a target also carries coordinates.
    if (Find(t, "path")) return CanvasCentre(ObjectAt(StringArg(t, "path")));
    // One coordinate is enough to choose this branch, so that a missing partner is refused by
    // NumberArg, which names it.
    if (Find(t, "x") || Find(t, "y")) return PixelToCanvas(NumberArg(t, "x"), NumberArg(t, "y"));
    throw RequestError(what + " needs \"path\", or \"x\" and \"y\"");
  }

  // Gives the path of the topmost object at the point, or null when nothing is hit there.
  json HitAt(engine::Vec2 canvas) {
    engine::Object* hit = scene().events().TopmostUnder(canvas);
    return hit ? json(hit->path()) : json(nullptr);
  }

  // Points are handled in canvas units inside the driver but reported in pixels, the unit that
  // clients send.
  json PixelPair(engine::Vec2 canvas) {
    const engine::Vec2 p = CanvasToPixel(canvas);
    return json::array({p.x, p.y});
  }

  json Tap(const json& req) {
    const engine::Vec2 at = Target(req, "a tap");
    // The hit is looked up before any frame runs, because the tap itself may move, hide or remove
    // what lies under the point.
    json answer = {{"at", PixelPair(at)}, {"hit", HitAt(at)}};
    scene().input().QueuePointer(engine::PointerAction::Down, at);
    // Press and release go into separate frames. If the game had already asked to quit, the first
    // frame does not run and no release is queued.
    if (RunFrame(engine::HeadlessRunner::kDefaultDt)) {
      scene().input().QueuePointer(engine::PointerAction::Up, at);
      RunFrame(engine::HeadlessRunner::kDefaultDt);
    }
    answer.update(FrameAnswer());
    return answer;
  }

  // Presses at "from", moves over the given number of frames and releases at "to". It stops as
  // soon as a frame does not run.
  json Drag(const json& req) {
    const engine::Vec2 from = Target(Require(req, "from"), "\"from\"");
    const engine::Vec2 to = Target(Require(req, "to"), "\"to\"");
    const long long frames = IntArg(req, "frames", 10, 1, 100'000);
    const float dt = engine::HeadlessRunner::kDefaultDt;
    json answer = {{"from", PixelPair(from)}, {"to", PixelPair(to)}, {"hit", HitAt(from)}, {"framesRun", 0}};
    long long ran = 0;
    scene().input().QueuePointer(engine::PointerAction::Down, from);
    bool running = RunFrame(dt);
    // The bool adds 1 for a frame that ran and 0 for one that did not.
    ran += running;
    for (long long i = 1; running && i <= frames; ++i) {
      // Counting from 1 skips t = 0, which the press has covered. With 4 frames t is 0.25, 0.5,
      // 0.75 and 1, so the last move reaches "to" before the release.
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      scene().input().QueuePointer(engine::PointerAction::Move, engine::Lerp(from, to, t));
      running = RunFrame(dt);
      ran += running;
    }
    if (running) {
      scene().input().QueuePointer(engine::PointerAction::Up, to);
      ran += RunFrame(dt);
    }
    // A full drag gives frames + 2. A smaller number tells the client that the game asked to quit
    // on the way.
    answer["framesRun"] = ran;
    answer.update(FrameAnswer());
    return answer;
  }

  // Only queues the event and runs no frame, so a client can build its own gestures: down, step,
  // move, step, up, step.
  json Pointer(const json& req) {
    const std::string action = StringArg(req, "action");
    engine::PointerAction a;
    if (action == "down")
      a = engine::PointerAction::Down;
    else if (action == "move")
      a = engine::PointerAction::Move;
    else if (action == "up")
      a = engine::PointerAction::Up;
    else
      throw RequestError("\"action\" must be \"down\", \"move\" or \"up\"");
    // Coordinates are required for each action, "up" included.
    const engine::Vec2 at = PixelToCanvas(NumberArg(req, "x"), NumberArg(req, "y"));
    scene().input().QueuePointer(a, at);
    return json::object();
  }

  json KeyPress(const json& req) {
    const std::string key = StringArg(req, "key");
    if (key != "back") throw RequestError("unknown key \"" + engine::Excerpt(key) + "\" (the driver knows \"back\")");
    // As with pointer, the key waits in the queue until a later request runs a frame.
    scene().input().QueueKey(engine::Key::Back);
    return json::object();
  }

  json TypeText(const json& req) {
    engine::Object& o = ObjectAt(StringArg(req, "path"));
    const std::string value = StringArg(req, "value");
    auto* field = o.Get<engine::InputField>();
    if (!field) throw RequestError("\"" + o.path() + "\" is not an input field");
    field->SetText(value);
    // Answers with the text the field holds after the change, not with the value sent.
    return {{"text", field->text()}};
  }

  json Focus(const json& req) {
    const bool focused = BoolArg(req, "focused");
    // The scene hears of the change before the settings are saved, so whatever the game stores in
    // response to losing focus is part of that save.
    scene().SetFocus(focused);
    // Leaving the app is a save point for the stored settings too.
    if (!focused) Persist();
    return json::object();
  }

  // ---- Clock and settings ----------------------------------------------------------------

  json ClockCommand(const json& req) {
    // Even a plain question for the time is refused when there is no virtual clock.
    if (!s_.virtualClock) throw RequestError("the device clock is the real one in this run");
    // The new time is worked out here first and given to the clock only after the range check, so
    // a refused request leaves the clock as it was.
    std::optional<engine::DateTime> next;
    if (Find(req, "set")) {
      const std::string text = StringArg(req, "set");
      next = engine::DateTime::Parse(text);
      if (!next)
        throw RequestError("\"set\" wants a local date and time like 2026-12-22T10:00:00, not \"" +
                           engine::Excerpt(text) + "\"");
    }
    if (Find(req, "add_seconds")) {
      const double add = NumberArg(req, "add_seconds");
      // With both arguments the seconds count from the time in "set": 2026-12-22T10:00:00 plus 90
      // gives 10:01:30. Alone they count from the present virtual time.
      const engine::DateTime base = next ? *next : s_.virtualClock->Now();
      next = base.AddSeconds(add);
    }
    if (next) {
      static const double kFirst = engine::DateTime::FromParts(1, 1, 1).seconds;
      static const double kPastLast = engine::DateTime::FromParts(10000, 1, 1).seconds;
      // The upper bound is the first second of year 10000 and is itself excluded, so the fraction
      // after 23:59:59 on the last day of 9999 still passes.
      if (next->seconds < kFirst || next->seconds >= kPastLast)
        throw RequestError("the clock must stay within the years 1 to 9999");
      s_.virtualClock->Set(*next);
    }
    return {{"now", IsoText(s_.clock->Now())}};
  }

  json PrefsList(const json&) { return PrefsAnswer(s_.prefs); }

  json PrefsSet(const json& req) {
    const std::string key = StringArg(req, "key");
    const std::string type = StringArg(req, "type");
    const json& value = Require(req, "value");
    if (key.empty()) throw RequestError("\"key\" must not be empty");
    if (type == "int") {
      // A number written as 5.0 is parsed as floating point and so is refused here, even though
      // its value is whole.
      if (!value.is_number_integer()) throw RequestError("an int setting needs a whole number");
      // Unsigned values are compared as unsigned, since a huge one read as long long would turn
      // negative: 18446744073709551615 would become -1 and pass. As it is, 2147483647 is the
      // largest value accepted.
      const bool fits =
          value.is_number_unsigned()
              ? value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
              : value.get<long long>() >= std::numeric_limits<int>::min() &&
                    value.get<long long>() <= std::numeric_limits<int>::max();
      if (!fits) throw RequestError("an int setting must fit 32 bits");
      s_.prefs.SetInt(key, static_cast<int>(value.get<long long>()));
    } else if (type == "float") {
      const double d = AsNumber(value, "value");
      // Tested before the cast, because converting a double beyond the range of float is undefined
      // behaviour. Precision may still be lost within the range.
      if (std::fabs(d) > std::numeric_limits<float>::max()) throw RequestError("a float setting must fit a float");
      s_.prefs.SetFloat(key, static_cast<float>(d));
    } else if (type == "string") {
      if (!value.is_string()) throw RequestError("a string setting needs a string");
      s_.prefs.SetString(key, value.get<std::string>());
    } else {
      throw RequestError("\"type\" must be \"int\", \"float\" or \"string\"");
    }
    return json::object();
  }

  json SaveFile(const json&) { return SaveFileAnswer(s_.savePath()); }

  // ---- Host, sound, log, pictures -----------------------------------------------------------

  json HostCalls(const json&) {
    json calls = json::array();
    // A session without a recorder answers with an empty list. The record is read through a const
    // pointer, so asking does not clear it.
    if (const game::HostCallRecorder* record = s_.hostRecord())
      for (const auto& c : record->calls()) calls.push_back({{"method", c.method}, {"args", c.args}});
    return {{"calls", std::move(calls)}};
  }

  json HostCallback(const json& req) {
    const std::string method = StringArg(req, "method");
    // Handed on as plain text; whether it is valid JSON is left to the receiver.
    const std::string text = StringArg(req, "json");
    if (method != "adCallback" && method != "ShowadCallback")
      throw RequestError("\"method\" must be \"adCallback\" or \"ShowadCallback\"");
    engine::Object* bridge = scene().Find("Guanggao");
    if (!bridge) throw RequestError("no bridge handler: the scene has no object \"Guanggao\"");
    for (const auto& c : bridge->components()) {
      // Only the first component that implements the receiver interface gets the call, and its
      // return value becomes "delivered".
      if (auto* receiver = dynamic_cast<game::HostCallbackReceiver*>(c.get())) {
        return {{"delivered", receiver->OnHostCallback(method, text)}};
      }
    }
    // The object exists but none of its components takes callbacks. This counts as not delivered
    // rather than as a bad request.
    return {{"delivered", false}};
  }

  json Sounds(const json&) {
    json played = json::array();
    // Without recording audio the list stays empty, while "music" is still answered from the
    // session's audio.
    if (s_.recordingAudio)
      for (int index : s_.recordingAudio->TakePlayed()) played.push_back(index);
    return {{"played", std::move(played)}, {"music", s_.audio->musicPlaying()}};
  }

  json LogLines(const json&) { return LogAnswer(s_.log); }

  json Screenshot(const json& req) {
    const std::string path = StringArg(req, "path");
    if (path.empty()) throw RequestError("\"path\" must not be empty");
    std::string error;
    // Draws the scene as it stands, with no frame run first. A failure is thrown as a refusal, so
    // it is not logged as a fault of the game.
    if (!engine::sdl::SaveScreenshot(scene(), s_.resources, path, error))
      throw RequestError("screenshot failed: " + error);
    return {{"path", path}};
  }

  // The autoplayer plays "seconds" of game time in this game, as `--autoplay` does in one
  // sitting; the record runs on over every autoplay request of the run. "policy" names the
  // player; "adsPerDay" and "fullRebirths" change its habits.
  json Autoplay(const json& req) {
    const std::string name = StringArg(req, "policy");
    auto habits = AutoplayPlayer(name);
    if (!habits)
      throw RequestError("\"policy\" must be casual, regular, devoted or unlimited, not \"" + engine::Excerpt(name) +
                         "\"");
    if (Find(req, "adsPerDay")) habits->adsPerDay = static_cast<int>(IntArg(req, "adsPerDay", -1, -1, 100'000));
    if (Find(req, "fullRebirths")) {
      const std::string when = StringArg(req, "fullRebirths");
      const auto f = ParseFullRebirths(when);
      if (!f)
        throw RequestError("\"fullRebirths\" must be never, pays or always, not \"" + engine::Excerpt(when) + "\"");
      habits->fullRebirths = *f;
    }
    // One sitting, however the player usually sits.
    habits->sittingsPerDay = 0;
    // The same limits as advance: "seconds" from 0, at most kMaxFramesPerRequest frames.
    AdvanceFrames(req, engine::HeadlessRunner::kDefaultDt);
    const double seconds = NumberArg(req, "seconds");
    // Only the first autoplay request opens the record and its single sitting, so later requests
    // add to the same one.
    if (!autoplayRecord_) {
      autoplayRecord_.emplace();
      autoplayRecord_->Begin(s_.clock->Now());
      autoplayRecord_->SittingStarts(0);
    }
    Autoplayer player(scene(), *runner_, s_.prefs, *s_.clock, *habits, *autoplayRecord_);
    player.Play(seconds);
    json answer = {{"record", autoplayRecord_->ToJson(*habits)}};
    answer.update(FrameAnswer());
    return answer;
  }

  // ---- Save codes ------------------------------------------------------------------------

  json SaveCode(const json&) { return {{"code", game::CurrentSaveCode(scene())}}; }

  // The code as the settings dialog's Load takes it: a code that reads starts the game again
  // on it before this answer; one that does not is refused with the game's banner.
  json LoadCode(const json& req) {
    const std::string code = StringArg(req, "code");
    // An empty text means the code was accepted. The restart itself waits until this handler has
    // returned, when Run carries it out and adds "restarted" to the answer.
    const std::string refusal = game::LoadSaveCode(scene(), code);
    json answer = {{"loaded", refusal.empty()}};
    if (!refusal.empty()) answer["refused"] = refusal;
    return answer;
  }

  // The scene of the moment: a loaded save code replaces it.
  engine::Scene& scene() { return *s_.scene; }
  void MakeRunner() {
    // A local reference lets the callback capture the session instead of this, so it depends only
    // on the session, which outlives the runner.
    GameSession& s = s_;
    runner_ = std::make_unique<engine::HeadlessRunner>(scene(), [&s] { s.AfterFrame(); });
  }

  GameSession& s_;
  // Replaced whenever a restart brings a new scene, so no reference to it should be kept across
  // requests.
  std::unique_ptr<engine::HeadlessRunner> runner_;
  int answerFd_;
  bool quit_ = false;
  // Empty until the first autoplay request. It is kept when a save code restarts the game.
  std::optional<AutoplayRecord> autoplayRecord_;
  std::map<std::string, std::function<json(const json&)>> commands_;
};

}  // namespace

// Blocks until the request loop ends. The driver, with its runner and autoplay record, lives only
// for this call.
int RunAutomation(GameSession& session, std::istream& in, int answerFd) {
  Driver driver(session, answerFd);
  return driver.Run(in);
}

}  // namespace app
