// Sound as the game asks for it: one-shot effects by index and music on/off.
// The SDL backend plays them; the silent backend drops them (headless runs, a window with no
// sound device); the recording backend remembers them for whoever takes them (the automation
// driver, tests).
#pragma once
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void PlayEffect(int index) = 0;
  virtual void SetMusicPlaying(bool playing) = 0;
  virtual bool musicPlaying() const = 0;
};

class SilentAudio : public Audio {
 public:
  void PlayEffect(int) override {}
  void SetMusicPlaying(bool playing) override { music_ = playing; }
  bool musicPlaying() const override { return music_; }

 private:
  bool music_ = false;
};

// Keeps every effect until TakePlayed: a battle plays millions a game day, so a run that
// never takes them must use SilentAudio instead.
class RecordingAudio : public Audio {
 public:
  void PlayEffect(int index) override { played_.push_back(index); }
  void SetMusicPlaying(bool playing) override { music_ = playing; }
  bool musicPlaying() const override { return music_; }
  // Effects played since the last call, oldest first.
  std::vector<int> TakePlayed() {
    std::vector<int> out;
    out.swap(played_);
    return out;
  }

 private:
  std::vector<int> played_;
  bool music_ = false;
};

}  // namespace engine
