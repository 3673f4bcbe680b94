// Sound through Web Audio: effects overlap, the music loops. The page decodes the files
// itself; here the game's requests are passed on with the file each one needs.
#include <map>
#include <string>

#include "engine/resources.h"
#include "engine/web/js_calls.h"
#include "engine/web/web_backend.h"

namespace engine::web {
namespace {

class WebAudio final : public Audio {
 public:
  explicit WebAudio(Resources& resources) : resources_(resources) {}

  void PlayEffect(int index) override {
    hl_audio_effect(index, File(index, "Sound/" + std::to_string(index) + ".wav").c_str());
  }

  void SetMusicPlaying(bool playing) override {
    playing_ = playing;
    hl_audio_music(playing ? 1 : 0, File(kMusic, "Sound/music.wav").c_str());
  }

  bool musicPlaying() const override { return playing_; }

 private:
  static constexpr int kMusic = -1;

  // Looked up once per sound; "" when there is no such file (the page then stays silent).
  const std::string& File(int index, const std::string& name) {
    auto it = files_.find(index);
    if (it == files_.end()) it = files_.emplace(index, resources_.FindFile(name).value_or("")).first;
    return it->second;
  }

  Resources& resources_;
  std::map<int, std::string> files_;  // by effect index; the music under kMusic
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<Audio> OpenAudio(Resources& resources) { return std::make_unique<WebAudio>(resources); }

}  // namespace engine::web
