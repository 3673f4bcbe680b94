// heroline in the browser: the page's canvas, Web Audio, saves in the browser's own storage,
// and the simulated advertisement host of windowed play, overlay and all. Built with
// emscripten (scripts/web.sh); the page is app/web/index.html.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation_inspect.h"
#include "app/session.h"
#include "engine/json_reader.h"
#include "engine/web/folder_mirror.h"
#include "engine/web/web_backend.h"
#include "game/core/save_code.h"
#include "game/core/save_file.h"

namespace app {
namespace {

// The page's file system: the resources are packed at /resources, next to where the
// binary would be; the data folder lives in memory, mirrored into the browser's storage.
constexpr const char* kExecutablePath = "/heroline";
constexpr const char* kDataFolder = "/data";
constexpr const char* kStoragePrefix = "heroline/";
// The log is for this visit: it goes to the console and can be downloaded from the page.
constexpr const char* kNotStored = "game.log";
// A stall (a background tab, a debugger) must not turn into one giant game step.
constexpr double kMaxFrameSeconds = 0.25;

struct WebGame {
  GameSession session;
  std::unique_ptr<engine::web::KeyValueStore> storage;
  std::unique_ptr<engine::web::FolderMirror> mirror;
  std::unique_ptr<engine::web::Page> page;
  double lastMs = 0;
  bool running = false;  // the scene started: from then on the saves may be written and stored
  bool ended = false;
  int framesToStorageCheck = 0;
};

// A player who has placed a hero has something to lose: from then on the page asks the
// browser to keep its storage (once a visit). Checked about once a second, on the save file.
constexpr int kFramesBetweenStorageChecks = 60;

bool SaveHasHero(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const std::optional<game::Save> save = game::ParseSaveText(text, error);
  return save && !save->allheroes.empty();
}

void AskToKeepStorage(WebGame& game) {
  engine::BasicApp& app = *game.session.app;
  if (app.storageKeeping() != engine::StorageKeeping::NotAsked || --game.framesToStorageCheck > 0) return;
  game.framesToStorageCheck = kFramesBetweenStorageChecks;
  if (!SaveHasHero(game.session.savePath())) return;
  app.SetStorageKeeping(engine::StorageKeeping::Asking);
  engine::web::KeepStorage(true, [&game](bool kept) {
    game.session.app->SetStorageKeeping(kept ? engine::StorageKeeping::Granted : engine::StorageKeeping::NotGranted);
    game.session.log.Info(kept ? "storage: the browser keeps the saves"
                               : "storage: the browser did not promise to keep the saves");
  });
}

// The debug hook's read-only questions, answered as the driver answers them.
std::string AnswerDebug(WebGame& game, const std::string& text) {
  using nlohmann::json;
  json answer;
  if (!game.session.scene) return R"({"ok":false,"error":"the game has not started"})";
  // The driver's reader, with its depth limit: the page's console can send anything.
  std::string error;
  const json request = engine::ReadJson(text, error).value_or(json());
  if (!error.empty())
    return json{{"ok", false}, {"error", "malformed JSON request: " + error}}.dump(-1, ' ', false,
                                                                                   json::error_handler_t::replace);
  std::string cmd;
  if (request.is_object() && request.contains("cmd") && request["cmd"].is_string()) cmd = request["cmd"];
  if (cmd == "state") {
    answer = SharedStateAnswer(*game.session.scene);
  } else if (cmd == "find" && request.contains("path") && request["path"].is_string()) {
    answer = FindAnswer(*game.session.scene, request["path"].get<std::string>());
  } else if (cmd == "prefs") {
    answer = PrefsAnswer(game.session.prefs);
  } else if (cmd == "save_file") {
    answer = SaveFileAnswer(game.session.savePath());
  } else if (cmd == "log") {
    answer = LogAnswer(game.session.log);
  } else if (cmd == "save_code") {
    answer = {{"code", game::CurrentSaveCode(*game.session.scene)}};
  } else {
    return R"({"ok":false,"error":"ask for \"state\", \"find\" with a \"path\", \"prefs\", \"save_file\", \"log\" or \"save_code\""})";
  }
  answer["ok"] = true;
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Stores what changed in the data folder; while the browser refuses it, the game's banner
// says that saving is failing.
void Store(WebGame& game, bool compareContent) {
  game.mirror->Sync(compareContent);
  game.session.app->SetStorageError(
      game.mirror->failing() ? "the browser refused to store the saves (storage full or off)" : "");
}

// Leaving as a focus loss does, and the files it wrote reach the browser's storage at once.
void SaveAndStore(WebGame& game) {
  if (!game.running) return;
  SaveAsFocusLoss(game.session);
  Store(game, /*compareContent=*/true);
}

void RunFrame(void* arg) {
  WebGame& game = *static_cast<WebGame*>(arg);
  engine::Scene& scene = *game.session.scene;
  // Update: the page's events, then one frame of real time.
  game.page->PumpEvents(scene);
  const double now = emscripten_get_now();
  const double dt = std::clamp((now - game.lastMs) / 1000.0, 0.0, kMaxFrameSeconds);
  game.lastMs = now;
  scene.RunFrame(static_cast<float>(dt));
  game.session.AfterFrame();  // the simulated advertisement host answers and counts down
  if (game.session.app->quitRequested() && !game.ended) {
    // A page cannot close itself: the game has saved; the settings follow, and it stops.
    game.ended = true;
    game.session.prefs.Persist();
    Store(game, true);
    emscripten_cancel_main_loop();
    return;
  }

  // A loaded save code: the game starts again on it; the new game is drawn next frame.
  if (RestartIfAsked(game.session)) {
    Store(game, true);
    return;
  }

  // Draw: the frame, letterboxed into the canvas, when it shows something new.
  game.page->Draw(scene);
  // Whatever the frame wrote reaches the browser's storage before the next one runs.
  Store(game, false);
  AskToKeepStorage(game);
}

}  // namespace
}  // namespace app

