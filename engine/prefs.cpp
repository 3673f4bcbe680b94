#include "engine/prefs.h"

#include <sys/stat.h>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/file_commit.h"
#include "engine/files.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace engine {

namespace {

// A JSON flavour whose floating numbers are floats: written in the shortest text that
// reads back to the same float, and read with float parsing, so values round-trip exactly.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// JSON has no NaN or infinity; they are stored as these strings so one odd value cannot
// make the whole file unreadable.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegInfinity = "-Infinity";

Json FloatToJson(float f) {
  if (std::isnan(f)) return kNaN;
  if (std::isinf(f)) return f > 0 ? kInfinity : kNegInfinity;
  return f;
}

bool FloatFromJson(const Json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == kNaN)
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == kInfinity)
    out = std::numeric_limits<float>::infinity();
  else if (s == kNegInfinity)
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

// Reads the file's entries into `out`; on a fault returns false with `why` set.
bool ParseStore(const std::string& text, std::map<std::string, Prefs::Value, std::less<>>& out, std::string& why) {
  const std::optional<Json> parsed = ReadJson<Json>(text, why);
  if (!parsed) return false;
  const Json& root = *parsed;
  if (!root.is_object()) {
    why = "not a JSON object";
    return false;
  }
  for (const auto& [key, entry] : root.items()) {
    const std::string& name = key;  // lambdas cannot capture a structured binding on every compiler yet
    const auto bad = [&](const char* what) {
      why = "entry \"" + Excerpt(name) + "\" " + what;
      return false;
    };
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
      return bad("lacks a type and a value");
    const auto& type = entry["type"].get_ref<const std::string&>();
    const Json& value = entry["value"];
    if (type == "int") {
      if (!value.is_number_integer()) return bad("is not an integer");
      // Positive numbers parse as unsigned and may not fit a signed 64-bit read.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) return bad("is out of int range");
      out[key] = static_cast<int>(value.get<std::int64_t>());
    } else if (type == "float") {
      float f;
      if (!FloatFromJson(value, f)) return bad("is not a number");
      out[key] = f;
    } else if (type == "string") {
      if (!value.is_string()) return bad("is not a string");
      out[key] = value.get<std::string>();
    } else {
      return bad("has an unknown type");
    }
  }
  return true;
}

}  // namespace

std::uint64_t Prefs::Era::Next() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void Prefs::Open(std::string filePath, Log* log) {
  path_ = std::move(filePath);
  log_ = log;
  values_.clear();
  era_.Renew();
  dirty_ = false;
  companions_.clear();
  persistError_.clear();
  writeSettings_ = true;

  recovered_ = RecoverCommit(Folder(), JournalName());
  if (!recovered_.empty() && log_) log_->Info("settings: " + recovered_);

  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) return;  // first run: nothing stored yet

  std::string why;
  const std::optional<std::string> text = ReadTextFile(path_);
  if (!text)
    why = "cannot be read";
  else if (ParseStore(*text, values_, why))
    return;

  // Unreadable: keep the file for whoever can repair it and start empty. Writing over it
  // later would lose it for good, so when it cannot be moved aside nothing is written.
  values_.clear();
  era_.Renew();
  const std::string aside = UnusedSiblingName(path_, "corrupt");
  if (std::rename(path_.c_str(), aside.c_str()) == 0) {
    if (log_) log_->Error("settings: " + path_ + " " + why + "; kept as " + aside + ", starting with empty settings");
  } else {
    if (log_)
      log_->Error("settings: " + path_ + " " + why + " and cannot be moved aside (" + std::strerror(errno) +
                  "); starting with empty settings that will not be saved");
    writeSettings_ = false;
  }
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  era_.Renew();
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  era_.Renew();
  dirty_ = true;
}

// Writing a key with another type replaces it: a key holds one type at a time.
void Prefs::Set(std::string_view key, Value v) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    Assign(it->second, std::move(v));
  } else {
    values_.emplace(std::string(key), std::move(v));
    dirty_ = true;
  }
}

void Prefs::Assign(Value& place, Value v) {
  if (place == v) return;  // unchanged values cost no disk write
  place = std::move(v);
  dirty_ = true;
}

// A map entry stays where it is until erased, so the remembered place holds while the era does.
Prefs::Value* Prefs::Find(Slot& slot) {
  if (slot.era_ != era_.value || !slot.value_) {
    const auto it = values_.find(slot.key_);
    if (it == values_.end()) return nullptr;
    slot.value_ = &it->second;
    slot.era_ = era_.value;
  }
  return slot.value_;
}

