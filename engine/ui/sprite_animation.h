// SpriteAnimation: plays a list of sprites on the Image of its object at a frame rate.
// Looping or once (then onFinished runs), optionally on real time so it ignores the
// time scale, with an optional timing curve that maps linear progress to frame progress.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace engine {

class SpriteAnimation : public Component {
  ENGINE_COMPONENT(SpriteAnimation)
 public:
  std::vector<std::string> frames;  // sprite paths
  float fps = 10;
  bool loop = true;
  bool ignoreTimeScale = false;
  bool playOnEnable = true;
  std::function<float(float)> curve;  // 0..1 -> 0..1; null = linear
  Signal<> onFinished;

  void Play();
  void Stop() { playing_ = false; }
  bool playing() const { return playing_; }
  size_t frameIndex() const { return index_; }

  void OnActivate() override {
    if (playOnEnable) Play();
  }
  void OnFrame() override;

 private:
  void Show(size_t i);
  bool playing_ = false;
  float elapsed_ = 0;
  size_t index_ = 0;
};

}  // namespace engine
