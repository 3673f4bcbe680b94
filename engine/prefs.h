// Stored settings: int, float and string values by key that survive restarts.
//
// Values live in memory. Persist() writes them to one file crash-safely (temporary file,
// flush, rename); the scene calls Tick() every frame, which persists a dirty store at most
// every kFlushInterval seconds of frame time and of wall time alike (a fast-forward runs
// hours of frames in seconds), and the app persists at save points, on focus loss and quit.
// Reading an absent key gives the default (0, 0.0, ""). A key holds one type at a time.
//
// Files that belong with the settings (the game's save file, which holds the gold a stored
// claim paid) are handed to the store as companions: they reach the disk in the same commit
// as the settings (engine/file_commit.h), so a kill at any instant leaves the settings and
// every companion as they were after one whole Persist().
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/file_commit.h"

namespace engine {

class Log;

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Loads `filePath` if present. A file that cannot be read is kept aside as
  // "<file>.corrupt-<n>" and reported through `log`; the store then starts empty. First it
  // finishes a commit that a kill interrupted ("<file>.journal"), before anything reads the
  // settings or a companion: open the store before reading any companion file.
  void Open(std::string filePath, Log* log);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // A key whose place in the store is remembered, for code that writes the same key every
  // frame (a boost's seconds left): the write then skips the search through the keys. It
  // behaves exactly as the write by name; the place is looked up again whenever the store
  // may have dropped it (a key erased, the store cleared, reopened, copied or moved).
  class Slot {
   public:
    Slot() = default;
    explicit Slot(std::string key) : key_(std::move(key)) {}
    const std::string& key() const { return key_; }

   private:
    friend class Prefs;
    std::string key_;
    Value* value_ = nullptr;
    std::uint64_t era_ = 0;  // the store's era when value_ was found
  };
  void SetFloat(Slot& slot, float value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const Values& all() const { return values_; }
  bool dirty() const { return dirty_; }

  // ---- Companion files ----------------------------------------------------------------------
  // `fileName` (a plain name in the settings' folder) gets `text` in the next Persist(), in
  // one commit with the settings. A companion is written only when it was handed a text
  // since its last successful commit.
  void SetCompanion(const std::string& fileName, std::string text);

  // Writes now if anything changed (settings or a companion); returns false (and logs) when
  // the write failed. What a failed commit held is written again by the next one.
  bool Persist();
  // Whether the last commit failed, and why; a later commit that succeeds clears it.
  bool persistFailed() const { return !persistError_.empty(); }
  const std::string& persistError() const { return persistError_; }
  // How many commits have failed so far, so a caller can tell whether one of its own did.
  unsigned long long persistFailures() const { return persistFailures_; }
  // What Open found and did about an interrupted commit, for the caller's log; empty when
  // there was none.
  const std::string& recovered() const { return recovered_; }
  // Per frame: persists when dirty and kFlushInterval seconds have passed since the last
  // flush on both clocks: `frameNow` in unscaled frame time, `wallNow` on the wall.
  void Tick(double frameNow, double wallNow);
  static constexpr double kFlushInterval = 3.0;

  // ---- Replacing the whole store ----------------------------------------------------------------
  // Every setting becomes `values`, committed in one step with `files` (companions, by name).
  // On success the store holds `values` and each of those companions the text written. On
  // failure the store keeps its values, and they and its companions are marked to be written
  // again, so the next Persist puts back one whole commit of the store as it is.
  bool Replace(Values values, const std::vector<FileText>& files, std::string& error);
  // The settings file.
  const std::string& path() const { return path_; }

  // The file's text form: a JSON object of {"type": "int"|"float"|"string", "value": v} by
  // key (a float that is NaN or infinite is the string "NaN", "Infinity" or "-Infinity").
  // FromText reads it back; false, with `why` set, for text that is not such a store.
  static std::string ToText(const Values& values);
  static bool FromText(const std::string& text, Values& out, std::string& why);

 private:
  void Set(std::string_view key, Value v);
  Value* Find(Slot& slot);
  std::string Folder() const;
  std::string JournalName() const;
  void Assign(Value& place, Value v);

  // Names the set of map entries a Slot may point at. Each value is new across all stores,
  // and a store gets a new one whenever entries may be gone, including after being copied
  // or moved (both sides), so a slot taken from another store or before an erase never matches.
  struct Era {
    static std::uint64_t Next();
    Era() = default;
    Era(const Era&) {}
    Era(Era&& other) noexcept { other.Renew(); }
    Era& operator=(const Era&) { return Renew(); }
    Era& operator=(Era&& other) noexcept {
      other.Renew();
      return Renew();
    }
    Era& Renew() {
      value = Next();
      return *this;
    }
    std::uint64_t value = Next();
  };

  Values values_;
  Era era_;
  std::string path_;
  Log* log_ = nullptr;
  bool dirty_ = false;
  struct Companion {
    std::string text;
    bool pending = false;  // handed a text the disk does not hold yet
  };
  std::map<std::string, Companion> companions_;
  bool writeSettings_ = true;  // false when an unreadable file could not be kept aside
  std::string persistError_;
  unsigned long long persistFailures_ = 0;
  std::string recovered_;
  double lastFlush_ = 0;
  double lastFlushWall_ = -1e300;  // no flush yet: the wall clock does not hold the first one back
};

}  // namespace engine