void Prefs::SetFloat(Slot& slot, float value) {
  if (Value* place = Find(slot))
    Assign(*place, value);
  else
    Set(slot.key_, value);  // a new key: the next write finds it
}

std::string Prefs::ToText(const Values& values) {
  Json root = Json::object();
  for (const auto& [key, value] : values) {
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      entry["value"] = FloatToJson(*f);
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    root[key] = std::move(entry);
  }
  // Broken UTF-8 in a key or value (typed text cut mid-character) is written as U+FFFD
  // rather than throwing away the whole store.
  return root.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool Prefs::FromText(const std::string& text, Values& out, std::string& why) { return ParseStore(text, out, why); }

void Prefs::SetCompanion(const std::string& fileName, std::string text) {
  Companion& c = companions_[fileName];
  c.text = std::move(text);
  c.pending = true;
}

std::string Prefs::Folder() const {
  const size_t slash = path_.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path_.substr(0, slash);
}

std::string Prefs::JournalName() const {
  const size_t slash = path_.find_last_of('/');
  return (slash == std::string::npos ? path_ : path_.substr(slash + 1)) + ".journal";
}

bool Prefs::Persist() {
  if (path_.empty()) return !dirty_;  // never opened: nowhere to write
  std::vector<FileText> files;
  // An unreadable file that could not be kept aside is never written over: the companions
  // then go alone, and the settings of this run are reported as not saved.
  if (dirty_ && writeSettings_) {
    const size_t slash = path_.find_last_of('/');
    files.push_back({slash == std::string::npos ? path_ : path_.substr(slash + 1), ToText(values_)});
  }
  for (const auto& [name, c] : companions_)
    if (c.pending) files.push_back({name, c.text});
  std::string error;
  if (!CommitFiles(Folder(), JournalName(), files, error)) {
    if (log_) log_->Error("settings: cannot save (" + error + "); will retry");
    persistError_ = error;
    ++persistFailures_;
    return false;
  }
  if (log_ && !persistError_.empty()) log_->Info("settings: saving works again");
  persistError_.clear();
  for (auto& [name, c] : companions_) c.pending = false;
  if (!writeSettings_) {
    if (dirty_) {
      persistError_ = "the unreadable " + path_ + " could not be kept aside, so the settings are not saved";
      ++persistFailures_;
    }
    return !dirty_;
  }
  dirty_ = false;
  return true;
}

bool Prefs::Replace(Values values, const std::vector<FileText>& files, std::string& error) {
  if (path_.empty()) {
    error = "the settings were never opened";
    return false;
  }
  if (!writeSettings_) {
    error = "the unreadable " + path_ + " could not be kept aside";
    return false;
  }
  std::vector<FileText> all = files;
  const size_t slash = path_.find_last_of('/');
  all.push_back({slash == std::string::npos ? path_ : path_.substr(slash + 1), ToText(values)});
  if (!CommitFiles(Folder(), JournalName(), all, error)) {
    // The commit may have stopped after its journal: writing the store's own state again,
    // whole, is what keeps the files one moment of the game.
    dirty_ = true;
    for (const FileText& f : files)
      if (auto it = companions_.find(f.name); it != companions_.end()) it->second.pending = true;
    persistError_ = error;
    ++persistFailures_;
    if (log_) log_->Error("settings: cannot replace the settings (" + error + ")");
    return false;
  }
  values_ = std::move(values);
  era_.Renew();
  dirty_ = false;
  persistError_.clear();
  for (const FileText& f : files) companions_[f.name] = {f.text, false};
  return true;
}

void Prefs::Tick(double frameNow, double wallNow) {
  if (frameNow < lastFlush_) lastFlush_ = frameNow;  // the frame clock was restarted
  if (wallNow < lastFlushWall_) lastFlushWall_ = wallNow;
  bool pending = dirty_;
  for (const auto& entry : companions_) pending = pending || entry.second.pending;
  if (!pending || frameNow - lastFlush_ < kFlushInterval || wallNow - lastFlushWall_ < kFlushInterval) return;
  // A failed write waits its turn like any other, so a full disk is not retried every frame.
  lastFlush_ = frameNow;
  lastFlushWall_ = wallNow;
  Persist();
}

}  // namespace engine
