// Sound through SDL_mixer: effects overlap on free channels, the music loops.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/resources.h"
#include "engine/sdl/sdl_backend.h"

namespace engine::sdl {
namespace {

// Plays numbered effects and one music track from files found through Resources. OpenAudio starts
// the SDL audio subsystem, then the mixer, and leaves both to the returned object, whose
// destructor closes them in reverse. Each file is loaded at its first request and kept until then;
// a failed load means silence and a line on stderr, not an error for the caller.
constexpr int kChannels = 16;

class SdlAudio final : public Audio {
 public:
  explicit SdlAudio(Resources& resources) : resources_(resources) {}
  ~SdlAudio() override {
    // Playback stops first, as channels still read the chunks freed below; the chunks and music go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [index, chunk] : effects_)
      if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayEffect(int index) override {
    Mix_Chunk* chunk = Effect(index);
    if (!chunk) return;
    // All channels busy: the oldest sound gives way, so the newest is always heard.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
      const int oldest = Mix_GroupOldest(-1);
      // Playing on a busy channel cuts off its current sound.
      if (oldest >= 0) Mix_PlayChannel(oldest, chunk, 0);
    }
  }

  void SetMusicPlaying(bool playing) override {
    // Keeps the request, not the outcome: musicPlaying() is true even when no music could be
    // loaded.
    playing_ = playing;
    if (!playing) {
      Mix_HaltMusic();
      return;
    }
    if (!music_ && !musicTried_) {
      musicTried_ = true;
      if (auto file = resources_.FindFile("Sound/music.wav")) music_ = Mix_LoadMUS(file->c_str());
      if (!music_) std::fprintf(stderr, "audio: no music (Sound/music.wav): %s\n", Mix_GetError());
    }
    // Music already running is left alone, so a repeated call does not restart it.
    if (music_ && !Mix_PlayingMusic()) Mix_PlayMusic(music_, -1);
  }

  bool musicPlaying() const override { return playing_; }

 private:
  // Loaded on first use; a missing file is remembered (and reported once).
  Mix_Chunk* Effect(int index) {
    if (auto it = effects_.find(index); it != effects_.end()) return it->second;
    // Index 3 gives "Sound/3.wav".
    const std::string name = "Sound/" + std::to_string(index) + ".wav";
    Mix_Chunk* chunk = nullptr;
    if (auto file = resources_.FindFile(name)) chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) std::fprintf(stderr, "audio: no effect %s\n", name.c_str());
    effects_[index] = chunk;
    return chunk;
  }

  Resources& resources_;
  std::map<int, Mix_Chunk*> effects_;
  Mix_Music* music_ = nullptr;
  bool musicTried_ = false;
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<Audio> OpenAudio(Resources& resources, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device (SDL_mixer: ") + Mix_GetError() + ")";
    // No SdlAudio exists yet to undo the init above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlAudio>(resources);
}

}  // namespace engine::sdl
