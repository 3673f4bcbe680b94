// The save file: its text form, and how the game manager writes, reads and applies it.
#include "game/core/save_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/number_format.h"
#include "game/core/ui_manager.h"

namespace game {

using nlohmann::json;

// ---- Text form -----------------------------------------------------------------------------

std::string SaveFilePath(const std::string& dataDir) { return dataDir + "/ByJson.json"; }
std::string SaveBackupPath(const std::string& savePath) { return savePath + ".bak"; }

std::string SaveGoldText(double gold) {
  // Fifteen digits round the largest doubles up past the largest double, and no reader takes
  // 1.79769313486232E+308 back; the balance is kept within what fifteen digits can say.
  gold = std::clamp(gold, -kLargestSavedGold, kLargestSavedGold);
  std::string text = GeneralNumberText(gold);
  if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
  return text;
}

std::string SaveToText(const Save& save) {
  // Written by hand: the key order and the number forms are part of the file format.
  std::string out = "{\"Gold\":" + SaveGoldText(save.Gold) + ",\"CheckPoint\":" + std::to_string(save.CheckPoint) +
                    ",\"allheroes\":[";
  for (size_t i = 0; i < save.allheroes.size(); ++i) {
    const Allhero& h = save.allheroes[i];
    if (i) out += ",";
    out += "{\"pos\":" + std::to_string(h.pos) + ",\"ismen\":" + std::to_string(h.ismen) +
           ",\"level\":" + std::to_string(h.level) + ",\"damage\":" + std::to_string(h.damage) +
           ",\"PctDamage\":" + std::to_string(h.PctDamage) + ",\"crit\":" + std::to_string(h.crit) +
           ",\"PctCrit\":" + std::to_string(h.PctCrit) + ",\"PctSkill\":" + std::to_string(h.PctSkill) + "}";
  }
  return out + "]}";
}

namespace {

// A JSON integer as a 64-bit value, or nullopt for anything else (fractions, text, integers
// beyond 64 bits, which the parser keeps as floats).
std::optional<long long> IntegerOf(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned())
    return std::min(value.get<unsigned long long>(), static_cast<unsigned long long>(LLONG_MAX));
  return value.get<long long>();
}

std::optional<int> Int32Of(const json& value) {
  const std::optional<long long> n = IntegerOf(value);
  if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
  return static_cast<int>(*n);
}

// One hero record, field by field. A record the field cannot place (no usable position or
// class) is skipped; a missing or unusable level or talent counts as level 1.
std::optional<Allhero> ReadHero(const json& entry, const std::string& where, std::vector<std::string>& notes) {
  if (!entry.is_object()) {
    notes.push_back(where + " is not a record; skipped");
    return std::nullopt;
  }
  Allhero h;
  const auto place = [&](const char* key, int& out) {
    const auto it = entry.find(key);
    const std::optional<int> v = it == entry.end() ? std::nullopt : Int32Of(*it);
    if (v) {
      out = *v;
      return true;
    }
    notes.push_back(where +
                    (it == entry.end()
                         ? " has no \"" + std::string(key) + "\""
                         : " has an unusable \"" + std::string(key) + "\" (" + engine::JsonExcerpt(*it, 30) + ")") +
                    "; skipped");
    return false;
  };
  if (!place("pos", h.pos) || !place("ismen", h.ismen)) return std::nullopt;

  const std::pair<const char*, int*> levels[] = {{"level", &h.level},         {"damage", &h.damage},
                                                 {"PctDamage", &h.PctDamage}, {"crit", &h.crit},
                                                 {"PctCrit", &h.PctCrit},     {"PctSkill", &h.PctSkill}};
  std::string countedAsOne;
  for (const auto& [key, field] : levels) {
    const auto it = entry.find(key);
    const std::optional<int> v = it == entry.end() ? std::nullopt : Int32Of(*it);
    *field = v.value_or(1);
    if (!v) countedAsOne += std::string(countedAsOne.empty() ? "" : ", ") + "\"" + key + "\"";
  }
  if (!countedAsOne.empty()) notes.push_back(where + " lacks a usable " + countedAsOne + "; counted as level 1");
  return h;
}

}  // namespace

