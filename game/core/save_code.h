// The save code: the player's whole progress (the save file and every stored setting) as one
// line of text to paste into a chat, a note or a file, so a game moves between devices.
//
//   HL1-AQ3d8kT2...        "HL", the format's version, "-", then base64url (no padding) of:
//
//     length   varint   bytes of the body
//     body              the save, then the settings (below)
//     checksum 4 bytes  CRC-32 of "HL1-" and everything before it, little-endian
//
//   save:     gold (8-byte IEEE double, little-endian), stage, hero count, and per hero its
//             position, class, level and five talent levels; all but gold zigzag varints
//   settings: count, then per key a tag byte (low 2 bits: 0 int, 1 float, 2 string; the
//             next bits: 0 the key's bytes follow with their length, 1 the key is a decimal
//             number given as a varint, 2 the key is entry n of the known keys), then the
//             value: int a zigzag varint, float 4 bytes little-endian, string its length
//             and bytes.
//
// The desktop and the browser read and write the same codes. Whitespace anywhere in a code
// (a chat that wraps long lines) is ignored. The version tells an older build that a code
// comes from a newer one; the length tells a cut code from an altered one.
#pragma once
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "game/core/save_file.h"

namespace engine {
class Scene;
}

namespace game {

// The format this build writes; it reads this one only.
constexpr int kSaveCodeVersion = 1;

struct Progress {
  Save save;
  engine::Prefs::Values prefs;
};

// The code of `progress`.
std::string SaveCodeText(const Progress& progress);

// Why a text is not taken as a code.
enum class SaveCodeFault {
  None,
  Empty,     // nothing was given
  NotACode,  // not a save code at all
  Newer,     // a code of a newer version of the game
  Cut,       // a code that ends before its end
  Damaged,   // a code whose characters were changed
};

struct SaveCodeRead {
  std::optional<Progress> progress;  // set when the code was read
  SaveCodeFault fault = SaveCodeFault::None;
  std::string why;  // for the log: what exactly was wrong
};

// Reads a code. Refuses, with the fault, anything short of a whole code of this version
// holding a save the game could have written (finite gold, a stage within range).
SaveCodeRead ReadSaveCode(const std::string& text);

// The banner that tells the player why a code was not taken.
std::string SaveCodeRefusal(SaveCodeFault fault);

// ---- In the running game ----------------------------------------------------------------
// The code of the progress now: the save the game would write at this moment and every
// stored setting.
std::string CurrentSaveCode(engine::Scene& scene);

// Takes a code as the player's progress. A code that does not read is refused with a banner,
// which is returned, and nothing changes. A code that reads waits for the application, which
// is asked to start the game again and calls CommitStagedSaveCode between two frames, so no
// frame of the running game touches the progress after it is replaced; returns "".
std::string LoadSaveCode(engine::Scene& scene, const std::string& code);

// The application's part, before it starts the game again: the game saves, the progress
// before the code is kept next to its files as "<file>.before-code-<n>" (to put back by
// hand), and the code's save, its twin and its settings are committed in one step. True
// when the game must now start again from its files; false when there was no code waiting
// or it could not be taken (the banner says so, and the game plays on as it was).
bool CommitStagedSaveCode(engine::Scene& scene);

// True once after a start that a loaded code asked for, so the new game can say so.
bool TakeSaveCodeLoaded();

}  // namespace game
