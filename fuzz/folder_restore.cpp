// The browser's stored files coming back into the page's data folder: the input is a store
// of lines "key=value" (the key up to the first '='). Whatever the keys hold, the files
// restored are exactly the stored files of the folder's own keys, under their own names,
// with their bytes, nothing lands outside the folder, and a sync right after the restore
// stores and removes nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/web/folder_mirror.h"
#include "fuzz/fuzz_check.h"
#include "tests/engine/memory_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "heroline/";

// A scratch folder for the whole run; each input restores into a fresh "data" inside it.
const std::string& Scratch() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/heroline-fuzz-restore-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    FUZZ_CHECK(made != nullptr);
    return std::string(made);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_support::MemoryStore store;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    store.values[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
    start = end + 1;
  }

  const std::string folder = Scratch() + "/data";
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  fs::create_directories(Scratch(), ec);
  engine::web::FolderMirror mirror(store, folder, kPrefix, {"game.log"}, nullptr);
  const int restored = mirror.Restore();

  // Nothing but the data folder in the scratch folder: no name led out of it.
  for (const auto& entry : fs::directory_iterator(Scratch())) FUZZ_CHECK(entry.path().filename() == "data");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    FUZZ_CHECK(entry.is_regular_file());
    const std::string name = entry.path().filename();
    const auto stored = store.values.find(kPrefix + name);
    FUZZ_CHECK(stored != store.values.end());
    FUZZ_CHECK(engine::ReadTextFile(entry.path()) == stored->second);
    FUZZ_CHECK(name != "game.log" && !engine::IsTemporaryName(name));
    ++files;
  }
  FUZZ_CHECK(files == restored);
  FUZZ_CHECK(mirror.Sync(/*compareContent=*/true));
  FUZZ_CHECK(store.puts == 0 && store.removes == 0);
  return 0;
}