std::optional<Save> ParseSaveText(const std::string& text, std::string& error, std::vector<std::string>* notes) {
  std::vector<std::string> ownNotes;
  std::vector<std::string>& said = notes ? *notes : ownNotes;
  std::optional<json> parsed = engine::ReadJson(text, error);
  if (!parsed) return std::nullopt;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }

  Save save;
  const auto gold = doc.find("Gold");
  if (gold == doc.end() || !gold->is_number()) {
    error = gold == doc.end() ? "\"Gold\" is missing" : "\"Gold\" is not a number: " + engine::JsonExcerpt(*gold);
    return std::nullopt;
  }
  save.Gold = gold->get<double>();  // finite: the parser refuses numbers beyond a double

  const auto stage = doc.find("CheckPoint");
  const std::optional<long long> checkPoint = stage == doc.end() ? std::nullopt : IntegerOf(*stage);
  if (!checkPoint) {
    error = stage == doc.end() ? "\"CheckPoint\" is missing"
                               : "\"CheckPoint\" is not an integer: " + engine::JsonExcerpt(*stage);
    return std::nullopt;
  }
  save.CheckPoint = static_cast<int>(std::clamp<long long>(*checkPoint, 1, kMaxCheckPoint));
  if (save.CheckPoint != *checkPoint)
    said.push_back("\"CheckPoint\" " + std::to_string(*checkPoint) + " is outside the stages 1.." +
                   std::to_string(kMaxCheckPoint) + "; read as " + std::to_string(save.CheckPoint));

  const auto heroes = doc.find("allheroes");
  if (heroes == doc.end() || !heroes->is_array()) {
    error = heroes == doc.end() ? "\"allheroes\" is missing" : "\"allheroes\" is not a list";
    return std::nullopt;
  }
  save.allheroes.reserve(heroes->size());
  for (size_t i = 0; i < heroes->size(); ++i)
    if (auto h = ReadHero((*heroes)[i], "allheroes[" + std::to_string(i) + "]", said)) save.allheroes.push_back(*h);
  return save;
}

// ---- The game manager's side -------------------------------------------------------------------

namespace {

// The file's text and its record, when the file exists, reads and parses; `notes` are what
// the reader read otherwise than written.
struct ReadResult {
  bool exists = false;
  std::optional<std::string> text;
  std::optional<Save> save;
  std::string error;
  std::vector<std::string> notes;
};

ReadResult ReadSave(const std::string& path) {
  ReadResult r;
  // Anything at the name counts: a folder or a pipe left there is an obstacle to move aside,
  // or no save could ever be written again.
  r.exists = engine::PathTaken(path);
  if (!r.exists) return r;
  r.text = engine::ReadTextFile(path);
  if (!r.text) {
    const char* what = engine::NotAFile(path);
    r.error = what ? std::string("it is ") + what + ", not a file" : "cannot be read";
    return r;
  }
  r.save = ParseSaveText(*r.text, r.error, &r.notes);
  return r;
}

// The reader's notes in the log, a bounded number of lines however many records a file holds.
void LogNotes(const std::string& path, const std::vector<std::string>& notes, engine::Log& log) {
  constexpr size_t kShown = 10;
  for (size_t i = 0; i < notes.size() && i < kShown; ++i) log.Error("save " + path + ": " + notes[i]);
  if (notes.size() > kShown)
    log.Error("save " + path + ": " + std::to_string(notes.size() - kShown) + " more entries like these");
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A save the game cannot use is never overwritten or deleted: it moves to a new name next
// to it. Returns false (and says so) when it could not be moved.
bool MoveBrokenSaveAside(const std::string& path, const std::string& reason, engine::Log& log) {
  std::string aside = engine::UnusedSiblingName(path, "corrupt");
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    log.Error("the save file " + path + " cannot be used (" + reason + ") and could not be moved aside to " + aside +
              ": " + ec.message());
    return false;
  }
  log.Error("the save file " + path + " cannot be used (" + reason + "); it was kept as " + aside);
  return true;
}

}  // namespace

std::string UIManager::saveFilePath() const { return SaveFilePath(scene().app().dataDir()); }

Save UIManager::CreatSaveGo() const {
  Save save;
  std::vector<engine::Object*> positions = FieldPositions();
  for (size_t i = 0; i < positions.size(); ++i) {
    if (positions[i]->childCount() != 1) continue;
    Allhero entry;
    if (!ReadFieldHero(*positions[i]->child(0), entry)) continue;
    entry.pos = static_cast<int>(i);
    save.allheroes.push_back(entry);
  }
  save.Gold = state().wallet.Gold;
  save.CheckPoint = state().UIManager.CheckPoint;
  return save;
}

void UIManager::SaveByJson() {
  engine::Log& log = scene().log();
  const std::string path = saveFilePath();
  const std::string backupPath = SaveBackupPath(path);
  Save save = CreatSaveGo();
  if (std::isnan(save.Gold)) {
    // No text of NaN reads back; keep the last good file instead.
    log.Error("save skipped: the gold balance is not a number; " + path + " keeps the last save");
    return;
  }
  const std::string text = SaveToText(save);

  // Both files are about to be replaced: one the game cannot read is moved aside rather
  // than overwritten. Only a file changed since the game last saw it needs the look.
  for (const std::string& file : {path, backupPath}) {
    if (saveFiles_.Unchanged(file)) continue;
    ReadResult previous = ReadSave(file);
    if (previous.exists && !previous.save && !MoveBrokenSaveAside(file, previous.error, log)) {
      log.Error("save skipped so that " + file + " is not overwritten");
      return;
    }
  }
  // The save file, its twin and the stored settings reach the disk in one commit: the
  // settings hold what the gold was paid for (a claim, a rebirth, a gift), so a stop at
  // any instant leaves the three as they were after one whole save.
  engine::Prefs& prefs = scene().prefs();
  prefs.SetCompanion(FileNameOf(path), text);
  prefs.SetCompanion(FileNameOf(backupPath), text);
  if (!prefs.Persist())
    log.Error("save failed: " + prefs.persistError() + "; the previous save and settings stand, retried shortly");
  // Whether the commit went through or not, each file is this save or the one before.
  saveFiles_.Learn(path);
  saveFiles_.Learn(backupPath);
}

