// A folder kept in a key-value store: the browser build's data folder lives in memory and
// is mirrored, file by file, into the browser's persistent storage.
//
// The game writes its files in the folder as on the desktop (a temporary file, then a
// rename over the old one); the mirror stores each changed file under its own key in one
// step, so the store always holds whole files: the last one written or the one before.
// Files that changed together (one commit of the save file and the settings) are first
// stored as one value under "<keyPrefix>.pending-sync" and that key goes once each file
// is under its own; Restore stores the files of a pending sync first, so a page closed
// halfway through a sync comes back with all of them. Files that are only for this visit
// (the log) are not stored.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/report_once.h"

namespace engine::web {

// The storage as the mirror sees it: whole values by key.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::vector<std::string> Keys() = 0;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the store refused the value (full, or storage switched off).
  virtual bool Put(const std::string& key, const std::string& bytes) = 0;
  virtual void Remove(const std::string& key) = 0;
};

class FolderMirror {
 public:
  // Files of `folder` are stored under "<keyPrefix><file name>". Files whose names start
  // with one of `skipPrefixes` are never stored. `log` may be null.
  FolderMirror(KeyValueStore& store, std::string folder, std::string keyPrefix, std::vector<std::string> skipPrefixes,
               Log* log);

  // Writes every stored file into the folder; call once, before anything reads the folder.
  // Returns how many files were restored.
  int Restore();
  // Stores the files that changed since the last call and removes the keys of files that
  // are gone. Cheap when nothing changed: a file counts as changed when its identity, size
  // or time differs; `compareContent` also compares the bytes (for a last sync before the
  // page goes away). False when the store refused a file; it is tried again next time.
  bool Sync(bool compareContent = false);
  // Whether the last Sync could not store everything (the browser's storage is full or off).
  bool failing() const { return failing_; }

 private:
  struct Seen {
    unsigned long long inode = 0;
    long long size = -1;
    long long modified = 0;
    bool operator==(const Seen&) const = default;
  };
  bool Skipped(const std::string& name) const;
  std::string Key(const std::string& name) const { return prefix_ + name; }
  std::string PendingKey() const { return prefix_ + ".pending-sync"; }
  void FinishPendingSync();
  void RefusedToStore(const std::string& name);

  KeyValueStore& store_;
  std::string folder_;
  std::string prefix_;
  std::vector<std::string> skip_;
  Log* log_;
  std::map<std::string, Seen> stored_;          // file name -> what it was when last stored
  std::map<std::string, std::string> content_;  // file name -> bytes last stored
  ReportOnce refusals_;                         // told once each until a sync succeeds
  bool failing_ = false;
};

}  // namespace engine::web
