// The save file reader: any text either is refused or reads as a save, and a save that was
// read writes back as a file that reads back to the same save, with nothing to note.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "game/core/game_state.h"
#include "game/core/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> notes;
  const auto save = game::ParseSaveText(text, error, &notes);
  if (!save) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(std::isfinite(save->Gold));
  FUZZ_CHECK(save->CheckPoint >= 1 && save->CheckPoint <= game::kMaxCheckPoint);

  const std::string written = game::SaveToText(*save);
  std::vector<std::string> notesAgain;
  const auto again = game::ParseSaveText(written, error, &notesAgain);
  FUZZ_CHECK(again);
  FUZZ_CHECK(notesAgain.empty());
  FUZZ_CHECK(game::SaveToText(*again) == written);
  FUZZ_CHECK(again->CheckPoint == save->CheckPoint);
  FUZZ_CHECK(again->allheroes.size() == save->allheroes.size());
  const double gold = std::clamp(save->Gold, -game::kLargestSavedGold, game::kLargestSavedGold);
  FUZZ_CHECK(std::fabs(again->Gold - gold) <= std::fabs(gold) * 1e-14);
  return 0;
}