void UIManager::LoadByJson() {
  engine::Log& log = scene().log();
  const std::string path = saveFilePath();
  ReadResult main = ReadSave(path);
  if (main.save) {
    LogNotes(path, main.notes, log);
    SetGame(*main.save);
    saveFiles_.Learn(path);  // the twin, not read, is looked at by the first save
    return;
  }
  const bool keptAside = main.exists && MoveBrokenSaveAside(path, main.error, log);
  // The main file is gone, or written back from the twin below; one that could not be
  // moved aside stays unknown, so that no save overwrites it.
  const bool mainCleared = !main.exists || keptAside;

  const std::string backupPath = SaveBackupPath(path);
  ReadResult backup = ReadSave(backupPath);
  if (backup.save) {
    log.Info(main.exists ? "loaded the backup " + backupPath + " in place of " + path
                         : "there is no save file " + path + "; loaded the backup " + backupPath);
    LogNotes(backupPath, backup.notes, log);
    SetGame(*backup.save);
    // The backup becomes the main file at once: a start that ends before its first save
    // must find the same game next time.
    if (!mainCleared)
      log.Error("the backup was not written back: " + path + " could not be moved aside");
    else if (!engine::WriteTextFileAtomic(path, *backup.text))
      log.Error("cannot write the backup back to " + path);
    if (mainCleared) saveFiles_.Learn(path);
    saveFiles_.Learn(backupPath);
    return;
  }
  if (mainCleared) saveFiles_.Learn(path);
  if (!backup.exists) saveFiles_.Learn(backupPath);
  if (main.exists)
    log.Error(backup.exists
                  ? "the backup " + backupPath + " cannot be used either (" + backup.error + "); starting a new game"
                  : "there is no backup " + backupPath + "; starting a new game");
  else if (backup.exists)
    log.Error("there is no save file " + path + " and the backup " + backupPath + " cannot be used (" + backup.error +
              "); starting a new game");

  // A new game: every class starts at level 1 and the tutorial runs. Gold and stage keep
  // their defaults.
  for (int c = 0; c < 5; ++c) state().PlayerController.Top(c) = 1;
  if (engine::Object* guide = object().Find(objects::kNewbieGuide))
    guide->SetActive(true);
  else
    log.Error(std::string("UIManager: no child \"") + objects::kNewbieGuide + "\" for the tutorial");
}

void UIManager::SetGame(const Save& save) {
  engine::Log& log = scene().log();
  std::vector<engine::Object*> positions = FieldPositions();

  // Clear the field.
  for (engine::Object* pos : positions)
    if (pos->childCount() == 1) pos->child(0)->Destroy();

  // Heroes, in list order: the first of each position takes it. A position holds one hero,
  // so a file listing more (by hand, or from a fault) never fills the field past its size.
  std::vector<bool> taken(positions.size(), false);
  size_t sharing = 0;
  for (const Allhero& entry : save.allheroes) {
    if (!IsHeroClass(entry.ismen)) continue;
    if (entry.pos < 0 || entry.pos >= static_cast<int>(positions.size())) {
      log.Error("save: hero of class " + std::to_string(entry.ismen) + " at position " + std::to_string(entry.pos) +
                " skipped: the field has positions 0.." + std::to_string(static_cast<int>(positions.size()) - 1));
      continue;
    }
    if (taken[entry.pos]) {
      ++sharing;
      continue;
    }
    const std::string path = HeroModelTemplate(entry.ismen);
    if (!scene().resources().FindTemplate(path)) {
      log.Error(std::string("save: hero of class ") + std::to_string(entry.ismen) + " skipped: no template " + path);
      continue;
    }
    engine::Object* model = scene().Spawn(path, positions[entry.pos]);
    if (!model) continue;
    taken[entry.pos] = true;
    model->SetLocalPosition({0, 0});
    ApplyFieldHero(*model, entry);
    state().PlayerController.Top(entry.ismen) = entry.level;
  }
  if (sharing)
    log.Error("save: " + std::to_string(sharing) + (sharing == 1 ? " hero" : " heroes") +
              " skipped: the position was already taken by an earlier hero of the file");

  // Gold; the short form replaces this text when the manager becomes active.
  state().wallet.Gold = save.Gold;
  if (GoldText) GoldText->SetText(GeneralNumberText(state().wallet.Gold));
  // Stage texts. The stage is within 1..kMaxCheckPoint, so the next one fits an int.
  state().UIManager.CheckPoint = std::clamp(save.CheckPoint, 1, kMaxCheckPoint);
  if (monsterlevel) monsterlevel->SetText(std::to_string(state().UIManager.CheckPoint));
  if (nextmosterlevel) nextmosterlevel->SetText(std::to_string(state().UIManager.CheckPoint + 1));
  // A loaded game starts at the beginning of its stage.
  state().UIManager.WaveTime = 0;
}

// The field positions and what the file reads from and writes to a hero and its class's
// panel row belong to hero placement (game/progression/field_hero_save.cpp).

}  // namespace game
