// The save file: its text form, and how the game manager writes, reads and applies it.
#include "game/core/save_file.h"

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

bool ReadInt(const json& object, const char* key, int& out, std::string& error, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) {
    error = where + "\"" + key + "\" is missing";
    return false;
  }
  if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<unsigned long long>() > 0x7fffffffULL) ||
      it->get<long long>() < std::numeric_limits<int>::min() ||
      it->get<long long>() > std::numeric_limits<int>::max()) {
    error = where + "\"" + key + "\" is not a 32-bit integer: " + engine::JsonExcerpt(*it);
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

std::optional<Save> ParseSaveText(const std::string& text, std::string& error) {
  std::optional<json> parsed = engine::ReadJson(text, error);
  if (!parsed) return std::nullopt;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Save save;
  auto gold = doc.find("Gold");
  if (gold == doc.end() || !gold->is_number() || !std::isfinite(gold->get<double>())) {
    error = gold == doc.end() ? "\"Gold\" is missing" : "\"Gold\" is not a number: " + engine::JsonExcerpt(*gold);
    return std::nullopt;
  }
  save.Gold = gold->get<double>();
  if (!ReadInt(doc, "CheckPoint", save.CheckPoint, error, "")) return std::nullopt;
  if (save.CheckPoint < 1) {
    error = "\"CheckPoint\" is below 1: " + std::to_string(save.CheckPoint);
    return std::nullopt;
  }
  auto heroes = doc.find("allheroes");
  if (heroes == doc.end() || !heroes->is_array()) {
    error = heroes == doc.end() ? "\"allheroes\" is missing" : "\"allheroes\" is not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < heroes->size(); ++i) {
    const json& entry = (*heroes)[i];
    std::string where = "allheroes[" + std::to_string(i) + "]: ";
    if (!entry.is_object()) {
      error = where + "not an object";
      return std::nullopt;
    }
    Allhero h;
    if (!ReadInt(entry, "pos", h.pos, error, where) || !ReadInt(entry, "ismen", h.ismen, error, where) ||
        !ReadInt(entry, "level", h.level, error, where) || !ReadInt(entry, "damage", h.damage, error, where) ||
        !ReadInt(entry, "PctDamage", h.PctDamage, error, where) || !ReadInt(entry, "crit", h.crit, error, where) ||
        !ReadInt(entry, "PctCrit", h.PctCrit, error, where) || !ReadInt(entry, "PctSkill", h.PctSkill, error, where))
      return std::nullopt;
    save.allheroes.push_back(h);
  }
  return save;
}

// ---- The game manager's side -------------------------------------------------------------------

namespace {

// The file's text and its record, when the file exists, reads and parses.
struct ReadResult {
  bool exists = false;
  std::optional<std::string> text;
  std::optional<Save> save;
  std::string error;
};

ReadResult ReadSave(const std::string& path) {
  ReadResult r;
  r.exists = engine::FileExists(path);
  if (!r.exists) return r;
  r.text = engine::ReadTextFile(path);
  if (!r.text) {
    r.error = "cannot be read";
    return r;
  }
  r.save = ParseSaveText(*r.text, r.error);
  return r;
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
  save.Gold = Gold;
  save.CheckPoint = CheckPoint;
  return save;
}

void UIManager::SaveByJson() {
  engine::Log& log = scene().log();
  const std::string path = saveFilePath();
  Save save = CreatSaveGo();
  if (!std::isfinite(save.Gold)) {
    // No text of a non-finite balance reads back; keep the last good file instead.
    log.Error("save skipped: the gold balance is not a finite number; " + path + " keeps the last save");
    return;
  }
  const std::string text = SaveToText(save);

  // The file about to be replaced becomes the backup if it is a good save; one that is not
  // is moved aside rather than overwritten.
  ReadResult previous = ReadSave(path);
  if (previous.exists && !previous.save && !MoveBrokenSaveAside(path, previous.error, log)) {
    log.Error("save skipped so that " + path + " is not overwritten");
    return;
  }
  if (!engine::WriteTextFileAtomic(path, text)) {
    log.Error("save failed: cannot write " + path + "; the previous file is unchanged");
    return;
  }
  if (previous.save && !engine::WriteTextFileAtomic(SaveBackupPath(path), *previous.text))
    log.Error("cannot write the save backup " + SaveBackupPath(path));
  // Settings written since the last save go to disk with it, so the two agree after a crash.
  scene().prefs().Persist();
}

void UIManager::LoadByJson() {
  engine::Log& log = scene().log();
  const std::string path = saveFilePath();
  ReadResult main = ReadSave(path);
  if (main.save) {
    SetGame(*main.save);
    return;
  }
  if (main.exists) {
    MoveBrokenSaveAside(path, main.error, log);

    const std::string backupPath = SaveBackupPath(path);
    ReadResult backup = ReadSave(backupPath);
    if (backup.save) {
      log.Info("loaded the backup " + backupPath + " in place of " + path);
      SetGame(*backup.save);
      return;
    }
    log.Error(backup.exists
                  ? "the backup " + backupPath + " cannot be used either (" + backup.error + "); starting a new game"
                  : "there is no backup " + backupPath + "; starting a new game");
  }

  // A new game: every class starts at level 1 and the tutorial runs. Gold and stage keep
  // their defaults.
  for (int c = 0; c < 5; ++c) PlayerControllerShared::Top(c) = 1;
  if (engine::Object* guide = object().Find("NewbieGuide"))
    guide->SetActive(true);
  else
    log.Error("UIManager: no child \"NewbieGuide\" for the tutorial");
}

void UIManager::SetGame(const Save& save) {
  engine::Log& log = scene().log();
  std::vector<engine::Object*> positions = FieldPositions();

  // Clear the field.
  for (engine::Object* pos : positions)
    if (pos->childCount() == 1) pos->child(0)->Destroy();

  // Heroes, in list order.
  for (const Allhero& entry : save.allheroes) {
    if (!IsHeroClass(entry.ismen)) continue;
    if (entry.pos < 0 || entry.pos >= static_cast<int>(positions.size())) {
      log.Error("save: hero of class " + std::to_string(entry.ismen) + " at position " + std::to_string(entry.pos) +
                " skipped: the field has positions 0.." + std::to_string(static_cast<int>(positions.size()) - 1));
      continue;
    }
    const std::string path = HeroModelTemplate(entry.ismen);
    if (!scene().resources().FindTemplate(path)) {
      log.Error(std::string("save: hero of class ") + std::to_string(entry.ismen) + " skipped: no template " + path);
      continue;
    }
    engine::Object* model = scene().Spawn(path, positions[entry.pos]);
    if (!model) continue;
    model->SetLocalPosition({0, 0});
    ApplyFieldHero(*model, entry);
    PlayerControllerShared::Top(entry.ismen) = entry.level;
  }

  // Gold; the short form replaces this text when the manager becomes active.
  Gold = save.Gold;
  if (GoldText) GoldText->SetText(GeneralNumberText(Gold));
  // Stage texts.
  CheckPoint = save.CheckPoint;
  if (monsterlevel) monsterlevel->SetText(std::to_string(CheckPoint));
  if (nextmosterlevel) nextmosterlevel->SetText(std::to_string(CheckPoint + 1));
  // A loaded game starts at the beginning of its stage.
  WaveTime = 0;
}

// The field positions and what the file reads from and writes to a hero and its class's
// panel row belong to hero placement (game/progression/field_hero_save.cpp).

}  // namespace game
