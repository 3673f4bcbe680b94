// The save file: gold, stage and the heroes on the field, as one line of compact JSON.
//
//   {"Gold":500.0,"CheckPoint":1,"allheroes":[{"pos":3,"ismen":0,"level":12,...}]}
//
// Keys in declaration order, no whitespace. Gold is the general number form with 15
// significant digits ("1.23456789012346E+17") and ".0" appended when the text holds neither
// "." nor "E" (500 is "500.0"). The file lives at "<data folder>/ByJson.json". Every save
// writes it twice, the second time as "ByJson.json.bak", so that a main file damaged later
// (by a disk, a tool or a hand) still has a twin holding the same save. A file the game
// cannot use is never overwritten: loading moves it aside, and so does a save that finds a
// file changed since the game last read or wrote it. Both go to disk in
// one commit with the stored settings (the settings' companions, engine/prefs.h), so the
// three files always hold one moment of the game.
//
// The operations that read and write the scene (CreatSaveGo, SaveByJson, LoadByJson, SetGame)
// are members of UIManager; this header holds the records and their text form.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"

namespace game {

struct Allhero {
  int pos = 0;    // field position index, 0..14
  int ismen = 0;  // hero class 0..4
  int level = 0;
  int damage = 0;
  int PctDamage = 0;
  int crit = 0;
  int PctCrit = 0;
  int PctSkill = 0;
};

struct Save {
  double Gold = 0;
  int CheckPoint = 0;
  std::vector<Allhero> allheroes;
};

// The largest balance the file holds: the largest fifteen-digit number not above the largest
// double. Larger balances are written as this one, so that every file the game writes reads back.
constexpr double kLargestSavedGold = 1.79769313486231e308;

std::string SaveFilePath(const std::string& dataDir);     // dataDir + "/ByJson.json"
std::string SaveBackupPath(const std::string& savePath);  // savePath + ".bak"

// The exact file text.
std::string SaveToText(const Save& save);
// Gold as the file writes it: fifteen digits, within kLargestSavedGold.
std::string SaveGoldText(double gold);

// Reads a file's text. Null, with `error` saying what was wrong, for text that is not JSON
// (or nests deeper than engine::kMaxJsonDepth) and for anything but an object with a number
// "Gold", an integer "CheckPoint" and a list "allheroes".
//
// Within that shape the reader keeps what it can, and adds a line to `notes` for each thing
// it read otherwise than written: a CheckPoint outside 1..kMaxCheckPoint reads as the nearest
// stage in range; a hero record without a usable "pos" or "ismen" (missing, not a 32-bit
// integer, or not a record) is skipped; a missing or unusable "level" or talent counts as 1,
// the lowest level.
std::optional<Save> ParseSaveText(const std::string& text, std::string& error,
                                  std::vector<std::string>* notes = nullptr);

// The save files as the game last saw them: read and usable, written by itself, or absent.
// A save reads and checks again only a file that is no longer so (someone wrote, replaced
// or removed it since, or put a folder in its place), so that a file the game cannot use is
// still moved aside rather than overwritten, while a save of files the game itself left
// costs two status reads instead of two reads and two parses.
class KnownSaveFiles {
 public:
  // Whatever is at `path` now is known good (or known absent).
  void Learn(const std::string& path) { stamps_[path] = engine::StampOf(path); }
  // False for a path never learned, or changed since it was.
  bool Unchanged(const std::string& path) const {
    const auto it = stamps_.find(path);
    return it != stamps_.end() && it->second == engine::StampOf(path);
  }

 private:
  std::map<std::string, std::optional<engine::FileStamp>> stamps_;
};

}  // namespace game
