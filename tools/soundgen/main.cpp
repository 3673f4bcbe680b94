// Writes the game's sound files, or checks that the shipped ones are exactly what this
// source produces.
//
//   soundgen <folder>           write 0.wav .. 14.wav and music.wav into <folder>
//   soundgen --check <folder>   compare them byte for byte with the files in <folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sounds.h"

namespace {

// Binary mode matters because Check compares every byte, and text mode would translate line
// endings on some platforms. Returns false when the file can't be opened.
bool ReadFile(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Existing files are overwritten. The first file that fails ends the run, and those written before
// it stay in place.
int Write(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& s : soundgen::AllSounds()) {
    const std::string bytes = soundgen::WavBytes(s.samples);
    std::ofstream out(folder / s.file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (folder / s.file).string().c_str());
      return 1;
    }
    // Length in seconds is the sample count over the sample rate; the cast to double keeps the
    // fraction.
    std::printf("%-10s %6.3f s %8zu bytes\n", s.file.c_str(), s.samples.size() / double(soundgen::kSampleRate),
                bytes.size());
  }
  return 0;
}

// Encodes each sound in memory with the same WavBytes call that Write uses and writes nothing to
// disk. It carries on after a failure so that all differing files are listed. Extra files in the
// folder go unnoticed, since only the generated names are looked up.
int Check(const std::filesystem::path& folder) {
  int failed = 0, passed = 0;
  for (const auto& s : soundgen::AllSounds()) {
    std::string shipped;
    if (!ReadFile(folder / s.file, shipped)) {
      std::printf("FAIL %s: missing\n", s.file.c_str());
      ++failed;
    } else if (shipped != soundgen::WavBytes(s.samples)) {
      std::printf("FAIL %s: differs from what the generator writes (re-run soundgen)\n", s.file.c_str());
      ++failed;
    } else {
      ++passed;
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
    // Refusing a leading '-' sends a lone "--check" to the usage text instead of creating a folder
    // of that name.
    if (argc == 2 && argv[1][0] != '-') return Write(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: %s <folder> | --check <folder>\n", argv[0]);
  return 2;
}
