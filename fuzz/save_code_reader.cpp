// The save code reader: any text either is refused with a fault or reads as a progress the
// game could have saved, and that progress written as a code reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/core/game_state.h"
#include "game/core/save_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::SaveCodeRead read = game::ReadSaveCode(text);
  if (!read.progress) {
    FUZZ_CHECK(read.fault != game::SaveCodeFault::None);
    FUZZ_CHECK(!game::SaveCodeRefusal(read.fault).empty());
    return 0;
  }
  FUZZ_CHECK(read.fault == game::SaveCodeFault::None);
  FUZZ_CHECK(std::isfinite(read.progress->save.Gold));
  FUZZ_CHECK(read.progress->save.CheckPoint >= 1 && read.progress->save.CheckPoint <= game::kMaxCheckPoint);

  const std::string code = game::SaveCodeText(*read.progress);
  const game::SaveCodeRead again = game::ReadSaveCode(code);
  FUZZ_CHECK(again.progress);
  FUZZ_CHECK(game::SaveCodeText(*again.progress) == code);
  FUZZ_CHECK(game::SaveToText(again.progress->save) == game::SaveToText(read.progress->save));
  FUZZ_CHECK(again.progress->prefs.size() == read.progress->prefs.size());
  return 0;
}
