// Several files of one folder replaced in one step: a kill at any instant leaves every one
// of them as it was before the step, or every one as it is after it, never a mix.
//
//   std::string error;
//   if (!CommitFiles(folder, "prefs.json.journal", {{"prefs.json", prefs}, {"ByJson.json", save}}, error))
//     log.Error("cannot save: " + error);
//
// A commit first writes a journal that holds every new text, crash-safely (a temporary file,
// flushed, renamed to the journal's name): that rename is the moment the commit happens.
// Then each file is replaced crash-safely in turn, and the journal is removed. A kill before
// the rename leaves the old files and no journal; a kill after it leaves a complete journal,
// which RecoverCommit, run at start before anything reads the files, writes out again. The
// files themselves keep their own formats and are whole at every instant, so a reader that
// knows nothing of the journal (an outside tool, an older build) still reads them.
//
// A commit of one file is one rename already and needs no journal, unless a journal left by
// an earlier failed commit is still there: the new one then replaces it, so a later start
// never rolls an older journal forward over newer files. Callers therefore commit again
// every file of a commit that failed.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileText {
  std::string name;  // a plain file name inside the folder: no '/', not "." or ".."
  std::string text;  // the whole new content, any bytes
};

// True once every file holds its new text. False with `error` set when the commit did not
// happen (the journal could not be written: the old files stand) or did not finish (the
// journal stands and the next commit or start completes it).
bool CommitFiles(const std::string& folder, const std::string& journalName, const std::vector<FileText>& files,
                 std::string& error);

// Finishes a commit a kill interrupted. Returns a line for the log saying what was done,
// or an empty text when there was no journal. A journal that does not read as a whole
// (damaged on the disk or by hand) is kept aside as "<journal>.corrupt-<n>" and the files
// are left as they are.
std::string RecoverCommit(const std::string& folder, const std::string& journalName);

// The journal's text form, also used to store a set of files as one value (the browser's
// storage): a header line, each file as "file <name> <length>" and its bytes, an end line
// that counts the files. ParseJournal refuses anything short of that whole form.
std::string JournalText(const std::vector<FileText>& files);
std::optional<std::vector<FileText>> ParseJournal(const std::string& text);

}  // namespace engine
