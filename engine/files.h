// Whole-file text read and crash-safe write.
#pragma once
#include <optional>
#include <string>

namespace engine {

bool FileExists(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes to "<path>.tmp", flushes it to disk, then renames it over `path`, so a crash
// leaves either the old or the new complete file; a link at `path` is replaced, not written
// through. Returns false on any failure (errno tells which), and for a path holding a NUL
// byte, which the system would read as a shorter name.
bool WriteTextFileAtomic(const std::string& path, const std::string& text);
// Whether WriteTextFileAtomic flushes each file and its folder to the disk (the default).
// Without the flush a write is still whole or absent when the program dies, but the system
// may lose the last writes if the machine itself stops. Only a simulated player's
// fast-forward, whose files are its own and are written many times a game minute, turns
// it off.
void SetWritesFlushed(bool flushed);
// Creates the folder and its parents; true if it exists afterwards.
bool MakeFolders(const std::string& path);
// A name next to `path` that no file has yet: "<path>.<suffix>-1", "-2", ...
std::string UnusedSiblingName(const std::string& path, const std::string& suffix);

}  // namespace engine
