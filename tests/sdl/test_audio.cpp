// Sound on SDL's dummy audio driver: effects overlap on free channels (the oldest gives
// way when all are busy), a missing effect is silent, the music loops until stopped, and
// no audio device means a null backend and a reason, not a stopped game.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/resources.h"
#include "engine/sdl/sdl_backend.h"
#include "tests/engine/temp_folder.h"
#include "tests/sdl/stand_in_drivers.h"

using namespace engine;
using testing_support::PutFile;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

namespace {

// A mono 16-bit PCM WAV of a tone, long enough to still play while the test looks.
std::string ToneWav(double seconds) {
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::string out;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  put32(36 + bytes);
  out += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  out += "data";
  put32(bytes);
  for (uint32_t i = 0; i < samples; ++i) put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
  return out;
}

}  // namespace

TEST(SdlAudio, EffectsOverlapAndMusicLoopsUntilStopped) {
  testing_support::UseStandInDrivers();
  TempFolder folder;
  PutFile(folder / "Sound/1.wav", ToneWav(3));
  PutFile(folder / "Sound/music.wav", ToneWav(3));
  Resources resources;
  resources.SetShippedFolder(folder.path());
  std::string error;
  auto audio = sdl::OpenAudio(resources, error);
  ASSERT_TRUE(audio) << error;

  for (int i = 0; i < 3; ++i) audio->PlayEffect(1);
  EXPECT_EQ(Mix_Playing(-1), 3);
  audio->PlayEffect(9);  // no such file: nothing plays, nothing breaks
  EXPECT_EQ(Mix_Playing(-1), 3);
  for (int i = 0; i < 30; ++i) audio->PlayEffect(1);
  EXPECT_EQ(Mix_Playing(-1), 16);

  EXPECT_FALSE(audio->musicPlaying());
  audio->SetMusicPlaying(true);
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_TRUE(Mix_PlayingMusic());
  audio->SetMusicPlaying(false);
  EXPECT_FALSE(audio->musicPlaying());
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST(SdlAudio, NoDeviceGivesNullAndAReason) {
  ScopedEnv driver("SDL_AUDIODRIVER", std::string("no-such-audio-driver"));
  Resources resources;
  std::string error;
  auto audio = sdl::OpenAudio(resources, error);
  EXPECT_FALSE(audio);
  EXPECT_NE(error.find("audio"), std::string::npos) << error;
}