int main() {
  using namespace app;
  // Lives as long as the page: the frame loop runs on after main returns.
  auto* game = new WebGame;
  GameSession& session = game->session;

  // Initialization: one tab plays the game on an address; the saves come back from the
  // browser's storage before anything reads them; then the services, the page, sound and
  // the scene.
  if (!engine::web::ClaimTab()) {
    // Nothing of this tab is stored: the other tab's saves stay as that tab writes them.
    std::fprintf(stderr, "heroline: the game is open in another tab; this one does not start\n");
    engine::web::ShowFailure("The game is open in another tab. Close that tab, then reload this one to play here.");
    return kExitFolderInUse;
  }
  game->storage = engine::web::OpenBrowserStorage();
  game->mirror = std::make_unique<engine::web::FolderMirror>(*game->storage, kDataFolder, kStoragePrefix,
                                                             std::vector<std::string>{kNotStored}, &session.log);
  const int restored = game->mirror->Restore();
  Options options;
  options.dataDir = kDataFolder;
  std::string error;
  if (!OpenServices(options, kExecutablePath, session, error)) {
    std::fprintf(stderr, "heroline: %s\n", error.c_str());
    return kExitFailure;
  }
  session.app->SetClipboard(engine::web::OpenClipboard());
  session.log.Info("storage: " + std::to_string(restored) + " files back from the browser's storage");
  // Kept already (asked on an earlier visit)? Else the page asks once a hero is placed.
  session.app->SetStorageKeeping(engine::StorageKeeping::NotAsked);
  engine::web::KeepStorage(false, [game](bool kept) {
    if (kept) game->session.app->SetStorageKeeping(engine::StorageKeeping::Granted);
  });

  engine::web::PageEvents events;
  events.onFocus = [game](bool focused) {
    if (!focused)
      SaveAndStore(*game);
    else if (game->running)
      game->session.scene->SetFocus(true);
  };
  events.onPageHide = [game] {
    if (game->running) Store(*game, true);
  };
  events.onDebug = [game](const std::string& request) { return AnswerDebug(*game, request); };
  events.onTabLost = [game] {
    // Another tab took over while this one sat in the background: its saves are the newer
    // ones now, and this tab stops before it could write over them.
    if (!game->running) return;
    game->running = false;
    game->ended = true;
    game->session.log.Error(
        "storage: the game was opened in another tab; this tab has stopped and stores nothing more");
    emscripten_cancel_main_loop();
    engine::web::ShowFailure("The game is open in another tab. This tab has stopped; reload it to play here.");
  };
  game->page = engine::web::Page::Open("canvas", session.dataDir, session.resources, std::move(events));
  UseAudio(session, engine::web::OpenAudio(session.resources));

  if (!StartScene(session, error)) {
    // Nothing is stored when a table is broken: the game never runs, so nothing persists.
    session.log.Error("the game did not start because of the fault above; " + BrokenDataNote(session));
    engine::web::ShowFailure("The game could not start: " + error);
    return kExitBrokenData;
  }
  session.log.Info("playing in the browser; saves go to the browser's storage");
  game->running = true;
  game->lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(RunFrame, game, 0, false);
  return kExitOk;
}
