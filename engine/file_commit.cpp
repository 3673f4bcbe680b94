/*
 * Replaces a set of files in one folder by way of a journal, and replays that journal after an
 * interruption. CommitFiles checks the names, stores JournalText's output under the journal's
 * name, lets Apply write each file, then unlinks the journal. RecoverCommit goes the other way: it
 * reads the journal, has ParseJournal split it and hands the result to the same Apply. The journal
 * on disk is the only state the two share, so it must outlive every file write.
 */
#include "engine/file_commit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/files.h"

namespace engine {

namespace {

constexpr const char* kHeader = "heroline commit 1\n";

// CommitFiles and ParseJournal both ask this, so a name that gets into a journal is accepted when
// read back. A newline would cut the entry's head line in two, and a slash would lead out of the
// folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.find('\n') == std::string::npos &&
         name.find(' ') == std::string::npos;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Why() { return std::strerror(errno); }

// Writes every file of a journal in turn; false with `error` naming the first that failed.
bool Apply(const std::string& folder, const std::vector<FileText>& files, std::string& error) {
  for (const FileText& f : files) {
    if (!WriteTextFileAtomic(folder + "/" + f.name, f.text)) {
      error = "cannot write " + folder + "/" + f.name + ": " + Why();
      return false;
    }
  }
  return true;
}

}  // namespace

std::string JournalText(const std::vector<FileText>& files) {
  std::string out = kHeader;
  // Lengths count bytes, so a text may itself hold newlines or lines that look like entries. One
  // file "a.txt" holding "hi" gives "file a.txt 2", "hi", "end 1" after the header.
  for (const FileText& f : files) {
    out += "file " + f.name + " " + std::to_string(f.text.size()) + "\n";
    out += f.text;
    out += "\n";
  }
  return out + "end " + std::to_string(files.size()) + "\n";
}

std::optional<std::vector<FileText>> ParseJournal(const std::string& text) {
  const std::string header = kHeader;
  if (text.compare(0, header.size(), header) != 0) return std::nullopt;
  std::vector<FileText> files;
  size_t at = header.size();
  const auto line = [&](std::string& out) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    out = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  for (;;) {
    std::string head;
    if (!line(head)) return std::nullopt;
    if (head.starts_with("end ")) {
      // The count must match the entries read and nothing may follow, so a cut or lengthened
      // journal is refused.
      if (head != "end " + std::to_string(files.size()) || at != text.size()) return std::nullopt;
      return files;
    }
    if (!head.starts_with("file ")) return std::nullopt;
    const size_t space = head.rfind(' ');
    // The name starts at index 5. In "file 3" the last space is at 4, and the subtraction below
    // would wrap around.
    if (space <= 5) return std::nullopt;
    FileText f;
    f.name = head.substr(5, space - 5);
    const std::string digits = head.substr(space + 1);
    // Twelve digits at most keep std::stoull from throwing on a number out of range.
    if (!PlainName(f.name) || digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const size_t length = std::stoull(digits);
    // The length is compared with what remains, since at never passes the end and the subtraction
    // cannot wrap. One more byte must be left for the closing newline.
    if (length > text.size() - at || text.size() - at - length < 1 || text[at + length] != '\n') return std::nullopt;
    f.text = text.substr(at, length);
    at += length + 1;
    files.push_back(std::move(f));
  }
}

bool CommitFiles(const std::string& folder, const std::string& journalName, const std::vector<FileText>& files,
                 std::string& error) {
  // Every name is checked before the first write, so a bad one leaves the folder untouched.
  for (const FileText& f : files)
    if (!PlainName(f.name)) {
      error = "not a plain file name: \"" + f.name + "\"";
      return false;
    }
  if (files.empty()) return true;
  const std::string journal = folder + "/" + journalName;
  if (files.size() == 1 && !Exists(journal)) return Apply(folder, files, error);

  if (!WriteTextFileAtomic(journal, JournalText(files))) {
    error = "cannot write " + journal + ": " + Why();
    return false;
  }
  // From here on the commit has happened: a start finishes whatever a kill leaves undone.
  if (!Apply(folder, files, error)) return false;
  // A journal already gone is the state wanted here, so ENOENT counts as success.
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove " + journal + ": " + Why();
    return false;
  }
  return true;
}

std::string RecoverCommit(const std::string& folder, const std::string& journalName) {
  const std::string journal = folder + "/" + journalName;
  if (!Exists(journal)) return "";
  std::string said;

  const std::optional<std::string> text = ReadTextFile(journal);
  const std::optional<std::vector<FileText>> files = text ? ParseJournal(*text) : std::nullopt;
  if (!files) {
    const std::string aside = UnusedSiblingName(journal, "corrupt");
    if (std::rename(journal.c_str(), aside.c_str()) == 0)
      return said + "the commit journal " + journal + " does not read as a whole; kept as " + aside +
             ", the files are left as they were";
    return said + "the commit journal " + journal + " does not read as a whole and cannot be moved aside (" + Why() +
           ")";
  }
  std::string error;
  // Replaying starts from the first file again; those already replaced just receive the same text
  // once more.
  if (!Apply(folder, *files, error))
    return said + "a commit a stop interrupted could not be finished (" + error + "); the journal " + journal +
           " is kept for the next start";
  std::string names;
  for (const FileText& f : *files) names += (names.empty() ? "" : ", ") + f.name;
  if (::unlink(journal.c_str()) != 0)
    return said + "finished a commit a stop interrupted (" + names + ") but cannot remove " + journal + ": " + Why();
  return said + "finished a commit a stop interrupted: " + names + " written from " + journal;
}

}  // namespace engine
