// The save file: gold, stage and the heroes on the field, as one line of compact JSON.
//
//   {"Gold":500.0,"CheckPoint":1,"allheroes":[{"pos":3,"ismen":0,"level":12,...}]}
//
// Keys in declaration order, no whitespace. Gold is the general number form with 15
// significant digits ("1.23456789012346E+17") and ".0" appended when the text holds neither
// "." nor "E" (500 is "500.0"). The file lives at "<data folder>/ByJson.json"; the previous
// good file is kept as "ByJson.json.bak" after each successful save.
//
// The operations that read and write the scene (CreatSaveGo, SaveByJson, LoadByJson, SetGame)
// are members of UIManager; this header holds the records and their text form.
#pragma once
#include <optional>
#include <string>
#include <vector>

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

std::string SaveFilePath(const std::string& dataDir);     // dataDir + "/ByJson.json"
std::string SaveBackupPath(const std::string& savePath);  // savePath + ".bak"

// The exact file text.
std::string SaveToText(const Save& save);
// Gold as the file writes it.
std::string SaveGoldText(double gold);

// Reads a file's text. Null, with `error` saying what was wrong, for anything that is not
// an object with a number "Gold", an integer "CheckPoint" of 1 or more and a list
// "allheroes" of objects holding the eight integer fields.
std::optional<Save> ParseSaveText(const std::string& text, std::string& error);

}  // namespace game
