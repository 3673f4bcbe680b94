// The data table loader: the first byte picks one of the seven tables, the rest is its
// text. The loader either refuses it with a DataError or returns records, and records it
// returned write back as a table the loader reads back to the same records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "fuzz/fuzz_check.h"
#include "game/core/game_state.h"
#include "game/core/table_loader.h"

namespace {

template <class R>
void RoundTrip(const char* resource, std::vector<R> (*load)(const engine::Resources&, game::UIManagerState&),
               const std::string& text) {
  engine::Resources resources;
  game::UIManagerState tables;
  resources.SetText(resource, text);
  std::vector<R> records;
  try {
    records = load(resources, tables);
  } catch (const game::DataError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind(std::string(resource) + ": ", 0) == 0);
    return;
  }
  const std::string written = game::TableToText(records);
  resources.SetText(resource, written);
  const std::vector<R> again = load(resources, tables);  // a DataError here escapes: a failure
  FUZZ_CHECK(game::TableToText(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      RoundTrip("Json/gold", &game::LoadGoldJson, text);
      break;
    case 1:
      RoundTrip("Json/needGold", &game::LoadNeedGoldJson, text);
      break;
    case 2:
      RoundTrip("Json/BossHp", &game::LoadBossHpJson, text);
      break;
    case 3:
      RoundTrip("Json/Skill", &game::LoadHeroSkillJson, text);
      break;
    case 4:
      RoundTrip("Json/moster", &game::LoadMosterJson, text);
      break;
    case 5:
      RoundTrip("Json/StarUp", &game::LoadUpStarJson, text);
      break;
    default:
      RoundTrip("Json/achievement", &game::LoadachievementJson, text);
      break;
  }
  return 0;
}
