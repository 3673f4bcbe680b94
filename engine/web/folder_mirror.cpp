#include "engine/web/folder_mirror.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/file_commit.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine::web {

FolderMirror::FolderMirror(KeyValueStore& store, std::string folder, std::string keyPrefix,
                           std::vector<std::string> skipPrefixes, Log* log)
    : store_(store),
      folder_(std::move(folder)),
      prefix_(std::move(keyPrefix)),
      skip_(std::move(skipPrefixes)),
      log_(log) {}

void FolderMirror::RefusedToStore(const std::string& name) {
  failing_ = true;
  if (log_) refusals_.Report(*log_, "storage: the browser refused to store " + name + " (storage full or off)");
}

bool FolderMirror::Skipped(const std::string& name) const {
  for (const auto& s : skip_)
    if (name.starts_with(s)) return true;
  return false;
}

void FolderMirror::FinishPendingSync() {
  const std::optional<std::string> pending = store_.Get(PendingKey());
  if (!pending) return;
  const std::optional<std::vector<FileText>> files = ParseJournal(*pending);
  if (!files) {
    // Written in one step, so it is whole unless someone else wrote the key: it is not ours.
    if (log_) log_->Error("storage: the pending sync under " + PendingKey() + " does not read; left as it is");
    return;
  }
  for (const FileText& f : *files)
    if (!store_.Put(Key(f.name), f.text)) {
      if (log_) log_->Error("storage: cannot finish the sync a closed page left (" + f.name + ")");
      return;
    }
  store_.Remove(PendingKey());
  if (log_) log_->Info("storage: finished a sync the page was closed in the middle of");
}

int FolderMirror::Restore() {
  MakeFolders(folder_);
  FinishPendingSync();
  int restored = 0;
  for (const std::string& key : store_.Keys()) {
    if (!key.starts_with(prefix_) || key == PendingKey()) continue;
    const std::string name = key.substr(prefix_.size());
    // A key that does not name a plain file of this folder is someone else's; leave it. A
    // NUL would cut the name short and write another file; a temporary is never stored.
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos || name == "." ||
        name == ".." || Skipped(name) || IsTemporaryName(name))
      continue;
    const std::optional<std::string> bytes = store_.Get(key);
    if (!bytes) continue;
    const std::string path = folder_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.close();
    if (!out) {
      if (log_) log_->Error("storage: cannot restore " + name + " into " + folder_);
      continue;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
      stored_[name] = {static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                       static_cast<long long>(st.st_mtime)};
    content_[name] = *bytes;
    ++restored;
  }
  return restored;
}

bool FolderMirror::Sync(bool compareContent) {
  bool ok = true;
  std::set<std::string> present;
  struct Change {
    std::string name;
    std::string bytes;
    Seen seen;
  };
  std::vector<Change> changes;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (Skipped(name) || IsTemporaryName(name) || Key(name) == PendingKey())
      continue;  // a temporary file is never a save
    present.insert(name);
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    const Seen now{static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtime)};
    const auto known = stored_.find(name);
    if (known != stored_.end() && known->second == now && !compareContent) continue;
    std::optional<std::string> bytes = ReadTextFile(it->path().string());
    if (!bytes) continue;
    if (known != stored_.end() && content_[name] == *bytes) {
      known->second = now;
      continue;
    }
    changes.push_back({name, std::move(*bytes), now});
  }
  // Files that changed together (the save file and the settings of one commit) are stored
  // as one value first: a page closed between two of the keys below leaves that value,
  // and the next Restore stores its files before anything is read.
  const bool together = changes.size() > 1;
  if (together) {
    std::vector<FileText> files;
    for (const Change& c : changes) files.push_back({c.name, c.bytes});
    if (!store_.Put(PendingKey(), JournalText(files))) {
      RefusedToStore(changes.front().name);
      return false;
    }
  }
  for (Change& c : changes) {
    if (!store_.Put(Key(c.name), c.bytes)) {
      ok = false;
      RefusedToStore(c.name);
      continue;
    }
    stored_[c.name] = c.seen;
    content_[c.name] = std::move(c.bytes);
  }
  if (together && ok) store_.Remove(PendingKey());
  failing_ = !ok;
  if (ok) refusals_.Forget();  // a later refusal is told again
  // A key goes only once everything present is stored: a file moved aside under a new
  // name must be safe under that name before its old key is let go.
  if (ec || !ok) return false;
  for (auto it = stored_.begin(); it != stored_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    store_.Remove(Key(it->first));
    content_.erase(it->first);
    it = stored_.erase(it);
  }
  return ok;
}

}  // namespace engine::web
